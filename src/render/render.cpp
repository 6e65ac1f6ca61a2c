// SPDX-License-Identifier: MIT
#include "render/render.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/geometry.h"
#include "render/curve_pieces.h"
#include "settings/settings.h"

namespace vexo {

namespace {

// Patterned pens show only at width 1, so thick patterned lines get shifted copies.
struct Offset {
  float dx = 0, dy = 0;
};
Offset CopyOffset(float x0, float y0, float x1, float y1) {
  if (std::fabs(x1 - x0) > std::fabs(y1 - y0)) return {0, 1};
  return {1, 0};
}

class Painter {
 public:
  Painter(ViewOrigin at, Surface& surface, int width, bool patternedThick)
      : at_(at), surface_(surface), width_(width), patternedThick_(patternedThick) {}

  float Sx(float x) const { return x - at_.x; }
  float Sy(float y) const { return y - at_.y; }

  // A line between page points, with its copies in the patterned thick case.
  void Line(float x0, float y0, float x1, float y1, Offset off) {
    const float a = Sx(x0), b = Sy(y0), c = Sx(x1), d = Sy(y1);
    surface_.Line(a, b, c, d);
    if (!patternedThick_) return;
    surface_.Line(a - off.dx, b - off.dy, c - off.dx, d - off.dy);
    if (width_ > 1) surface_.Line(a + off.dx, b + off.dy, c + off.dx, d + off.dy);
  }

  void WidePen() {
    if (!patternedThick_) surface_.SetPenWidth(width_ + 1);
  }
  void ThinPen() {
    if (!patternedThick_) surface_.SetPenWidth(1);
  }

