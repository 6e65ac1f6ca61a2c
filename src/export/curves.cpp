// SPDX-License-Identifier: MIT
#include "export/curves.h"

#include <cmath>

#include "export/number_texts.h"
#include "export/tex_common.h"
#include "model/geometry.h"
#include "numbers/number_format.h"

namespace vexo {

namespace {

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
  void Line(const std::string& text) {
    out_ += text + kEol;
    SpillExportText(out_, stream_);
  }
  std::string Pair(float x, float y) const {
    return Round3Text(x, 1) + "," + Round3Text(s_.BoxMaxY - y, 1);
  }
  std::string Node(int o, int n) const { return Pair(s_.NodeX(o, n), s_.NodeY(o, n)); }
  std::string Segment(const std::string& a, const std::string& b) const {
    return "\\curve(" + a + ", " + b + ")";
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
          for (int n = 0; n < s_.LastInRow(o); ++n) Line(Segment(Node(o, n), Node(o, n + 1)));
        }
        if (dashed) Line("\\curvedashes{}");
        break;
      }
      case kCircle:
        Line("\\put(" + Node(o, 0) + "){\\bigcircle{" + Round3Text(s_.NodeX(o, 2), 2) + "}}");
        break;
      case kArc: {
        float angle = (s_.NodeY(o, 4) - s_.NodeY(o, 3)) * 180 / pi;
        if (angle < 0) angle = angle + 360;
        const float x0 = s_.NodeX(o, 0);
        const float y0 = s_.NodeY(o, 0);
        const float x1 = s_.NodeX(o, 1);
        const float y1 = s_.NodeY(o, 1);
        Line("\\put(" + Node(o, 1) + "){\\arc(" + Round3Text(x0 - x1, 1) + "," +
             Round3Text(y1 - y0, 1) + "){" + Round3Text(angle, 1) + "}}");
        break;
      }
      case kEllipse: {
        const float R = s_.NodeX(o, 2);
        const float q = s_.NodeY(o, 2);
        const float r = q > 1 ? R / q : R;
        Line("\\def\\yscale{" + NumberLayout(q) + "}");
        Line("\\put(" + Node(o, 0) + "){\\bigcircle{" + Round3Text(r, 2) + "}}");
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
    std::string text = closed ? "\\closecurve(" : "\\curve(";
    for (int n = 0; n <= listed; ++n) {
      if (n == listed) {
        text += Node(o, n) + ")" + kEol;
      } else {
        text += Node(o, n) + ", ";
        if ((n + 1) % 5 == 0) text += kEol;
      }
    }
    out_ += text;
    Line("% piecewise linear approximation just in case");
    bool first = true;
    std::string previous;
    for (int k = 0; k <= last - 2; ++k) {
      const int m = StepCount(
          Distance(s_.NodeX(o, k), s_.NodeY(o, k), s_.NodeX(o, k + 1), s_.NodeY(o, k + 1)),
          ctx_.settings);
      const Parabola p = FitParabolaAt(s_, o, k);
      const int lastPoint = k == last - 2 ? 4 * m : 2 * m - 1;
      for (int i = 0; i <= lastPoint; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(2 * m);
        const std::string q = Pair(p.X(t), p.Y(t));
        if (!first) Line("%\\curve(" + previous + ", " + q + ")");
        first = false;
        previous = q;
      }
    }
  }

  void Box(int o, int kind, int style) {
    const float x0 = s_.NodeX(o, 0);
    const float y0 = s_.NodeY(o, 0);
    const float x1 = s_.NodeX(o, 1);
    const float y1 = s_.NodeY(o, 1);
    if (style != 0) Line("\\curvedashes" + TableText(t_.CurveDash, style));
    Line(Segment(Pair(x0, y0), Pair(x0, y1)));
    Line(Segment(Pair(x0, y0), Pair(x1, y0)));
    Line(Segment(Pair(x1, y1), Pair(x0, y1)));
    Line(Segment(Pair(x1, y1), Pair(x1, y0)));
    if (style != 0) Line("\\curvedashes{}");
    if (kind != kFilledBox || s_.Head(o, Fill) == 0) return;
    const HatchPlan hp = PlanHatch(s_, o);
    const float k = std::floor(std::fabs(x1 - x0) / hp.s) + 1;
    Line("\\thinlines     % substitute for shade pattern");
    Line("\\curvesymbol{{\\fivrm .}}");
    for (int i = 1; i <= hp.n; ++i) {
      const float y = y0 + static_cast<float>(i) * hp.dy;
      Line("\\curve[" + IntText(-k, 1) + "](" + Pair(x0 + hp.dx, y) + ", " + Pair(x1 - hp.dx, y) +
           ")");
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
