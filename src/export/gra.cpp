// SPDX-License-Identifier: MIT
#include "export/gra.h"

#include <cmath>
#include <string_view>

#include "export/number_texts.h"
#include "model/geometry.h"
#include "model/kinds.h"

namespace vexo {

namespace {

struct GraFrame {
  float minX, maxX, minY, maxY;
};

// The font record of normal text, which "@" and the end of a string write.
std::string GraNormalFont(const Store& s, int o) {
  const std::string w = IntText(static_cast<float>(s.Head(o, Width)), 1);
  return "F,8,0," + IntText(static_cast<float>(s.Head(o, Style)), 1) + "," + w + ",0,0,0," + w +
         "00,0,";
}

// The baseline move that ends script.
std::string GraBaselineBack(const ExportContext& ctx, int o, int script) {
  const float shift = ctx.settings.tables.ScriptShift[0][static_cast<std::size_t>(script)];
  return "N,2,0," + IntText(shift * static_cast<float>(ctx.store.Head(o, Width)), 25) + ",";
}

// Ngraph decodes the text of K records as Shift_JIS whatever the locale, and
// its reader takes a backslash as "the next byte literally": a trail byte
// 0x5C (as in the codes of many kanji and katakana) must be doubled.
void AppendGraWideChar(const ExportContext& sjis, int o, int n, std::string& out) {
  std::string bytes;
  AppendWideChar(sjis, o, n, bytes);
  for (char b : bytes) {
    if (b == '\\') out += '\\';
    out += b;
  }
}

// One single-byte character c of string o through the markup language, with
// the caller's escape and script state; appends records and text to out.
void GraMarkupChar(const ExportContext& ctx, int o, int c, int& escape, int& script,
                   std::string& out) {
  if (escape == 0) {
    if (c == '\\') {
      escape = 1;
      return;
    }
    const bool closes = c == '@' && script != 0;
    const int wanted = c == '^' ? 1 : (c == '_' ? 2 : 0);
    const bool opens = wanted != 0 && script != wanted;
    if (closes || opens) {
      out += std::string(",") + kEol;
      if (script != 0) {
        // "@", and the first half of a switch straight to the other script.
        out += GraNormalFont(ctx.store, o) + kEol;
        out += GraBaselineBack(ctx, o, script) + kEol;
        script = 0;
      }
      if (opens) {
        script = wanted;
        const int width = ctx.store.Head(o, Width);
        const std::string z7 = IntText(0.7f * static_cast<float>(width), 1);
        out += "F,8,0,0," + z7 + ",0,0,0," + z7 + "00,0," + kEol;
        const float shift = ctx.settings.tables.ScriptShift[0][static_cast<std::size_t>(script)];
        out += "N,2,0," + IntText(-shift * static_cast<float>(width), 25) + "," + kEol;
      }
      out += "S,-1,";
      return;
    }
    if (c == '@' || wanted != 0) return;  // changes nothing
  }
  escape = 0;
  if (c < 32 || c > 126) {
    out += ' ';
  } else if (c == '\\') {
    out += "\\\\";
  } else {
    out += static_cast<char>(c);
  }
}

class GraWriter {
 public:
  GraWriter(const ExportContext& ctx, std::string& out, std::ostream& stream)
      : ctx_(ctx),
        sjis_{ctx.store, ctx.settings, sjisEncoder_},
        s_(ctx.store),
        out_(out),
        stream_(stream) {
    f_.minX = s_.BoxMinX - 3;
    f_.maxX = s_.BoxMaxX + 3;
    f_.minY = s_.BoxMinY - 3;
    f_.maxY = s_.BoxMaxY + 3;
  }

