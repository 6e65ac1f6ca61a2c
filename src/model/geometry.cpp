// SPDX-License-Identifier: MIT
#include "model/geometry.h"

#include <cmath>
#include <utility>

#include "model/kinds.h"

namespace vexo {

namespace {

// Picks and arrow ends are accepted strictly inside this radius (1 mm).
constexpr float kPickRadius = 4;

// Direction of the line arriving at T from N, as the arrow heads need it.
float ArrivalAngle(float tx, float ty, float nx, float ny) {
  if (tx == nx) return Sign(ny - ty) * (pi / 2);
  float a = std::atan((ny - ty) / (tx - nx));
  if (tx < nx) a = a + pi;
  return a;
}

float ClampFar(float v, float bound) {
  if (std::fabs(v) > bound) return Sign(v) * bound;
  return v;
}

}  // namespace

Parabola FitParabola(float x0, float y0, float x1, float y1, float x2, float y2) {
  Parabola p;
  p.xa = (x0 - 2 * x1 + x2) / 2;
  p.xb = (-3 * x0 + 4 * x1 - x2) / 2;
  p.xc = x0;
  p.ya = (y0 - 2 * y1 + y2) / 2;
  p.yb = (-3 * y0 + 4 * y1 - y2) / 2;
  p.yc = y0;
  return p;
}

Parabola FitParabolaAt(const Store& store, int o, int j) {
  return FitParabola(store.NodeX(o, j), store.NodeY(o, j), store.NodeX(o, j + 1),
                     store.NodeY(o, j + 1), store.NodeX(o, j + 2), store.NodeY(o, j + 2));
}

float Distance(float x0, float y0, float x1, float y1) {
  const float dx = x1 - x0;
  const float dy = y1 - y0;
  return std::sqrt(dx * dx + dy * dy);
}

bool MakeOddNodeCount(Store& store, int o, int& lastNode) {
  const int n = lastNode;
  // The inserted node needs a free slot after the last one.
  if (n < 1 || n + 1 > store.MaxNode || !store.InRange(o)) return false;

  int i = 0;
  float x = 0;
  float y = 0;
  if (n == 1) {
    x = (store.NodeX(o, 0) + store.NodeX(o, 1)) / 2;
    y = (store.NodeY(o, 0) + store.NodeY(o, 1)) / 2;
  } else {
    float longest = -1;
    for (int j = 0; j <= n - 1; ++j) {
      const float d = Distance(store.NodeX(o, j), store.NodeY(o, j), store.NodeX(o, j + 1),
                               store.NodeY(o, j + 1));
      if (d > longest) {
        longest = d;
        i = j;
      }
    }
    if (i == n - 1) {
      const Parabola p = FitParabolaAt(store, o, i - 1);
      x = p.X(1.5f);
      y = p.Y(1.5f);
    } else {
      const Parabola p = FitParabolaAt(store, o, i);
      x = p.X(0.5f);
      y = p.Y(0.5f);
    }
  }

  for (int j = n; j >= i + 1; --j) {
    store.NodeX(o, j + 1) = store.NodeX(o, j);
    store.NodeY(o, j + 1) = store.NodeY(o, j);
  }
  store.NodeX(o, i + 1) = x;
  store.NodeY(o, i + 1) = y;
  for (int slot : {LastNode, LastPickNode, LastEditNode}) {
    store.Head(o, slot) = static_cast<int16_t>(store.Head(o, slot) + 1);
  }
  ++lastNode;
  return true;
}

float AngleAbout(float cx, float cy, float px, float py) {
  if (Distance(cx, cy, px, py) == 0) return 0;
  float a = 0;
  if (px == cx) {
    a = Sign(cy - py) * (pi / 2);
    if (a < 0) a = a + 2 * pi;
    return a;
  }
  a = std::atan((py - cy) / (cx - px));
  if (px > cx && a < 0) {
    a = a + 2 * pi;
  } else if (px < cx) {
    a = a + pi;
  }
  return a;
}

NodePick PickByNode(const Store& store, float x, float y, int level) {
  NodePick pick;
  if (level < 0 || level > 2) return pick;
  const float qx = x + store.ScrollX;
  const float qy = y + store.ScrollY;
  for (int o = 0; o < store.ObjCount; ++o) {
    const int last = store.Head(o, level + 1);
    if (last < 0) continue;
    for (int i = 0; i <= last && i <= store.MaxNode; ++i) {
      if (Distance(qx, qy, store.NodeX(o, i), store.NodeY(o, i)) < kPickRadius) {
        pick.object = o;
        pick.node = i;
        return pick;
      }
    }
  }
  return pick;
}

NodePick PickArrowEnd(const Store& store, float x, float y) {
  NodePick pick;
  const float qx = x + store.ScrollX;
  const float qy = y + store.ScrollY;
  for (int o = 0; o < store.ObjCount; ++o) {
    const int kind = store.KindOf(o);
    if (!CarriesArrowHeads(kind)) continue;
    for (int i : {0, static_cast<int>(store.Head(o, LastPickNode))}) {
      if (i < 0) continue;
      if (Distance(qx, qy, store.NodeX(o, i), store.NodeY(o, i)) < kPickRadius) {
        pick.object = o;
        pick.node = i;
        return pick;
      }
    }
  }
  return pick;
}

ArcFit ArcThroughPoints(Store& store, int o, float px, float py, long screenWidthTwips) {
  ArcFit fit;
  const float e0x = store.NodeX(o, 0) - store.ScrollX;
  const float e0y = store.NodeY(o, 0) - store.ScrollY;
  const float e2x = store.NodeX(o, 2) - store.ScrollX;
  const float e2y = store.NodeY(o, 2) - store.ScrollY;

  const float c = Distance(e0x, e0y, e2x, e2y);
  const float d0 = Distance(px, py, e0x, e0y);
  const float d2 = Distance(px, py, e2x, e2y);
  // Coinciding edges leave no chord to measure against: nothing to fit.
  if (c == 0 || (d2 + d0 - c) / c < 0.001f) {
    fit.straight = true;
    return fit;
  }

  const float u = e0x - px;
  const float v = e0y - py;
  const float w = px - e2x;
  const float z = py - e2y;
  const float A = e0x * e0x - px * px;
  const float B = e0y * e0y - py * py;
  const float C = px * px - e2x * e2x;
  const float D = py * py - e2y * e2y;
  const float far = 3 * static_cast<float>(screenWidthTwips);

  float det = v * w - z * u;
  // Compared with the exact decimal: 0.0001f itself lies just below it.
  if (std::fabs(det) < 0.0001) det = 0.0001f;
  float cy = 0;
  float cx = 0;
  if (u != 0 || w != 0) {
    cy = ((A + B) * w - (C + D) * u) / det / 2;
    cy = ClampFar(cy, far);
    if (u != 0) {
      cx = ((A + B) - 2 * v * cy) / u / 2;
    } else {
      cx = ((C + D) - 2 * z * cy) / w / 2;
    }
    cx = ClampFar(cx, far);
  } else {
    // All three on one vertical line: the horizontal case with X and Y
    // exchanged, which puts the centre far away to the side.
    float detT = u * z - w * v;
    if (std::fabs(detT) < 0.0001) detT = 0.0001f;
    cx = ((B + A) * z - (D + C) * v) / detT / 2;
    cx = ClampFar(cx, far);
    if (v != 0) {
      cy = ((B + A) - 2 * u * cx) / v / 2;
    } else if (z != 0) {
      cy = ((D + C) - 2 * w * cx) / z / 2;
    } else {
      fit.straight = true;
      return fit;
    }
    cy = ClampFar(cy, far);
  }

  fit.cx = cx;
  fit.cy = cy;
  fit.r = Distance(e2x, e2y, cx, cy);
  float a1 = AngleAbout(cx, cy, e2x, e2y);
  float a0 = AngleAbout(cx, cy, e0x, e0y);
  const float b = AngleAbout(cx, cy, px, py);
  if ((a1 < b && b < a0) || (a0 < a1 && (b < a0 || b > a1))) {
    std::swap(a0, a1);
    std::swap(store.NodeX(o, 0), store.NodeX(o, 2));
    std::swap(store.NodeY(o, 0), store.NodeY(o, 2));
  }
  fit.a0 = a0;
  fit.a1 = a1;
  return fit;
}

EllipseFit EllipseInBox(float kx, float ky, float lx, float ly) {
  EllipseFit fit;
  fit.cx = (kx + lx) / 2;
  fit.cy = (ky + ly) / 2;
  const float hx = std::fabs(lx - kx) / 2;
  const float hy = std::fabs(ly - ky) / 2;
  if (hx == 0 || hy == 0) {
    fit.radius = 0;
    fit.aspect = 1;
    return fit;
  }
  fit.aspect = hy / hx;
  fit.radius = hx;
  if (fit.aspect > 1) fit.radius = fit.aspect * hx;
  return fit;
}

void PlaceArrowHead(Store& store, const ArrowShape& s, int o, int k, int h) {
  const float tx = store.NodeX(o, k);
  const float ty = store.NodeY(o, k);
  float a = 0;
  switch (store.KindOf(o)) {
    case kCurve: {
      const Parabola p = k == 0 ? FitParabolaAt(store, o, 0) : FitParabolaAt(store, o, k - 2);
      const float t = k == 0 ? 0.2f : 1.8f;
      a = ArrivalAngle(tx, ty, p.X(t), p.Y(t));
      break;
    }
    case kArc:
      if (k == 0) {
        a = ArcOf(store, o).a0 + 3 * pi / 2 + s.ArcArrowCorrection;
      } else {
        a = ArcOf(store, o).a1 + pi / 2 - s.ArcArrowCorrection;
      }
      break;
    default: {
      const int neighbour = k == 0 ? 1 : store.Head(o, LastNode) - 1;
      a = ArrivalAngle(tx, ty, store.NodeX(o, neighbour), store.NodeY(o, neighbour));
      break;
    }
  }
  const float len = s.arrowhead + s.darrowhead * store.Head(h, Width);
  store.NodeX(h, 2) = tx - len * std::cos(a + s.ArrowAngle);
  store.NodeY(h, 2) = ty + len * std::sin(a + s.ArrowAngle);
  store.NodeX(h, 0) = tx - len * std::cos(a - s.ArrowAngle);
  store.NodeY(h, 0) = ty + len * std::sin(a - s.ArrowAngle);
  store.NodeX(h, 1) = tx;
  store.NodeY(h, 1) = ty;
}

void ReplaceArrowHeads(Store& store, const ArrowShape& s, int o) {
  for (int h = 0; h < store.ObjCount; ++h) {
    if (store.KindOf(h) != kArrowHead || store.Head(h, Style) != o) continue;
    store.Head(h, Width) = store.Head(o, Width);
    PlaceArrowHead(store, s, o, store.Head(h, Fill), h);
  }
}

int FindArrowHead(const Store& store, int o, int k) {
  for (int h = 0; h < store.ObjCount; ++h) {
    if (store.KindOf(h) == kArrowHead && store.Head(h, Style) == o && store.Head(h, Fill) == k) {
      return h;
    }
  }
  return -1;
}

ArrowToggle ToggleArrowHead(Store& store, const ArrowShape& s, int o, int k,
                            const std::function<void(int)>& drawFinal) {
  const int existing = FindArrowHead(store, o, k);
  if (existing >= 0) {
    store.RemoveObject(existing);
    return ArrowToggle::Removed;
  }
  if (store.IsFull()) return ArrowToggle::Refused;
  const int h = store.ObjCount;
  store.Head(h, KindCode) = kArrowHead;
  store.Head(h, LastNode) = 2;
  store.Head(h, LastPickNode) = -1;
  store.Head(h, LastEditNode) = -2;
  store.Head(h, Width) = store.Head(o, Width);
  store.Head(h, Style) = static_cast<int16_t>(o);
  store.Head(h, Fill) = static_cast<int16_t>(k);
  PlaceArrowHead(store, s, o, k, h);
  if (drawFinal) drawFinal(h);
  return ArrowToggle::Made;
}

}  // namespace vexo
