// SPDX-License-Identifier: MIT
// One page with every kind, width class, line attribute and fill, and strings
// with markup and Japanese text: the gallery test checks it, the gallery tool
// writes it out for a person to look at.
#pragma once

#include <string>
#include <vector>

#include "common/store_builder.h"
#include "model/geometry.h"
#include "model/store.h"
#include "render/render.h"
#include "settings/settings.h"

namespace vexo::testing {

// A cell of the page (pixels, inclusive) that must show ink.
struct GalleryCell {
  int x0, y0, x1, y1;
};

inline constexpr int kGalleryWidth = 840;
inline constexpr int kGalleryHeight = 1188;
// The strings' outline boxes are drawn this far to the right of their text.
inline constexpr float kGalleryOutlineShift = 400;

// Fills store (255 objects of 31 nodes are enough) with the page and returns
// its cells.
inline std::vector<GalleryCell> BuildGalleryPage(Store& store, const Settings& s) {
  std::vector<GalleryCell> cells;
  const int cw = 70, ch = 70;
  // Rows 0..3 line kinds, 4 boxes: 12 columns = width class x line attribute.
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 12; ++col) {
      const int width = col / 4, style = col % 4;
      const float x = static_cast<float>(col * cw), y = static_cast<float>(row * ch);
      switch (row) {
        case 0: {
          const int z = AddLine(
              store, kZigzag, {{x + 8, y + 60}, {x + 30, y + 10}, {x + 62, y + 45}}, width, style);
          const int h = AddArrowHead(store, z, 2);
          PlaceArrowHead(store, s.Arrows(), z, 2, h);
          break;
        }
        case 1:
          AddLine(store, kPolygon,
                  {{x + 10, y + 10},
                   {x + 60, y + 20},
                   {x + 45, y + 60},
                   {x + 12, y + 50},
                   {x + 10, y + 10}},
                  width, style);
          break;
        case 2: {
          const int c = AddLine(store, kCurve,
                                {{x + 6, y + 60},
                                 {x + 20, y + 10},
                                 {x + 35, y + 50},
                                 {x + 50, y + 8},
                                 {x + 64, y + 40}},
                                width, style);
          const int h = AddArrowHead(store, c, 0);
          PlaceArrowHead(store, s.Arrows(), c, 0, h);
          break;
        }
        case 3:
          AddLine(store, kClosedCurve,
                  {{x + 35, y + 6},
                   {x + 64, y + 35},
                   {x + 35, y + 64},
                   {x + 6, y + 35},
                   {x + 35, y + 6}},
                  width, style);
          break;
        case 4:
          AddLine(store, kBox, {{x + 8, y + 8}, {x + 62, y + 62}}, width, style);
          break;
      }
      cells.push_back(GalleryCell{col * cw, row * ch, col * cw + cw - 1, row * ch + ch - 1});
    }
  }
  // Row 5: circles, arcs and ellipses per width; row 6: filled boxes per fill and width.
  for (int width = 0; width < 3; ++width) {
    const float x = static_cast<float>(width * 4 * cw), y = 5.0f * ch;
    testing::AddCircle(store, {x + 35, y + 35}, 28, width);
    const int a = testing::AddArc(store, {x + cw + 35, y + 40}, 28, 0.5f, 2.8f, width);
    const int h = AddArrowHead(store, a, 2);
    PlaceArrowHead(store, s.Arrows(), a, 2, h);
    testing::AddArc(store, {x + 2 * cw + 35, y + 35}, 28, 5.0f, 1.0f, width);
    AddLine(store, kEllipse, {{x + 3 * cw + 35, y + 35}, {x + 3 * cw + 65, y + 35}, {30, 0.5f}},
            width);
    for (int k = 0; k < 4; ++k)
      cells.push_back(
          GalleryCell{(width * 4 + k) * cw, 5 * ch, (width * 4 + k) * cw + cw - 1, 6 * ch - 1});
    for (int fill = 1; fill <= 3; ++fill) {
      const float fx = static_cast<float>((width * 3 + fill - 1) * 90);
      AddLine(store, kFilledBox, {{fx + 6, 6.0f * ch + 6}, {fx + 80, 6.0f * ch + 60}}, width, 0,
              fill);
      cells.push_back(
          GalleryCell{static_cast<int>(fx), 6 * ch, static_cast<int>(fx) + 89, 7 * ch - 1});
    }
  }
  // Strings: sizes and styles, markup, escapes, Japanese in Mincho and Gothic.
  const std::u16string texts[] = {
      u"Roman 10pt: a^2@b + x_i@",
      u"Bold 12pt: E = mc^2",
      u"Italic: H_2@O, 50\\% \\^ok",
      u"Bold italic: f(x)^n_k@!",
      u"\u65e5\u672c\u8a9e\u306e\u6587\u5b57 x^2",
      u"\u30b4\u30b7\u30c3\u30af\u4f53 A_1",
  };
  const int sizes[] = {10, 12, 12, 12, 12, 12};
  const int styles[] = {0, 1, 2, 3, 0, 1};
  for (int i = 0; i < 6; ++i) {
    const float y = 7.0f * ch + 10 + 36.0f * static_cast<float>(i);
    testing::AddString(store, {20, y}, texts[i], sizes[i], styles[i]);
    // Scripts rise a few pixels above the anchor.
    cells.push_back(GalleryCell{20, static_cast<int>(y) - 6, 400, static_cast<int>(y) + 24});
  }
  // Row below the strings: per width class a tall ellipse (aspect 2: 15 across,
  // 30 down), a dashed circle and a dotted arc from 1.0 to 5.5 (open on the right).
  for (int width = 0; width < 3; ++width) {
    const float x = static_cast<float>(width * 4 * cw), y = 760;
    AddLine(store, kEllipse, {{x + 35, y + 35}, {x + 35, y + 5}, {30, 2}}, width, 2);
    const int c = testing::AddCircle(store, {x + cw + 35, y + 35}, 28, width);
    store.Head(c, Style) = 2;
    const int a = testing::AddArc(store, {x + 2 * cw + 35, y + 35}, 28, 1.0f, 5.5f, width);
    store.Head(a, Style) = 1;
    for (int k = 0; k < 3; ++k)
      cells.push_back(
          GalleryCell{(width * 4 + k) * cw, 760, (width * 4 + k) * cw + cw - 1, 760 + ch - 1});
  }

  return cells;
}

// The page as the window shows it, then every string's outline box in red
// beside its text, to compare the metrics with the screen font.
inline void PaintGalleryPage(Store& store, const Settings& s, Surface& surface,
                             const GridState& grid = GridState{}) {
  RedrawAll(store, s, surface, grid);
  surface.SetForeColor(RgbOf(255, 0, 0));
  for (int o = 0; o < store.ObjCount; ++o) {
    if (store.KindOf(o) != kString) continue;
    for (StringRender what : {StringRender::Outline, StringRender::Text}) {
      RenderString(store, s, surface, o, store.NodeX(o, 0) + kGalleryOutlineShift,
                   store.NodeY(o, 0), what);
    }
  }
}

}  // namespace vexo::testing