  void Write() {
    const float w1 = f_.maxX - f_.minX + 1;
    const float h1 = f_.maxY - f_.minY + 1;
    const float big = w1 > h1 ? w1 : h1;
    Line(" Ngraph GRA file");
    Line("Creator: vexo");
    Line("I,3,0,4000," + IntText(big, 25) + ",");
    Line("%,-1,width(1/10mm) " + IntText(w1, 2.5f) + ",");
    Line("%,-1,height(1/10mm) " + IntText(h1, 2.5f) + ",");
    Line("%,-1,graphics begin,");
    Line("V,5,0,4000," + IntText(w1, 25) + "," + IntText(4000 + h1 * 25, 1) + ",1,");
    for (int o = 0; o < s_.ObjCount; ++o) Object(o);
    Line("%,-1,graphics end,");
    Line("E,0,");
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
  // Numbers and points are written straight into out_.
  void Pt(float x, float y) {
    AppendInt(out_, x - f_.minX, 25);
    out_ += ',';
    AppendInt(out_, y - f_.minY, 25);
    out_ += ',';
  }
  void Node(int o, int n) { Pt(s_.NodeX(o, n), s_.NodeY(o, n)); }
  // A record of a point: "M,2,x,y," or "T,2,x,y,".
  void PtLine(std::string_view record, float x, float y) {
    out_ += record;
    Pt(x, y);
    End();
  }
  void NodeLine(std::string_view record, int o, int n) {
    PtLine(record, s_.NodeX(o, n), s_.NodeY(o, n));
  }

  void Object(int o) {
    const int kind = s_.KindOf(o);
    if (kind == kString) {
      String(o);
      return;
    }
    const int style = kind == kArrowHead ? 0 : s_.Head(o, Style);
    const float lineWidth = 20.0f * std::exp2(static_cast<float>(s_.Head(o, Width)));
    out_ += "A,4,";
    AppendInt(out_, static_cast<float>(style), 1);
    out_ += ',';
    AppendInt(out_, lineWidth, 1);
    Line(",0,0,");
    const int pattern =
        kind == kFilledBox ? TableValue(ctx_.settings.tables.GraFillCode, s_.Head(o, Fill)) : 0;
    out_ += "O,1,";
    AppendInt(out_, static_cast<float>(pattern), 1);
    Line(",");
    switch (kind) {
      case kZigzag:
      case kPolygon:
      case kArrowHead:
        NodeLine("M,2,", o, 0);
        for (int n = 1; n <= s_.LastInRow(o); ++n) NodeLine("T,2,", o, n);
        break;
      case kCurve:
      case kClosedCurve:
        Curve(o);
        break;
      case kCircle:
        out_ += "C,4,";
        Node(o, 0);
        AppendInt(out_, s_.NodeX(o, 2), 25);
        Line(",0,");
        break;
      case kArc:
        Arc(o);
        break;
      case kEllipse:
        Ellipse(o);
        break;
      case kBox:
      case kFilledBox:
        out_ += "B,5,";
        Node(o, 0);
        Node(o, 1);
        Line(kind == kFilledBox ? "1," : "0,");
        break;
      default:
        break;
    }
    Line("A,4,0,20,0,0,");
    Line("O,1,0,");
  }

  template <typename Table>
  static int TableValue(const Table& t, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= t.size()) return 0;
    return t[static_cast<std::size_t>(i)];
  }

  void Curve(int o) {
    const int last = s_.LastInRow(o);
    NodeLine("M,2,", o, 0);
    for (int k = 0; k <= last - 2; ++k) {
      const int m = StepCount(
          Distance(s_.NodeX(o, k), s_.NodeY(o, k), s_.NodeX(o, k + 1), s_.NodeY(o, k + 1)),
          ctx_.settings);
      const Parabola p = FitParabolaAt(s_, o, k);
      const int count = k == last - 2 ? 4 * m : 2 * m;
      for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i + 1) / static_cast<float>(2 * m);
        PtLine("T,2,", p.X(t), p.Y(t));
      }
    }
  }

