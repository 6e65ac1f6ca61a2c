// SPDX-License-Identifier: MIT
#include "export/tikz.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "export/number_texts.h"
#include "export/tex_common.h"
#include "export/tex_markup.h"
#include "export/vector_shapes.h"

namespace vexo {

namespace {

// A millimetre number: page units times 0.25, to the micrometre.
std::string MmText(float units) { return Round3Text(units, 0.25f); }

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
    text.replace(p, from.size(), to);
  return text;
}

class TikzWriter {
 public:
  TikzWriter(const ExportContext& ctx, const VectorFrame& f, std::string& out, std::ostream& stream)
      : ctx_(ctx), s_(ctx.store), f_(f), out_(out), stream_(stream) {}

  void Write() {
    Line("% Output of vexo in TikZ format, for \\usepackage{tikz}");
    Line("% \\hspace{" + MmText(f_.Width()) + "mm}");
    Line("% \\vspace{" + MmText(f_.Height()) + "mm}");
    Line("\\begin{tikzpicture}[x=1mm,y=1mm,line cap=round,line join=round]");
    // The frame alone sets the picture's size, whatever the strings' glyphs do.
    Line("\\useasboundingbox (0,0) rectangle (" + MmText(f_.Width()) + "," + MmText(f_.Height()) +
         ");");
    for (int o = 0; o < s_.ObjCount; ++o) Object(o);
    // No blank after the picture where the line ends: \input{} it into a box
    // and it is the frame's size exactly.
    Line("\\end{tikzpicture}%");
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
  void Mm(float units) { AppendRound3(out_, units, 0.25f); }
  void Pt(double x, double y) {
    AppendRound3Pair(out_, '(', static_cast<float>(x - f_.minX), ',',
                     static_cast<float>(f_.maxY - y), ')', 0.25f);
  }
  void Node(int o, int n) { Pt(s_.NodeX(o, n), s_.NodeY(o, n)); }
  void PgfPt(double x, double y) {
    static constexpr std::string_view kOpen = "{\\pgfpointxy{";
    char buf[kOpen.size() + 2 * kRound3MaxChars + 4];
    char* p = std::copy(kOpen.begin(), kOpen.end(), buf);
    p = PutRound3(p, static_cast<float>(x - f_.minX), 0.25f);
    *p++ = '}';
    *p++ = '{';
    p = PutRound3(p, static_cast<float>(f_.maxY - y), 0.25f);
    *p++ = '}';
    *p++ = '}';
    out_.append(buf, static_cast<std::size_t>(p - buf));
  }

  // Width and pattern of a line object; patterned lines get square ends so
  // that their dots stay dots.
  void Pen(int o, bool patterned) {
    out_ += "line width=";
    AppendRound3(out_, LineWidthMm(s_.Head(o, Width)), 1);
    out_ += "mm";
    if (!patterned) return;
    const std::vector<float> dash = DashUnits(s_.Head(o, Style));
    if (dash.empty()) return;
    out_ += ",line cap=butt,dash pattern=";
    for (std::size_t i = 0; i < dash.size(); ++i) {
      if (i) out_ += ' ';
      out_ += i % 2 ? "off " : "on ";
      Mm(dash[i]);
      out_ += "mm";
    }
  }
  // "\draw[pen] " before a shape.
  void Draw(int o, bool patterned) {
    out_ += "\\draw[";
    Pen(o, patterned);
    out_ += "] ";
  }

  void Object(int o) {
    out_ += ObjectCommentLine(s_, o);
    if (!ShapeIsWritable(s_, o, f_)) {
      Line("% left out: its numbers hold no shape");
      return;
    }
    const int kind = s_.KindOf(o);
    const int last = s_.LastInRow(o);
    switch (kind) {
      case kZigzag:
      case kPolygon:
      case kArrowHead: {
        Draw(o, kind != kArrowHead);
        Node(o, 0);
        const bool closed = kind == kPolygon && last >= 2 && EndsOnItsStart(s_, o);
        for (int n = 1; n <= last; ++n) {
          if (n == last && closed) {
            out_ += " -- cycle";
          } else {
            out_ += " -- ";
            Node(o, n);
          }
        }
        Line(";");
        break;
      }
      case kCurve:
      case kClosedCurve:
        Curve(o);
        break;
      case kCircle:
        Draw(o, true);
        Node(o, 0);
        out_ += " circle[radius=";
        Mm(std::fabs(s_.NodeX(o, 2)));
        Line("];");
        break;
      case kArc: {
        const ArcShape a = ArcShapeOf(s_, o);
        if (!(a.spanDeg > 0)) {
          Line("% left out: an arc of no length");
          break;
        }
        Draw(o, true);
        Pt(a.x0, a.y0);
        out_ += " arc[start angle=";
        AppendRound3(out_, static_cast<float>(a.startDeg), 1);
        out_ += ",delta angle=";
        AppendRound3(out_, static_cast<float>(a.spanDeg), 1);
        out_ += ",radius=";
        Mm(a.r);
        Line("];");
        break;
      }
      case kEllipse: {
        float hx, hy;
        EllipseHalfAxes(s_, o, hx, hy);
        Draw(o, true);
        Node(o, 0);
        out_ += " ellipse[x radius=";
        Mm(hx);
        out_ += ",y radius=";
        Mm(hy);
        Line("];");
        break;
      }
      case kBox:
      case kFilledBox: {
        out_ += "\\draw[";
        Pen(o, true);
        const float grey = kind == kFilledBox ? FillGrey(s_.Head(o, Fill)) : 0;
        if (grey > 0) {
          out_ += ",fill=black!";
          AppendRound3(out_, grey, 100);
        }
        out_ += "] ";
        Node(o, 0);
        out_ += " rectangle ";
        Node(o, 1);
        Line(";");
        break;
      }
      case kString:
        String(o);
        break;
      default:
        break;
    }
  }

  // TikZ draws only cubic curves; PGF's own quadratic curve keeps the
  // parabola's control point as it is.
  void Curve(int o) {
    const std::vector<QuadPiece> pieces = CurvePieces(s_, o);
    if (pieces.empty()) {
      Line("% left out: a curve of fewer than three nodes");
      return;
    }
    const bool closed = s_.KindOf(o) == kClosedCurve && EndsOnItsStart(s_, o);
    out_ += "\\begin{scope}[";
    Pen(o, true);
    Line("]");
    out_ += "\\pgfpathmoveto";
    PgfPt(s_.NodeX(o, 0), s_.NodeY(o, 0));
    End();
    for (const QuadPiece& p : pieces) {
      out_ += "\\pgfpathquadraticcurveto";
      PgfPt(p.cx, p.cy);
      PgfPt(p.x, p.y);
      End();
    }
    if (closed) Line("\\pgfpathclose");
    Line("\\pgfusepath{stroke}");
    Line("\\end{scope}");
  }

  void String(int o) {
    const int width = s_.Head(o, Width);
    const int style = s_.Head(o, Style);
    // The markup as the other TeX exports write it, with the script sizes of
    // the 10-point set; here they become LaTeX's own size commands.
    Settings scriptSettings = ctx_.settings;
    scriptSettings.Xpt = true;
    const ExportContext scriptCtx{s_, scriptSettings, ctx_.encoder};
    const TexString str = ConvertTexString(scriptCtx, o);
    std::string text =
        Replaced(str.text, "{\\mbox{\\viipt ", "{\\mbox{\\fontsize{7}{8}\\selectfont ");
    text = Replaced(text, "{\\mbox{\\viiipt ", "{\\mbox{\\fontsize{8}{9.5}\\selectfont ");
    // The symbol escapes use \tt, which not every class keeps.
    text = Replaced(text, "{\\tt\\symbol", "{\\ttfamily\\symbol");
    std::string face = "\\normalfont";
    if (style == 1 || style == 3) face += "\\bfseries";
    if (style == 2 || style == 3) face += "\\itshape";
    // pLaTeX and upLaTeX have a gothic family for the bold Japanese face.
    if (str.japanese && (style == 1 || style == 3)) face += "\\ifdefined\\gtfamily\\gtfamily\\fi";
    const std::string size = std::to_string(width);
    const std::string skip = Round3Text(static_cast<float>(width), 1.2f);
    const float drop = BaselineDrop(s_, ctx_.settings, o, str.wide);
    out_ += "\\node[anchor=base west,inner sep=0pt,outer sep=0pt] at ";
    Pt(s_.NodeX(o, 0), s_.NodeY(o, 0) + drop);
    Line(" {\\fontsize{" + size + "}{" + skip + "}\\selectfont" + face + " " + text + "};");
  }

  const ExportContext& ctx_;
  const Store& s_;
  VectorFrame f_;
  std::string& out_;
  std::ostream& stream_;
};

}  // namespace

bool ExportTikz(const ExportContext& ctx, std::ostream& out, std::string& error) {
  const VectorFrame f = VectorFrameOf(ctx.store);
  if (!f.ok) {
    error = "the drawing is too large for a TikZ picture";
    return false;
  }
  std::string text;
  TikzWriter(ctx, f, text, out).Write();
  out << text;
  return true;
}

}  // namespace vexo
