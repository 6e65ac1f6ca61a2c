// SPDX-License-Identifier: MIT
#include "export/eepic.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "export/number_texts.h"
#include "export/tex_common.h"
#include "model/geometry.h"
#include "model/kinds.h"

namespace vexo {

namespace {

class EepicWriter {
 public:
  EepicWriter(const ExportContext& ctx, bool emulated, std::string& out, std::ostream& stream)
      : ctx_(ctx),
        s_(ctx.store),
        t_(ctx.settings.tables),
        emulated_(emulated),
        styleFile_(emulated ? 0 : (ctx.settings.StyleFileIndex == 1 ? 1 : 0)),
        out_(out),
        stream_(stream) {}

  void Write() {
    Line("% Output of vexo in eepic format");
    out_ += PictureSizeComments(s_);
    Line("\\unitlength=.25mm");
    out_ += BeginPictureLine(s_);
    Line("\\thinlines");
    Line(std::string("\\typeout{\\space\\space\\space eepic-ture exported by 'vexo'.") +
         (emulated_ ? " (emulated)}" : "}"));
    out_ += BoldItalicFontLines();
    for (int o = 0; o < s_.ObjCount; ++o) Object(o);
    Line("%");
    Line("\\end{picture}");
  }

 private:
  void Line(std::string_view text) {
    out_ += text;
    End();
  }
  void End() {
    out_ += kEol;
    SpillExportText(out_, stream_);
  }
  // Points and numbers are written straight into out_: a large export writes
  // millions of them.
  void Pt(float x, float y) { AppendRound3Pair(out_, '(', x, ',', s_.BoxMaxY - y, ')'); }
  void Node(int o, int n) { Pt(s_.NodeX(o, n), s_.NodeY(o, n)); }
  void Num(float v, float f) { AppendRound3(out_, v, f); }
  const std::string& Dash(int index) const { return TableText(t_.EepicDashCmd[styleFile_], index); }

  // A line of a polyline's points, made in place and appended whole with its
  // line end: the polylines are most of a large export.
  class PointLine {
   public:
    explicit PointLine(EepicWriter& w) : w_(w) {}
    PointLine(const PointLine&) = delete;
    PointLine& operator=(const PointLine&) = delete;
    ~PointLine() {
      if (p_ != buf_) Append(0);
    }
    void Pt(float x, float y) {
      // Room for the point and a line end after it.
      if (buf_ + sizeof buf_ - p_ < static_cast<std::ptrdiff_t>(kPointRoom + 2)) Append(0);
      *p_++ = '(';
      p_ = PutRound3(p_, x, 1);
      *p_++ = ',';
      p_ = PutRound3(p_, w_.s_.BoxMaxY - y, 1);
      *p_++ = ')';
    }
    void End() {
      *p_++ = '\r';
      *p_++ = '\n';
      Append(1);
    }

   private:
    static constexpr std::size_t kPointRoom = 2 * kRound3MaxChars + 3;
    void Append(int lines) {
      w_.out_.append(buf_, static_cast<std::size_t>(p_ - buf_));
      p_ = buf_;
      if (lines != 0) SpillExportText(w_.out_, w_.stream_);
    }
    EepicWriter& w_;
    char buf_[6 * kPointRoom];
    char* p_ = buf_;
  };

  void Object(int o) {
    if (!OpenPictureObject(ctx_, o, out_)) return;
    const int kind = s_.KindOf(o);
    switch (kind) {
      case kZigzag:
      case kPolygon:
      case kCurve:
      case kClosedCurve:
      case kArrowHead:
        LineOrCurve(o, kind);
        break;
      case kCircle:
        Circle(o);
        break;
      case kArc:
        Arc(o);
        break;
      case kEllipse:
        Ellipse(o);
        break;
      case kBox:
      case kFilledBox:
        Box(o, kind);
        break;
      default:
        break;
    }
    ClosePictureObject(s_, o, out_);
  }

