// SPDX-License-Identifier: MIT
#include "export/curves.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "export/number_texts.h"
#include "export/tex_common.h"
#include "model/geometry.h"
#include "model/kinds.h"
#include "numbers/number_format.h"

namespace vexo {

namespace {

// A point's text is nearly always this short: copied as a fixed stretch it
// needs no call (both sides have that much room).
constexpr std::size_t kShort = 32;
void CopyShort(char* to, const char* from, std::size_t n) {
  if (n <= kShort) {
    std::memcpy(to, from, kShort);
  } else {
    std::memcpy(to, from, n);
  }
}

class CurvesWriter {
 public:
  CurvesWriter(const ExportContext& ctx, std::string& out, std::ostream& stream)
      : ctx_(ctx), s_(ctx.store), t_(ctx.settings.tables), out_(out), stream_(stream) {}

  void Write() {
    Line("% Output of vexo in curves.sty format");
    out_ += PictureSizeComments(s_);
    Line("\\unitlength=.25mm");
    Line("\\def\\Thicklines{\\linethickness{1.4pt}}");
    out_ += BeginPictureLine(s_);
    Line("\\thinlines");
    Line("\\typeout{\\space\\space\\space curves.sty-pics exported by 'vexo'.}");
    out_ += BoldItalicFontLines();
    // The hatch dots are set in \fivrm, which LaTeX itself does not define.
    Line("\\font\\fivrm=cmr5\\relax");
    for (int o = 0; o < s_.ObjCount; ++o) Object(o);
    Line("%");
    Line("\\end{picture}");
  }

 private:
  void Line(std::string_view text) {
    out_ += text;
    out_ += kEol;
    SpillExportText(out_, stream_);
  }
  // Numbers and points are written straight into out (out_ unless said).
  void Pair(float x, float y, std::string& out) const {
    AppendRound3Pair(out, 0, x, ',', s_.BoxMaxY - y, 0);
  }
  void Pair(float x, float y) { Pair(x, y, out_); }
  void Node(int o, int n) { Pair(s_.NodeX(o, n), s_.NodeY(o, n)); }
  // A "\\curve(a, b)" line from (x0, y0) to (x1, y1), made in place and
  // appended whole.
  void Segment(float x0, float y0, float x1, float y1) {
    char line[8 + 4 * kRound3MaxChars + 8];
    std::memcpy(line, "\\curve(", 7);
    char* p = PutRound3(line + 7, x0, 1);
    *p++ = ',';
    p = PutRound3(p, s_.BoxMaxY - y0, 1);
    *p++ = ',';
    *p++ = ' ';
    p = PutRound3(p, x1, 1);
    *p++ = ',';
    p = PutRound3(p, s_.BoxMaxY - y1, 1);
    std::memcpy(p, ")\r\n", 3);
    out_.append(line, static_cast<std::size_t>(p + 3 - line));
    SpillExportText(out_, stream_);
  }
  void NodeSegment(int o, int n) {
    Segment(s_.NodeX(o, n), s_.NodeY(o, n), s_.NodeX(o, n + 1), s_.NodeY(o, n + 1));
  }

  void Object(int o) {
    if (!OpenPictureObject(ctx_, o, out_)) return;
    const int kind = s_.KindOf(o);
    const int style = s_.Head(o, Style);
    switch (kind) {
      case kZigzag:
      case kPolygon:
      case kCurve:
      case kClosedCurve:
      case kArrowHead: {
        const bool dashed = kind != kArrowHead && style != 0;
        if (dashed) Line("\\curvedashes" + TableText(t_.CurveDash, style));
        if (kind == kCurve || kind == kClosedCurve) {
          Curve(o, kind == kClosedCurve);
        } else {
          for (int n = 0; n < s_.LastInRow(o); ++n) NodeSegment(o, n);
        }
        if (dashed) Line("\\curvedashes{}");
        break;
      }
      case kCircle:
        out_ += "\\put(";
        Node(o, 0);
        out_ += "){\\bigcircle{";
        AppendRound3(out_, s_.NodeX(o, 2), 2);
        Line("}}");
        break;
      case kArc: {
        const ArcView a = ArcOf(s_, o);
        float angle = (a.a1 - a.a0) * 180 / pi;
        if (angle < 0) angle = angle + 360;
        const float x0 = a.x0;
        const float y0 = a.y0;
        const float x1 = a.cx;
        const float y1 = a.cy;
        out_ += "\\put(";
        Node(o, 1);
        out_ += "){\\arc(";
        AppendRound3(out_, x0 - x1, 1);
        out_ += ',';
        AppendRound3(out_, y1 - y0, 1);
        out_ += "){";
        AppendRound3(out_, angle, 1);
        Line("}}");
        break;
      }
      case kEllipse: {
        const EllipseView e = EllipseOf(s_, o);
        const float r = e.Axes().x;
        Line("\\def\\yscale{" + NumberLayout(e.aspect) + "}");
        out_ += "\\put(";
        Node(o, 0);
        out_ += "){\\bigcircle{";
        AppendRound3(out_, r, 2);
        Line("}}");
        Line("\\def\\yscale{1}");
        break;
      }
      case kBox:
      case kFilledBox:
        Box(o, kind, style);
        break;
      default:
        break;
    }
    ClosePictureObject(s_, o, out_);
  }

