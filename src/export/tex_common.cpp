// SPDX-License-Identifier: MIT
#include "export/tex_common.h"

#include <cmath>

#include "export/number_texts.h"
#include "export/tex_markup.h"
#include "numbers/number_format.h"

namespace vexo {

namespace {

// The string of the eepic and curves.sty pictures, put at its baseline start.
std::string BaselineStringPut(const ExportContext& ctx, int o) {
  const Store& store = ctx.store;
  const Settings& s = ctx.settings;
  const Tables& t = s.tables;
  const TexString str = ConvertTexString(ctx, o);
  const int width = store.Head(o, Width);
  const int style = store.Head(o, Style);
  const int size = SizeIndex(width);
  const float factor =
      str.wide ? t.WideHeight[1] : (style >= 0 && style <= 3 ? t.CapHeight[1][style] : 0.0f);
  const float h = factor * static_cast<float>(width) * 0.3515f / 0.25f;
  const float x0 = store.NodeX(o, 0);
  const float y0 = store.NodeY(o, 0);
  std::string line = "\\put(" + Round3Text(x0, 1) + "," + Round3Text(store.BoxMaxY - y0 - h, 1) +
                     "){{" + TableText(t.TeXSizeDecl[s.SizeDeclSet & 1][size], style);
  if (s.Xpt && str.japanese) {
    const int face = (style == 1 || style == 3) ? 1 : 0;
    line += TableText(t.JTeXFontDecl[s.JTeXType & 1][size], face);
  }
  return line + str.text + "}}" + kEol;
}

}  // namespace

std::string ObjectCommentLine(const Store& store, int o) {
  std::string line = "% object #" + NumberLayout(o);
  switch (store.KindOf(o)) {
    case kZigzag:
    case kPolygon:
      line += " (line)";
      break;
    case kCurve:
    case kClosedCurve:
      line += " (curve)";
      break;
    case kArrowHead:
      line += " (arrow of # " + std::to_string(store.Head(o, Style)) + " at " +
              std::to_string(store.Head(o, Fill)) + ")";
      break;
    case kCircle:
      line += " (circle)";
      break;
    case kArc:
      line += " (arc)";
      break;
    case kEllipse:
      line += " (ellipse)";
      break;
    case kBox:
      line += " (rectangle)";
      break;
    case kFilledBox:
      line += " (rectangle) with filling";
      break;
    case kString:
      line += " (string)";
      break;
    default:
      break;
  }
  return line + kEol;
}

std::string BoldItalicFontLines() {
  return std::string("\\font\\FonttenBI=cmbxti10\\relax") + kEol +
         "\\font\\FonttwlBI=cmbxti10 scaled \\magstep1\\relax" + kEol;
}

std::string PictureSizeComments(const Store& store) {
  const float w = store.BoxMaxX - store.BoxMinX;
  const float h = store.BoxMaxY - store.BoxMinY;
  return "% \\hspace{" + Round3Text(w, 0.25f) + "mm}" + kEol + "% \\vspace{" +
         Round3Text(h + 10, 0.25f) + "mm}" + kEol;
}

std::string BeginPictureLine(const Store& store) {
  const float w = store.BoxMaxX - store.BoxMinX;
  const float h = store.BoxMaxY - store.BoxMinY;
  return "\\begin{picture}(" + Round3Text(w, 1) + "," + Round3Text(h + 10, 1) + ")(" +
         Round3Text(store.BoxMinX, 1) + ",-5)" + kEol;
}

bool OpenPictureObject(const ExportContext& ctx, int o, std::string& out) {
  out += ObjectCommentLine(ctx.store, o);
  if (ctx.store.KindOf(o) == kString) {
    out += BaselineStringPut(ctx, o);
    return false;
  }
  const int width = ctx.store.Head(o, Width);
  if (width == 1) out += std::string("\\thicklines") + kEol;
  if (width == 2) out += std::string("\\Thicklines") + kEol;
  return true;
}

void ClosePictureObject(const Store& store, int o, std::string& out) {
  if (store.Head(o, Width) != 0) out += std::string("\\thinlines") + kEol;
}

HatchPlan PlanHatch(const Store& store, int o) {
  const float x0 = store.NodeX(o, 0);
  const float y0 = store.NodeY(o, 0);
  const float x1 = store.NodeX(o, 1);
  const float y1 = store.NodeY(o, 1);
  auto sign = [](float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); };
  HatchPlan h;
  h.s = static_cast<float>(5 - store.Head(o, Fill));
  if (!(h.s > 0)) return h;  // no density this hatch knows: no lines
  h.dy = h.s * sign(y1 - y0);
  h.n = RoundHalfEven(std::floor(std::fabs(y0 - y1) / h.s - 0.4f));
  h.dx = static_cast<float>(RoundHalfEven(h.s * sign(x1 - x0) / 2.0f));
  if (h.n > kMaxPolylineSteps) h.n = kMaxPolylineSteps;
  if (h.n <= 1) {
    h.n = 1;
    h.dy = static_cast<float>(RoundHalfEven((y1 - y0) / 2.0f));
  }
  return h;
}

}  // namespace vexo
