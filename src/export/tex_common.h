// SPDX-License-Identifier: MIT
// Pieces shared by the three TeX exporters.
#pragma once

#include <string>

#include "export/export_context.h"

namespace vexo {

// "% object #", the index in the number layout, and the kind's suffix.
std::string ObjectCommentLine(const Store& store, int o);

// The two bold-italic font definitions every TeX header carries.
std::string BoldItalicFontLines();

// The picture frame the eepic and curves.sty files share: the two size
// comment lines, and the \begin{picture} line with its lower-left corner.
std::string PictureSizeComments(const Store& store);
std::string BeginPictureLine(const Store& store);

// Opens object o of an eepic or curves.sty picture: its comment line, then
// for a string its \put line (returns false: the object is done), otherwise
// the line-width prologue.
bool OpenPictureObject(const ExportContext& ctx, int o, std::string& out);
// The epilogue that goes back to thin lines after a thick object.
void ClosePictureObject(const Store& store, int o, std::string& out);

// The dotted hatch that stands in for a box's shading.
struct HatchPlan {
  float s = 0;   // line spacing, 5 - Fill
  float dx = 0;  // inset from the left and right edge
  float dy = 0;  // step between lines
  int n = 0;     // number of lines
};
HatchPlan PlanHatch(const Store& store, int o);

}  // namespace vexo
