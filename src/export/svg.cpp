// SPDX-License-Identifier: MIT
#include "export/svg.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "export/number_texts.h"
#include "export/tex_common.h"
#include "export/vector_shapes.h"

namespace vexo {

namespace {

std::string N(double v) { return Round3Text(static_cast<float>(v), 1); }

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-16 as stored, to UTF-8 that XML accepts: pairs joined, lone
// surrogates and the two non-characters XML forbids as "?".
std::string Utf8Of(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if ((u >= 0xD800 && u <= 0xDFFF) || u == 0xFFFE || u == 0xFFFF) {
      out += '?';
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

// A grey of the given share of black, as #rrggbb.
std::string Grey(float share) {
  const int level = static_cast<int>(std::lround(255 * (1 - share)));
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", level, level, level);
  return buf;
}

// Computer Modern's metrics are the ones strings are measured with; the
// others are the common serif faces, and a Japanese one for what they lack.
constexpr const char* kSerif =
    "'Latin Modern Roman', 'CMU Serif', 'Times New Roman', 'Liberation Serif', 'Nimbus Roman', "
    "'DejaVu Serif', serif, 'IPAMincho', 'MS Mincho'";
constexpr const char* kMincho = "'IPAMincho', 'IPA\xE6\x98\x8E\xE6\x9C\x9D', 'MS Mincho', serif";
constexpr const char* kGothic =
    "'IPAGothic', 'IPA\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF',"
    " 'MS Gothic', sans-serif";

class SvgWriter {
 public:
  SvgWriter(const ExportContext& ctx, const VectorFrame& f, std::string& out, std::ostream& stream)
      : ctx_(ctx), s_(ctx.store), f_(f), out_(out), stream_(stream) {}

  void Write() {
    Line("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
    Line("<!-- Output of vexo in SVG format -->");
    Line("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
         Round3Text(f_.Width(), 0.25f) + "mm\" height=\"" + Round3Text(f_.Height(), 0.25f) +
         "mm\" viewBox=\"" + N(f_.minX) + " " + N(f_.minY) + " " + N(f_.Width()) + " " +
         N(f_.Height()) + "\">");
    Line("<g fill=\"none\" stroke=\"black\" stroke-linecap=\"round\" stroke-linejoin=\"round\">");
    for (int o = 0; o < s_.ObjCount; ++o) Object(o);
    Line("</g>");
    Line("</svg>");
  }

 private:
  void Line(std::string_view text) {
    out_ += text;
    out_ += kEol;
    SpillExportText(out_, stream_);
  }
  // Numbers and points are written straight into out_.
  void Num(double v) { AppendRound3(out_, static_cast<float>(v), 1); }
  void Pt(double x, double y) {
    AppendRound3Pair(out_, 0, static_cast<float>(x), ' ', static_cast<float>(y), 0);
  }
  void Node(int o, int n) { Pt(s_.NodeX(o, n), s_.NodeY(o, n)); }
  // name="v" after a blank.
  void Attr(std::string_view name, double v) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    Num(v);
    out_ += '"';
  }

  void Pen(int o, bool patterned) {
    Attr("stroke-width", LineWidthMm(s_.Head(o, Width)) * 4);
    if (!patterned) return;
    const std::vector<float> dash = DashUnits(s_.Head(o, Style));
    if (dash.empty()) return;
    out_ += " stroke-linecap=\"butt\" stroke-dasharray=\"";
    for (std::size_t i = 0; i < dash.size(); ++i) {
      if (i) out_ += ' ';
      Num(dash[i]);
    }
    out_ += '"';
  }

  void Comment(int o) {
    std::string c = ObjectCommentLine(s_, o);
    c = c.substr(2, c.size() - 4);  // without "% " and the line end
    for (std::size_t p = c.find("--"); p != std::string::npos; p = c.find("--")) c[p] = '_';
    Line("<!-- " + c + " -->");
  }

  void Object(int o) {
    Comment(o);
    if (!ShapeIsWritable(s_, o, f_)) return;
    const int kind = s_.KindOf(o);
    const int last = s_.LastInRow(o);
    switch (kind) {
      case kZigzag:
      case kPolygon:
      case kArrowHead: {
        out_ += "<path d=\"M";
        Node(o, 0);
        const bool closed = kind == kPolygon && last >= 2 && EndsOnItsStart(s_, o);
        for (int n = 1; n <= last; ++n) {
          if (n == last && closed) {
            out_ += " Z";
          } else {
            out_ += " L";
            Node(o, n);
          }
        }
        out_ += '"';
        Pen(o, kind != kArrowHead);
        Line("/>");
        break;
      }
      case kCurve:
      case kClosedCurve: {
        const std::vector<QuadPiece> pieces = CurvePieces(s_, o);
        if (pieces.empty()) break;
        out_ += "<path d=\"M";
        Node(o, 0);
        for (const QuadPiece& p : pieces) {
          out_ += " Q";
          Pt(p.cx, p.cy);
          out_ += ' ';
          Pt(p.x, p.y);
        }
        if (kind == kClosedCurve && EndsOnItsStart(s_, o)) out_ += " Z";
        out_ += '"';
        Pen(o, true);
        Line("/>");
        break;
      }
      case kCircle:
        out_ += "<circle";
        Attr("cx", s_.NodeX(o, 0));
        Attr("cy", s_.NodeY(o, 0));
        Attr("r", std::fabs(s_.NodeX(o, 2)));
        Pen(o, true);
        Line("/>");
        break;
      case kArc: {
        const ArcShape a = ArcShapeOf(s_, o);
        if (!(a.spanDeg > 0)) break;
        // Counter-clockwise on the screen is the negative sweep of SVG's Y-down frame.
        out_ += "<path d=\"M";
        Pt(a.x0, a.y0);
        out_ += " A";
        Pt(a.r, a.r);
        out_ += a.spanDeg > 180 ? " 0 1 0 " : " 0 0 0 ";
        Pt(a.x1, a.y1);
        out_ += '"';
        Pen(o, true);
        Line("/>");
        break;
      }
      case kEllipse: {
        float hx, hy;
        EllipseHalfAxes(s_, o, hx, hy);
        out_ += "<ellipse";
        Attr("cx", s_.NodeX(o, 0));
        Attr("cy", s_.NodeY(o, 0));
        Attr("rx", hx);
        Attr("ry", hy);
        Pen(o, true);
        Line("/>");
        break;
      }
      case kBox:
      case kFilledBox: {
        const float x0 = s_.NodeX(o, 0), y0 = s_.NodeY(o, 0);
        const float x1 = s_.NodeX(o, 1), y1 = s_.NodeY(o, 1);
        const float grey = kind == kFilledBox ? FillGrey(s_.Head(o, Fill)) : 0;
        out_ += "<rect";
        Attr("x", std::fmin(x0, x1));
        Attr("y", std::fmin(y0, y1));
        Attr("width", std::fabs(x1 - x0));
        Attr("height", std::fabs(y1 - y0));
        if (grey > 0) {
          out_ += " fill=\"";
          out_ += Grey(grey);
          out_ += '"';
        }
        Pen(o, true);
        Line("/>");
        break;
      }
      case kString:
        String(o);
        break;
      default:
        break;
    }
  }

  // One line of text, so that xml:space keeps the blanks and adds none. The
  // runs follow one another in the font's own advances: a font wider than
  // the measuring tables would otherwise run one run into the next.
  void String(int o) {
    const Settings& s = ctx_.settings;
    const int fam = s.PitchFamily == 1 ? 1 : 0;
    const int width = s_.Head(o, Width);
    const int style = s_.Head(o, Style);
    const bool bold = style == 1 || style == 3;
    const TextLayout layout = LayOutString(s_, o);
    if (layout.runs.empty()) return;
    const float em = static_cast<float>(width) * 0.3515f / 0.25f;  // the size in page units
    const float x0 = s_.NodeX(o, 0);
    std::string line = "<text x=\"" + N(x0) + "\" y=\"" +
                       N(s_.NodeY(o, 0) + BaselineDrop(s_, s, o, layout.hasWide)) +
                       "\" font-size=\"" + N(em) + "\" font-family=\"" + kSerif + "\"";
    if (bold) line += " font-weight=\"bold\"";
    if (style == 2 || style == 3) line += " font-style=\"italic\"";
    line += " fill=\"black\" stroke=\"none\" xml:space=\"preserve\">";
    for (const TextRun& run : layout.runs) {
      line += "<tspan";
      if (run.script != 0) {
        // Up or down as far as the screen moves it, in the script size.
        const float shift =
            std::floor(s.tables.ScriptShift[fam][static_cast<std::size_t>(run.script)] *
                       static_cast<float>(width));
        line += " baseline-shift=\"" + N(shift) + "\" font-size=\"" + N(0.7f * em) + "\"";
      }
      if (run.japanese) {
        line += std::string(" xml:lang=\"ja\" font-family=\"") + (bold ? kGothic : kMincho) + "\"";
      }
      line += ">" + XmlEscaped(Utf8Of(run.text)) + "</tspan>";
    }
    Line(line + "</text>");
  }

  const ExportContext& ctx_;
  const Store& s_;
  VectorFrame f_;
  std::string& out_;
  std::ostream& stream_;
};

}  // namespace

std::string XmlEscaped(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool ExportSvg(const ExportContext& ctx, std::ostream& out, std::string& error) {
  const VectorFrame f = VectorFrameOf(ctx.store);
  if (!f.ok) {
    error = "the drawing is too large for an SVG picture";
    return false;
  }
  std::string text;
  SvgWriter(ctx, f, text, out).Write();
  out << text;
  return true;
}

}  // namespace vexo