 private:
  ViewOrigin at_;
  Surface& surface_;
  int width_;
  bool patternedThick_;
};

void DrawLines(const Store& store, int o, Painter& p) {
  const int last = store.LastInRow(o);
  p.WidePen();
  for (int i = 1; i <= last; ++i) {
    const float x0 = store.NodeX(o, i - 1), y0 = store.NodeY(o, i - 1);
    const float x1 = store.NodeX(o, i), y1 = store.NodeY(o, i);
    p.Line(x0, y0, x1, y1, CopyOffset(x0, y0, x1, y1));
  }
  p.ThinPen();
}

void DrawCurve(const Store& store, const Settings& s, int o, Painter& p) {
  p.WidePen();
  ForEachCurveTriple(store, s.InterpolLimit, o, [&](const CurveTriple& c) {
    const int j = c.j;
    const float xj = store.NodeX(o, j), yj = store.NodeY(o, j);
    const float xk = store.NodeX(o, j + 1), yk = store.NodeY(o, j + 1);
    const Offset first = CopyOffset(xj, yj, xk, yk);
    const Offset second =
        c.pieces > c.m ? CopyOffset(xk, yk, store.NodeX(o, j + 2), store.NodeY(o, j + 2)) : first;
    // Each piece starts where the one before ended.
    float ax = c.X(0), ay = c.Y(0);
    for (int k = 1; k <= c.pieces; ++k) {
      const float bx = c.X(k), by = c.Y(k);
      p.Line(ax, ay, bx, by, k > c.m ? second : first);
      ax = bx, ay = by;
    }
  });
  p.ThinPen();
}

// Dots of a filled box; only those that can land on the surface are visited,
// so a huge box from a file costs no more than one that fills the screen.
void DrawDotFill(const Store& store, Surface& surface, ViewOrigin at, int o, float x0, float y0,
                 float x1, float y1) {
  // A surface without pixels has no dots to show.
  if (surface.Width() <= 0 || surface.Height() <= 0) return;
  const float g = static_cast<float>(2 * (4 - store.Head(o, Fill)));
  if (!(g > 0)) return;
  const float sx = Sign(x1 - x0), sy = Sign(y1 - y0);
  const double nx = std::floor(std::fabs(x1 - x0) / g);
  const double ny = std::floor(std::fabs(y1 - y0) / g);
  if (!(nx >= 1) || !(ny >= 1)) return;
  // Index range whose dots fall within a small margin around the surface.
  auto range = [&](float origin, float sign, float scroll, int extent, double n, long& lo,
                   long& hi) {
    lo = 0;
    hi = static_cast<long>(std::fmin(n, 1e9)) - 1;
    if (sign == 0) return;
    // Screen position of dot i: origin + sign * (g * i + g / 2) - scroll.
    const double a = (static_cast<double>(-2) - (origin - scroll)) / (sign * g) - 0.5;
    const double b = (static_cast<double>(extent + 2) - (origin - scroll)) / (sign * g) - 0.5;
    const double first = std::floor(std::fmin(a, b)) - 1;
    const double last = std::ceil(std::fmax(a, b)) + 1;
    if (first > lo) lo = first > 1e9 ? 1000000000L : static_cast<long>(first);
    if (last < hi) hi = last < -1 ? -1 : static_cast<long>(last);
  };
  long iLo, iHi, jLo, jHi;
  range(x0, sx, at.x, surface.Width(), nx, iLo, iHi);
  range(y0, sy, at.y, surface.Height(), ny, jLo, jHi);
  if (iLo > iHi || jLo > jHi) return;
  const float fx = x0 + sx * (g * static_cast<float>(iLo) + g / 2);
  const float fy = y0 + sy * (g * static_cast<float>(jLo) + g / 2);
  if (surface.DotLattice(fx - at.x, fy - at.y, sx * g, sy * g, iHi - iLo + 1, jHi - jLo + 1)) {
    return;
  }
  for (long j = jLo; j <= jHi; ++j) {
    const float py = y0 + sy * (g * static_cast<float>(j) + g / 2);
    for (long i = iLo; i <= iHi; ++i) {
      const float px = x0 + sx * (g * static_cast<float>(i) + g / 2);
      surface.Pixel(px - at.x, py - at.y);
    }
  }
}

}  // namespace

void DrawObject(const Store& store, const Settings& s, Surface& surface, int o, DrawPass pass) {
  DrawObject(store, s, surface, o, pass, ViewOf(store));
}

void DrawObject(const Store& store, const Settings& s, Surface& surface, int o, DrawPass pass,
                ViewOrigin at) {
  if (!store.InRange(o)) return;
  const bool final = pass == DrawPass::Final;
  if (final) surface.SetMode(DrawMode::Copy);
  const PenStyle savedPen = surface.Pen();
  const int k = store.KindOf(o);
  const int width = store.Head(o, Width);
  const int style = store.Head(o, Style);
  if (k < 10) {
    surface.SetPen(style >= 0 && style <= 3 ? static_cast<PenStyle>(style) : PenStyle::Solid);
  }
  const bool patternedThick = style != 0 && width != 0;
  Painter p(at, surface, width, patternedThick);
  auto sx = [&](float x) { return x - at.x; };
  auto sy = [&](float y) { return y - at.y; };

  switch (k) {
    case kZigzag:
    case kPolygon:
      DrawLines(store, o, p);
      break;
    case kCurve:
    case kClosedCurve:
      DrawCurve(store, s, o, p);
      break;
    case kCircle: {
      surface.SetPenWidth(width + 1);
      const float cx = store.NodeX(o, 0), cy = store.NodeY(o, 0), r = store.NodeX(o, 2);
      surface.Circle(sx(cx), sy(cy), r);
      surface.SetPenWidth(1);
      break;
    }
    case kArc: {
      surface.SetPenWidth(width + 1);
      const ArcView a = ArcOf(store, o);
      surface.Arc(sx(a.cx), sy(a.cy), a.r, a.a0, a.a1);
      surface.SetPenWidth(1);
      break;
    }
    case kEllipse: {
      surface.SetPenWidth(width + 1);
      const EllipseView e = EllipseOf(store, o);
      surface.Ellipse(sx(e.cx), sy(e.cy), e.r, e.aspect);
      surface.SetPenWidth(1);
      break;
    }
    case kBox:
    case kFilledBox: {
      const auto [x0, y0, x1, y1] = BoxOf(store, o);
      if (!patternedThick) {
        surface.SetPenWidth(width + 1);
        surface.Box(sx(x0), sy(y0), sx(x1), sy(y1));
        surface.SetPenWidth(1);
      } else {
        surface.Box(sx(x0), sy(y0), sx(x1), sy(y1));
        const float dx = Sign(x1 - x0), dy = Sign(y1 - y0);
        surface.Box(sx(x0) + dx, sy(y0) + dy, sx(x1) + dx, sy(y1) + dy);
        if (width > 1) surface.Box(sx(x0) - dx, sy(y0) - dy, sx(x1) - dx, sy(y1) - dy);
      }
      if (k == kFilledBox && final) DrawDotFill(store, surface, at, o, x0, y0, x1, y1);
      break;
    }
    case kString:
      RenderString(store, s, surface, o, sx(store.NodeX(o, 0)), sy(store.NodeY(o, 0)),
                   final ? StringRender::Text : StringRender::Outline);
      break;
    case kArrowHead: {
      // Drawn from its own nodes: its Style slot names the owner, which a
      // removal before it renumbers, and a part repainted counts on that.
      surface.SetPenWidth(width + 1);
      const int last = store.LastInRow(o);
      for (int i = 1; i <= last; ++i) {
        surface.Line(sx(store.NodeX(o, i - 1)), sy(store.NodeY(o, i - 1)), sx(store.NodeX(o, i)),
                     sy(store.NodeY(o, i)));
      }
      surface.SetPenWidth(1);
      break;
    }
    default:
      break;
  }
  surface.SetPen(savedPen);
}

int PenWidthAfter(const Store& store, int o, int before) {
  if (!store.InRange(o)) return before;
  const bool patternedThick = store.Head(o, Style) != 0 && store.Head(o, Width) != 0;
  switch (store.KindOf(o)) {
    case kZigzag:
    case kPolygon:
    case kCurve:
    case kClosedCurve:
    case kBox:
    case kFilledBox:
      return patternedThick ? before : 1;
    case kCircle:
    case kArc:
    case kEllipse:
    case kArrowHead:
      return 1;
    default:
      return before;
  }
}

int NodesDrawn(const Store& store, int o) {
  int byPlace = 0;
  switch (store.KindOf(o)) {
    case kCircle:
    case kEllipse:
      byPlace = 3;
      break;
    case kArc:
      byPlace = 5;
      break;
    case kBox:
    case kFilledBox:
      byPlace = 2;
      break;
    default:
      break;
  }
  return std::max(store.LastInRow(o) + 1, byPlace);
}

void DrawPreview(const Store& store, const Settings& s, Surface& surface) {
  surface.Clear();
  surface.SetMode(DrawMode::Copy);
  for (int o = 0; o < store.ObjCount; ++o) {
    DrawObject(store, s, surface, o, DrawPass::Trace, ViewOrigin{});
  }
}

void ToggleGrid(Surface& surface, const GridState& grid, float scrollX, float scrollY) {
  const int p = 4 * grid.GridPitch;
  if (p <= 0) return;
  const PenStyle savedPen = surface.Pen();
  const DrawMode savedMode = surface.Mode();
  const Rgb savedFore = surface.ForeColor();
  surface.SetPen(PenStyle::Solid);
  surface.SetMode(DrawMode::Invert);
  surface.SetForeColor(grid.GridPen);
  const int w = surface.Width();
  const int h = surface.Height();
  // The lines stay on whole multiples of the pitch on the page whatever the
  // view's offset (a wheel scrolls by any whole number of units).
  const auto firstLine = [p](float scroll) {
    const double phase = std::fmod(static_cast<double>(scroll), p);
    if (!std::isfinite(phase)) return 0;
    return static_cast<int>(phase > 0 ? p - phase : -phase);
  };
  for (int x = firstLine(scrollX); x <= w; x += p)
    surface.Line(static_cast<float>(x), 0, static_cast<float>(x), h);
  for (int y = firstLine(scrollY); y <= h; y += p)
    surface.Line(0, static_cast<float>(y), w, static_cast<float>(y));
  surface.SetPen(savedPen);
  surface.SetMode(savedMode);
  surface.SetForeColor(savedFore);
}

void MarkNode(Surface& surface, float x, float y, bool grouped) {
  surface.Circle(x, y, 2);
  if (grouped) surface.Circle(x, y, 4);
}

void MarkObjectNodes(const Store& store, Surface& surface, int level, int o) {
  if (level < 0 || level > 2 || !store.InRange(o)) return;
  const bool grouped = store.Head(o, KindCode) != store.KindOf(o);
  const int last = store.LastInRow(o, level + 1);
  for (int i = 0; i <= last; ++i) {
    MarkNode(surface, store.NodeX(o, i) - store.ScrollX, store.NodeY(o, i) - store.ScrollY,
             grouped);
  }
}

int MarkAllNodes(const Store& store, Surface& surface, int level) {
  if (level < 0 || level > 2) return 0;
  // A node shared by several objects (a rotation's pivot, a mirror's axis)
  // gets its marks once: inverted twice they would cancel. The same set on
  // the second call removes them exactly.
  struct Mark {
    uint32_t x, y;  // the coordinates' bits: NaN compares as any value
    int radius;
    auto operator<=>(const Mark&) const = default;
  };
  std::vector<Mark> marks;
  int count = 0;
  for (int o = 0; o < store.ObjCount; ++o) {
    if (store.Head(o, level + 1) < 0) continue;
    ++count;
    const bool grouped = store.Head(o, KindCode) != store.KindOf(o);
    const int last = store.LastInRow(o, level + 1);
    for (int i = 0; i <= last; ++i) {
      const uint32_t x = std::bit_cast<uint32_t>(store.NodeX(o, i) - store.ScrollX);
      const uint32_t y = std::bit_cast<uint32_t>(store.NodeY(o, i) - store.ScrollY);
      marks.push_back({x, y, 2});
      if (grouped) marks.push_back({x, y, 4});
    }
  }
  std::sort(marks.begin(), marks.end());
  marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
  for (const Mark& m : marks) {
    surface.Circle(std::bit_cast<float>(m.x), std::bit_cast<float>(m.y),
                   static_cast<float>(m.radius));
  }
  return count;
}

namespace {

int TickUnit(int across) {
  return static_cast<int>(std::nearbyint(static_cast<double>(across) / 3));
}

int TickLength(int i, int b) {
  if (i % 10 == 0) return 3 * b;
  if (i % 5 == 0) return 2 * b;
  return b;
}

// The strips keep whatever else their owner set; only the pen is borrowed.
template <typename Draw>
void WithBluePen(Surface& surface, Draw draw) {
  const PenStyle savedPen = surface.Pen();
  const DrawMode savedMode = surface.Mode();
  const Rgb savedFore = surface.ForeColor();
  const int savedWidth = surface.PenWidth();
  surface.SetPen(PenStyle::Solid);
  surface.SetMode(DrawMode::Copy);
  surface.SetForeColor(RgbOf(0, 0, 255));
  surface.SetPenWidth(1);
  draw();
  surface.SetPen(savedPen);
  surface.SetMode(savedMode);
  surface.SetForeColor(savedFore);
  surface.SetPenWidth(savedWidth);
}

}  // namespace

void DrawRulers(Surface& horizontal, Surface& vertical, float scale, float scrollX, float scrollY) {
  // Offsets far beyond any page would leave the ticks without a place.
  if (!(scale > 0) || !std::isfinite(scale) || !(std::fabs(scrollX) < 1e6f) ||
      !(std::fabs(scrollY) < 1e6f)) {
    return;
  }
  // Tick m marks page millimetre m, drawn where its middle unit is shown.
  const auto ticks = [scale](float scroll, int extent, auto draw) {
    const long first = static_cast<long>(std::floor(scroll / 4));
    for (long m = first;; ++m) {
      const float at = (static_cast<float>(4 * m + 2) - scroll) * scale;
      if (at >= static_cast<float>(extent)) break;
      if (at >= 0) draw(at, static_cast<int>(m % 10));
    }
  };
  WithBluePen(horizontal, [&] {
    const int b = TickUnit(horizontal.Height());
    ticks(scrollX, horizontal.Width(),
          [&](float x, int i) { horizontal.Line(x, 0, x, static_cast<float>(TickLength(i, b))); });
  });
  WithBluePen(vertical, [&] {
    const int b = TickUnit(vertical.Width());
    ticks(scrollY, vertical.Height(),
          [&](float y, int i) { vertical.Line(0, y, static_cast<float>(TickLength(i, b)), y); });
  });
}

}  // namespace vexo