  void LineOrCurve(int o, int kind) {
    const int style = s_.Head(o, Style);
    const int last = s_.LastInRow(o);
    const bool curve = kind == kCurve || kind == kClosedCurve;
    bool blacken = false;
    if (kind == kArrowHead || style == 0) {
      blacken = !emulated_ && ctx_.settings.Eepicarrow && kind == kArrowHead;
      if (blacken) {
        Line("\\shadingwithoutoutline");
        Line("\\blacken");
      }
      out_ += "\\path ";
    } else if (style == 1 || curve) {
      out_ += Dash(style);
    } else {
      DashedSegments(o, style);
      return;
    }
    if (curve) {
      for (int k = 0; k <= last - 2; ++k) {
        const int m = StepCount(
            Distance(s_.NodeX(o, k), s_.NodeY(o, k), s_.NodeX(o, k + 1), s_.NodeY(o, k + 1)),
            ctx_.settings);
        const Parabola p = FitParabolaAt(s_, o, k);
        const int lastPoint = k == last - 2 ? 4 * m : 2 * m - 1;
        PointLine line(*this);
        for (int i = 0; i <= lastPoint; ++i) {
          const float t = static_cast<float>(i) / static_cast<float>(2 * m);
          line.Pt(p.X(t), p.Y(t));
          if (i == lastPoint || (i + 1) % 5 == 0) line.End();
        }
      }
      return;
    }
    for (int n = 0; n <= last; ++n) {
      Node(o, n);
      if (n != last && (n + 1) % 5 == 0) End();
    }
    if (blacken) {
      End();
      const float cx = (s_.NodeX(o, 0) + s_.NodeX(o, 1) + s_.NodeX(o, 2)) / 3;
      const float cy = (s_.NodeY(o, 0) + s_.NodeY(o, 1) + s_.NodeY(o, 2)) / 3;
      Pt(cx, cy);
      Node(o, 0);
      End();
      out_ += "\\outlinedshading";
    }
    End();
  }

  // Zigzags and polygons in the long dash styles: short segments get the
  // close pattern, runs of long ones the wide one.
  void DashedSegments(int o, int style) {
    const int last = s_.LastInRow(o);
    const float limit = ctx_.settings.DashLimit;
    int v = 0;
    int cnt = 0;
    for (int n = 0; n < last; ++n) {
      const float d =
          Distance(s_.NodeX(o, n), s_.NodeY(o, n), s_.NodeX(o, n + 1), s_.NodeY(o, n + 1));
      bool start = false;
      if (n == 0) {
        start = true;
        v = d >= limit ? 2 : 0;
      } else if (v == 0 && d >= limit) {
        start = true;
        v = 2;
      } else if (v == 2 && d < limit) {
        start = true;
        v = 0;
      }
      if (start) {
        if (n != 0 && cnt != 0) End();
        out_ += Dash(style + v);
        Node(o, n);
      }
      ++cnt;
      Node(o, n + 1);
      if (n != last - 1 && cnt == 5) {
        cnt = 0;
        End();
      }
    }
    End();
  }

  void Arc(int o) {
    const ArcView arc = ArcOf(s_, o);
    float a0 = arc.a0;
    const float a1 = arc.a1;
    float a = a1 - a0;
    if (a < 0) a = a + 2 * pi;
    const float r = arc.r;
    if (emulated_) out_ += '%';
    out_ += "\\put";
    Node(o, 1);
    out_ += "{\\arc{";
    Num(r, 2);
    out_ += "}{";
    Num(2 * pi - a1, 1);
    out_ += "}{";
    Num(2 * pi - a1 + a, 1);
    Line("}}");
    if (!emulated_) return;
    out_ += "\\path";
    if (a0 > a1) a0 = a0 - 2 * pi;
    const int steps = ArcStepCount(a1 - a0, ctx_.settings.InterpolAng);
    if (steps == 0) {
      // Too short to divide: the chord between its two edges.
      Node(o, 0);
      Node(o, 2);
      End();
      return;
    }
    const float cx = arc.cx;
    const float cy = arc.cy;
    PointLine line(*this);
    for (int i = 0; i <= steps; ++i) {
      const float ang = a0 + static_cast<float>(i) * (a1 - a0) / static_cast<float>(steps);
      line.Pt(cx + r * std::cos(ang), cy - r * std::sin(ang));
      if (i != steps && (i + 1) % 4 == 0) line.End();
    }
    line.End();
  }

