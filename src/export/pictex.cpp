// SPDX-License-Identifier: MIT
#include "export/pictex.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "export/number_texts.h"
#include "export/tex_common.h"
#include "export/tex_markup.h"
#include "model/geometry.h"
#include "model/kinds.h"
#include "numbers/number_format.h"

namespace vexo {

namespace {

class PictexWriter {
 public:
  PictexWriter(const ExportContext& ctx, std::string& out, std::ostream& stream)
      : ctx_(ctx), s_(ctx.store), t_(ctx.settings.tables), out_(out), stream_(stream) {}

  void Write() {
    const float w = s_.BoxMaxX - s_.BoxMinX;
    const float h = s_.BoxMaxY - s_.BoxMinY;
    Line("% Output of vexo in PiCTeX format");
    Line("% \\hspace{" + IntText(w, 0.25f) + "mm}");
    Line("% \\vspace{" + IntText(h + 10, 0.25f) + "mm}");
    Line("\\mbox{\\beginpicture");
    Line("\\setcoordinatesystem units <.25mm,.25mm>");
    Line("\\unitlength=.25mm");
    Line("\\linethickness = .5pt");
    Line("\\setplotsymbol({\\fiverm .})");
    Line("\\setplotarea x from " + Round3Text(s_.BoxMinX, 1) + " to " + Round3Text(s_.BoxMaxX, 1) +
         ", y from 0 to " + Round3Text(h + 10, 1));
    // A space here would go into the picture ahead of every object.
    Line("\\typeout{\\space\\space\\space Picture exported by 'vexo'.}%");
    out_ += BoldItalicFontLines();
    for (int o = 0; o < s_.ObjCount; ++o) Object(o);
    // PiCTeX sizes its box to the ink, which reaches past the plot area
    // (half a rule at the frame, dots, text): the box is the plot area.
    Line("\\csname !xleft\\endcsname=" + Round3Text(s_.BoxMinX, 1) +
         "\\unitlength \\csname !xright\\endcsname=" + Round3Text(s_.BoxMaxX, 1) + "\\unitlength");
    Line("\\csname !ybot\\endcsname=0pt \\csname !ytop\\endcsname=" + Round3Text(h + 10, 1) +
         "\\unitlength");
    Line("%");
    Line("\\endpicture}");
  }

 private:
  void Line(std::string_view text) {
    out_ += text;
    out_ += kEol;
    SpillExportText(out_, stream_);
  }
  // Numbers and points are written straight into out_.
  void Pt(float x, float y) { AppendRound3Pair(out_, 0, x, ' ', s_.BoxMaxY - y, 0); }
  void Node(int o, int n) { Pt(s_.NodeX(o, n), s_.NodeY(o, n)); }