  void Arc(int o) {
    const ArcView arc = ArcOf(s_, o);
    const float r = arc.r;
    float a0 = arc.a0;
    const float a1 = arc.a1;
    if (a0 > a1) a0 = a0 - 2 * pi;
    NodeLine("M,2,", o, 0);
    const float cx = arc.cx;
    const float cy = arc.cy;
    const int steps = ArcStepCount(a1 - a0, ctx_.settings.InterpolAng);
    for (int i = 1; i <= steps; ++i) {
      const float a = a0 + static_cast<float>(i) * (a1 - a0) / static_cast<float>(steps);
      PtLine("T,2,", cx + r * std::cos(a), cy - r * std::sin(a));
    }
  }

  void Ellipse(int o) {
    const EllipseView e = EllipseOf(s_, o);
    const auto [rx, ry] = e.Axes();
    const float x0 = e.cx;
    const float y0 = e.cy;
    const int ang = ctx_.settings.InterpolAng;
    PtLine("M,2,", x0 + rx, y0);
    for (int i = 1; i <= 2 * ang; ++i) {
      const float a = static_cast<float>(i) * pi / static_cast<float>(ang);
      PtLine("T,2,", x0 + rx * std::cos(a), y0 - ry * std::sin(a));
    }
  }

  // A run of single-byte (wide false) or double-byte characters.
  void OpenRun(int o, bool wide, int script) {
    const int width = s_.Head(o, Width);
    const int style = s_.Head(o, Style);
    const float f = script != 0 ? 0.7f : 1.0f;
    const std::string z = IntText(f * static_cast<float>(width), 1);
    if (!wide) {
      out_ += "F,8,0," + (script == 0 ? IntText(static_cast<float>(style), 1) + "," : "0,") + z +
              ",0,0,0," + z + "00,0," + kEol + "S,-1,";
    } else {
      out_ += "F,8," + (script == 0 ? IntText(static_cast<float>(style + 2), 1) : "2") + ",0," + z +
              ",0,0,0," + z + "00,0," + kEol + "K,-1,";
    }
  }

  void String(int o) {
    const Tables& t = ctx_.settings.tables;
    const int last = s_.LastInRow(o);
    const int width = s_.Head(o, Width);
    const int style = s_.Head(o, Style);
    const bool firstWide = last >= 1 && IsWideAt(s_, o, 1);
    const float factor =
        firstWide ? t.WideHeight[0] : (style >= 0 && style <= 3 ? t.CapHeight[0][style] : 0.0f);
    const float h = factor * static_cast<float>(width) * 0.3515f / 0.25f;
    const float x0 = s_.NodeX(o, 0);
    const float y0 = s_.NodeY(o, 0);
    Line("M,2," + IntText(x0 - f_.minX, 25) + "," + IntText(y0 - f_.minY + h, 25) + ",");
    int escape = 0;
    int script = 0;
    bool run = firstWide;
    OpenRun(o, run, script);
    for (int n = 1; n <= last; ++n) {
      const bool wide = IsWideAt(s_, o, n);
      if (wide != run) {
        out_ += std::string(",") + kEol;
        run = wide;
        OpenRun(o, run, script);
      }
      if (wide) {
        AppendGraWideChar(sjis_, o, n, out_);
      } else {
        GraMarkupChar(ctx_, o, CodeUnitAt(s_, o, n), escape, script, out_);
      }
    }
    out_ += std::string(",") + kEol;
    if (script != 0) {
      Line(GraNormalFont(s_, o));
      Line(GraBaselineBack(ctx_, o, script));
    }
  }

  const ExportContext& ctx_;
  TextEncoder sjisEncoder_{kGraWideCodeset};
  const ExportContext sjis_;
  const Store& s_;
  std::string& out_;
  std::ostream& stream_;
  GraFrame f_{};
};

}  // namespace

void ExportGra(const ExportContext& ctx, std::ostream& out) {
  std::string text;
  GraWriter(ctx, text, out).Write();
  out << text;
}

}  // namespace vexo