  void Curve(int o, bool closed) {
    const int last = s_.LastInRow(o);
    const int listed = closed ? last - 1 : last;
    out_ += closed ? "\\closecurve(" : "\\curve(";
    for (int n = 0; n <= listed; ++n) {
      Node(o, n);
      if (n == listed) {
        out_ += ')';
        out_ += kEol;
      } else {
        out_ += ", ";
        if ((n + 1) % 5 == 0) out_ += kEol;
      }
    }
    Line("% piecewise linear approximation just in case");
    // Each line joins the point before with this one, both as "x,y".
    char line[5 * kRound3MaxChars + kShort];
    char* const pointAt = line + 8;  // after "%\\curve("
    std::memcpy(line, "%\\curve(", 8);
    char previous[2 * kRound3MaxChars + 2 + kShort];
    std::size_t previousLength = 0;
    bool first = true;
    for (int k = 0; k <= last - 2; ++k) {
      const int m = StepCount(
          Distance(s_.NodeX(o, k), s_.NodeY(o, k), s_.NodeX(o, k + 1), s_.NodeY(o, k + 1)),
          ctx_.settings);
      const Parabola p = FitParabolaAt(s_, o, k);
      const int lastPoint = k == last - 2 ? 4 * m : 2 * m - 1;
      for (int i = 0; i <= lastPoint; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(2 * m);
        // The point before first, then this one after it.
        char* q = pointAt;
        if (!first) {
          CopyShort(pointAt, previous, previousLength);
          pointAt[previousLength] = ',';
          pointAt[previousLength + 1] = ' ';
          q = pointAt + previousLength + 2;
        }
        char* end = PutRound3(q, p.X(t), 1);
        *end++ = ',';
        end = PutRound3(end, s_.BoxMaxY - p.Y(t), 1);
        const auto length = static_cast<std::size_t>(end - q);
        if (!first) {
          std::memcpy(end, ")\r\n", 3);
          out_.append(line, static_cast<std::size_t>(end + 3 - line));
          SpillExportText(out_, stream_);
        }
        first = false;
        CopyShort(previous, q, length);
        previousLength = length;
      }
    }
  }

  void Box(int o, int kind, int style) {
    const float x0 = s_.NodeX(o, 0);
    const float y0 = s_.NodeY(o, 0);
    const float x1 = s_.NodeX(o, 1);
    const float y1 = s_.NodeY(o, 1);
    if (style != 0) Line("\\curvedashes" + TableText(t_.CurveDash, style));
    Segment(x0, y0, x0, y1);
    Segment(x0, y0, x1, y0);
    Segment(x1, y1, x0, y1);
    Segment(x1, y1, x1, y0);
    if (style != 0) Line("\\curvedashes{}");
    if (kind != kFilledBox || s_.Head(o, Fill) == 0) return;
    const HatchPlan hp = PlanHatch(s_, o);
    const float k = std::floor(std::fabs(x1 - x0) / hp.s) + 1;
    Line("\\thinlines     % substitute for shade pattern");
    Line("\\curvesymbol{{\\fivrm .}}");
    for (int i = 1; i <= hp.n; ++i) {
      const float y = y0 + static_cast<float>(i) * hp.dy;
      out_ += "\\curve[";
      AppendInt(out_, -k, 1);
      out_ += "](";
      Pair(x0 + hp.dx, y);
      out_ += ", ";
      Pair(x1 - hp.dx, y);
      Line(")");
    }
    Line("\\curvesymbol{}");
  }

  const ExportContext& ctx_;
  const Store& s_;
  const Tables& t_;
  std::string& out_;
  std::ostream& stream_;
};

}  // namespace

void ExportCurves(const ExportContext& ctx, std::ostream& out) {
  std::string text;
  CurvesWriter(ctx, text, out).Write();
  out << text;
}

}  // namespace vexo
