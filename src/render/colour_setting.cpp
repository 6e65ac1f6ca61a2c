// SPDX-License-Identifier: MIT
#include "render/colour_setting.h"

#include <algorithm>

#include "settings/settings.h"

namespace vexo {

namespace {

// Int() of the old formulas: towards minus infinity, also for odd values.
int FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<int>(q);
}

}  // namespace

RgbParts SplitRgb(Rgb c) {
  RgbParts p;
  const long long v = c;
  p.blue = FloorDiv(v, 65536);
  p.green = FloorDiv(v - 65536LL * p.blue, 256);
  p.red = static_cast<int>(v - 65536LL * p.blue - 256LL * p.green);
  return p;
}

int ComponentOfBar(int position) { return 255 - std::clamp(position, 0, 255); }

int BarOfComponent(int component) { return std::clamp(255 - component, 0, 255); }

Rgb GridPenFor(Rgb back, Rgb fore) { return 0xFFFFFF ^ (back | fore); }

ColourBars ColourBars::Showing(Rgb back, Rgb fore) {
  ColourBars bars;
  const RgbParts b = SplitRgb(back);
  const RgbParts f = SplitRgb(fore);
  bars.position = {BarOfComponent(b.red), BarOfComponent(b.green), BarOfComponent(b.blue),
                   BarOfComponent(f.red), BarOfComponent(f.green), BarOfComponent(f.blue)};
  return bars;
}

int ColourBars::Component(int bar) const {
  return ComponentOfBar(position.at(static_cast<size_t>(bar)));
}

Rgb ColourBars::Back() const { return RgbOf(Component(0), Component(1), Component(2)); }

Rgb ColourBars::Fore() const { return RgbOf(Component(3), Component(4), Component(5)); }

Rgb Energize(const ColourBars& bars, Settings& s, ColourTarget& target) {
  s.MainBackColor = bars.Back();
  s.MainForeColor = bars.Fore();
  if (target.AreaBackColor() != s.MainBackColor) {
    target.SetAreaBackColor(s.MainBackColor);
    s.ColorGiven = true;
  }
  if (target.AreaForeColor() != s.MainForeColor) {
    target.SetAreaForeColor(s.MainForeColor);
    s.ColorGiven = true;
  }
  const Rgb pen = GridPenFor(s.MainBackColor, s.MainForeColor);
  target.SetGridPen(pen);
  target.RedrawArea();
  return pen;
}

}  // namespace vexo