  void Object(int o) {
    const int kind = s_.KindOf(o);
    out_ += ObjectCommentLine(s_, o);
    if (kind == kString) {
      String(o);
      return;
    }
    const int width = s_.Head(o, Width);
    const int style = s_.Head(o, Style);
    const bool box = kind == kBox || kind == kFilledBox;
    const bool dashed = style != 0 && kind != kArrowHead;
    if (width != 0) {
      Line("\\linethickness =" + NumberLayout(width) + "pt");
      if (!box) {
        const int digit = std::abs(width - 1) % 10;
        Line("\\setplotsymbol({\\makebox(0,0)[l]{\\tencirc\\symbol{'16" + std::to_string(digit) +
             "}}})");
      }
    }
    if (dashed) Line("\\setdashpattern < " + TableText(t_.PictexDashPattern, style) + " >");
    switch (kind) {
      case kZigzag:
      case kPolygon:
      case kArrowHead:
        Lines(o);
        break;
      case kCurve:
      case kClosedCurve:
        Curve(o);
        break;
      case kCircle:
        out_ += "\\circulararc 360 degrees from ";
        Node(o, 1);
        out_ += " center at ";
        Node(o, 0);
        Line("");
        break;
      case kArc: {
        const ArcView a = ArcOf(s_, o);
        float angle = (a.a1 - a.a0) * 180 / pi;
        if (angle < 0) angle = angle + 360;
        out_ += "\\circulararc ";
        AppendRound3(out_, angle, 1);
        out_ += " degrees from ";
        Node(o, 0);
        out_ += " center at ";
        Node(o, 1);
        Line("");
        break;
      }
      case kEllipse: {
        const float q = s_.NodeY(o, 2);
        float a, b;
        if (q > 1) {
          a = 1;
          b = q;
        } else {
          a = 1 / q;
          b = 1;
        }
        out_ += "\\ellipticalarc axes ratio ";
        AppendRound3(out_, a, 1);
        out_ += ':';
        AppendRound3(out_, b, 1);
        out_ += " 360 degrees from ";
        Node(o, 1);
        Line("");
        out_ += "center at ";
        Node(o, 0);
        Line("");
        break;
      }
      case kBox:
      case kFilledBox:
        if (kind == kFilledBox) {
          const float span = std::sqrt(std::exp2(static_cast<float>(3 - s_.Head(o, Fill))));
          Line("\\setshadegrid span <" + Round3Text(span, 1) + "pt>");
          Line("\\shaderectangleson");
        }
        out_ += "\\putrectangle corners at ";
        Node(o, 0);
        out_ += " and ";
        Node(o, 1);
        Line("");
        if (kind == kFilledBox) Line("\\shaderectanglesoff");
        break;
      default:
        break;
    }
    if (width != 0) {
      Line("\\linethickness = .5pt");
      Line("\\setplotsymbol({\\fiverm .})");
    }
    if (dashed) Line("\\setsolid");
  }

  void Lines(int o) {
    Line("\\setlinear");
    for (int n = 0; n < s_.LastInRow(o); ++n) {
      if (s_.NodeX(o, n) == s_.NodeX(o, n + 1) || s_.NodeY(o, n) == s_.NodeY(o, n + 1)) {
        out_ += "\\putrule from ";
        Node(o, n);
        out_ += " to ";
        Node(o, n + 1);
        Line("");
      } else {
        out_ += "\\plot ";
        Node(o, n);
        out_ += ' ';
        Node(o, n + 1);
        Line(" /");
      }
    }
  }

  void Curve(int o) {
    const int last = s_.LastInRow(o);
    Line("\\setquadratic");
    out_ += "\\plot ";
    for (int k = 0; k <= last - 2; ++k) {
      const int m = PictexStepCount(
          Distance(s_.NodeX(o, k), s_.NodeY(o, k), s_.NodeX(o, k + 1), s_.NodeY(o, k + 1)),
          ctx_.settings);
      const Parabola p = FitParabolaAt(s_, o, k);
      const int lastPoint = k == last - 2 ? 2 * m : m - 1;
      for (int i = 0; i <= lastPoint; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(m);
        Pt(p.X(t), p.Y(t));
        out_ += ' ';
        if ((i + 1) % 5 == 0) out_ += kEol;
      }
    }
    Line(" /");
  }

  void String(int o) {
    const TexString str = ConvertTexString(ctx_, o);
    const Settings& st = ctx_.settings;
    const int style = s_.Head(o, Style);
    const int size = SizeIndex(s_.Head(o, Width));
    std::string line = "\\put{{" + TableText(t_.TeXSizeDecl[st.SizeDeclSet & 1][size], style);
    if (str.japanese) {
      const int face = (style == 1 || style == 3) ? 1 : 0;
      line += TableText(t_.JTeXFontDecl[st.JTeXType & 1][size], face);
    }
    out_ += line;
    out_ += str.text;
    out_ += "}}[lt] at ";
    Node(o, 0);
    Line("");
  }

  const ExportContext& ctx_;
  const Store& s_;
  const Tables& t_;
  std::string& out_;
  std::ostream& stream_;
};

}  // namespace

void ExportPictex(const ExportContext& ctx, std::ostream& out) {
  std::string text;
  PictexWriter(ctx, text, out).Write();
  out << text;
}

}  // namespace vexo
