// SPDX-License-Identifier: MIT
// The arithmetic of the colour panel: scroll bar positions and colour values,
// the grid pen that shows on both colours, and what ENERGIZE does to the
// settings and the main drawing area.
#pragma once

#include <array>

#include "render/surface.h"

namespace vexo {

struct Settings;

struct RgbParts {
  int red = 0, green = 0, blue = 0;
};

// c = red + 256 green + 65536 blue, each part rounded down.
RgbParts SplitRgb(Rgb c);

// A bar's position p shows the component 255 - p, so the top of a bar is full
// intensity. Positions outside 0..255 are held at the ends, as a bar does.
int ComponentOfBar(int position);
int BarOfComponent(int component);

// The pen that stays visible on both colours: white Xor (back Or fore).
Rgb GridPenFor(Rgb back, Rgb fore);

// The six bars: 0..2 red, green, blue of the background, 3..5 of the drawing colour.
struct ColourBars {
  std::array<int, 6> position{};

  // Positions showing the two colours.
  static ColourBars Showing(Rgb back, Rgb fore);
  Rgb Back() const;
  Rgb Fore() const;
  int Component(int bar) const;
};

// What the colour panel changes in the main window.
class ColourTarget {
 public:
  virtual ~ColourTarget() = default;
  // The colours the drawing area shows now.
  virtual Rgb AreaBackColor() const = 0;
  virtual Rgb AreaForeColor() const = 0;
  // The drawing area and the width and style sample pictures.
  virtual void SetAreaBackColor(Rgb c) = 0;
  // The drawing area and the width and style sample lines.
  virtual void SetAreaForeColor(Rgb c) = 0;
  virtual void SetGridPen(Rgb c) = 0;
  // RedrawAll of the main drawing area.
  virtual void RedrawArea() = 0;
};

// ENERGIZE: the settings take the bars' colours; a colour that differs from
// the area's is given to it and marks the colours as given; the grid pen is
// recomputed and the area redrawn whether anything changed or not. Returns
// the new grid pen.
Rgb Energize(const ColourBars& bars, Settings& s, ColourTarget& target);

}  // namespace vexo