  // eepicemu turns a wide \circle into an \oval, a rounded square: the
  // emulated picture draws the circle as a polyline, as it draws its arcs.
  void Circle(int o) {
    const float r = s_.NodeX(o, 2);
    if (emulated_) out_ += '%';
    out_ += "\\put";
    Node(o, 0);
    out_ += "{\\circle{";
    Num(r, 2);
    Line("}}");
    if (!emulated_) return;
    out_ += "\\path";
    const float cx = s_.NodeX(o, 0);
    const float cy = s_.NodeY(o, 0);
    const int steps = std::min(2 * std::max<int>(ctx_.settings.InterpolAng, 1), kMaxPolylineSteps);
    PointLine line(*this);
    for (int i = 0; i <= steps; ++i) {
      const float ang = static_cast<float>(i) * 2 * pi / static_cast<float>(steps);
      line.Pt(cx + r * std::cos(ang), cy - r * std::sin(ang));
      if (i != steps && (i + 1) % 4 == 0) line.End();
    }
    line.End();
  }

  void Ellipse(int o) {
    const EllipseView e = EllipseOf(s_, o);
    const auto [rx, ry] = e.Axes();
    if (emulated_) out_ += '%';
    out_ += "\\put";
    Node(o, 0);
    out_ += "{\\ellipse{";
    if (emulated_) {
      AppendInt(out_, rx, 2);
      out_ += "}{";
      AppendInt(out_, ry, 2);
    } else {
      Num(rx, 2);
      out_ += "}{";
      Num(ry, 2);
    }
    Line("}}");
    if (!emulated_) return;
    out_ += "\\path";
    const float x0 = e.cx;
    const float y0 = e.cy;
    const int ang = ctx_.settings.InterpolAng;
    const int last = 2 * ang;
    PointLine line(*this);
    for (int i = 0; i <= last; ++i) {
      const float a = static_cast<float>(i) * pi / static_cast<float>(ang);
      line.Pt(x0 + rx * std::cos(a), y0 - ry * std::sin(a));
      if (i != last && (i + 1) % 5 == 0) line.End();
    }
    line.End();
  }

  void Box(int o, int kind) {
    const int style = s_.Head(o, Style);
    const int fill = s_.Head(o, Fill);
    if (kind == kFilledBox) {
      Line("% \\shadingwithoutoutline");
      out_ += "\\shade";
      if (!emulated_ && styleFile_ == 1) out_ += TableText(t_.ShadeDensity, fill);
    }
    if (style == 0) {
      out_ += "\\path ";
    } else {
      out_ += Dash(style == 1 ? 1 : style + 2);
    }
    const float x0 = s_.NodeX(o, 0);
    const float y0 = s_.NodeY(o, 0);
    const float x1 = s_.NodeX(o, 1);
    const float y1 = s_.NodeY(o, 1);
    Pt(x0, y0);
    Pt(x0, y1);
    End();
    Pt(x1, y1);
    Pt(x1, y0);
    Pt(x0, y0);
    End();
    if (kind != kFilledBox || fill == 0) return;
    const HatchPlan hp = PlanHatch(s_, o);
    Line("% \\outlinedshading");
    if (!emulated_) out_ += '%';
    Line("\\thinlines     % substitute for shade pattern");
    for (int i = 1; i <= hp.n; ++i) {
      const float y = y0 + static_cast<float>(i) * hp.dy;
      if (!emulated_) out_ += '%';
      out_ += "\\dottedline{";
      AppendInt(out_, hp.s, 1);
      out_ += '}';
      Pt(x0 + hp.dx, y);
      Pt(x1 - hp.dx, y);
      End();
    }
  }

  const ExportContext& ctx_;
  const Store& s_;
  const Tables& t_;
  bool emulated_;
  int styleFile_;
  std::string& out_;
  std::ostream& stream_;
};

}  // namespace

void ExportEepic(const ExportContext& ctx, bool emulated, std::ostream& out) {
  std::string text;
  EepicWriter(ctx, emulated, text, out).Write();
  out << text;
}

}  // namespace vexo
