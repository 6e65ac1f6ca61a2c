// SPDX-License-Identifier: MIT
#include "model/transforms.h"

#include <cmath>
#include <vector>

#include "model/geometry.h"

namespace vexo {

namespace {

// Farthest and nearest node of 0..m about (mx, my); phi is the direction of
// the first farthest node.
struct Spread {
  float rmax = -10000;
  float rmin = 10000;
  float phi = 0;
};

Spread SpreadAbout(const Store& store, int o, int m, float mx, float my) {
  Spread sp;
  for (int i = 0; i <= m; ++i) {
    const float x = store.NodeX(o, i);
    const float y = store.NodeY(o, i);
    const float d = Distance(mx, my, x, y);
    if (d > sp.rmax) {
      sp.rmax = d;
      sp.phi = AngleAbout(mx, my, x, y);
    }
    if (d < sp.rmin) sp.rmin = d;
  }
  return sp;
}

bool AllOnOnePoint(const Store& store, int o, int m) {
  for (int i = 1; i <= m; ++i) {
    if (store.NodeX(o, i) != store.NodeX(o, 0) || store.NodeY(o, i) != store.NodeY(o, 0)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool ToggleKind(Store& store, const ArrowShape& s, int o) {
  const int kind = store.KindOf(o);
  if (kind < kZigzag || kind > kClosedCurve) return false;
  int code = store.Head(o, KindCode) + 4 - 2 * kind;
  int newKind = kind + 4 - 2 * kind;
  if (newKind == 0 || newKind == 2) {
    code = code + 2;
    newKind = newKind + 2;
  }

  int lastNode = store.Head(o, LastNode);
  const bool needsNode = (newKind == kCurve || newKind == kClosedCurve) && lastNode % 2 != 0;
  // A curve must gain a node here; without room the object stays as it is
  // rather than lose its last node.
  if (needsNode && lastNode + 1 > store.MaxNode) return false;

  store.Head(o, KindCode) = static_cast<int16_t>(code);
  if (needsNode && MakeOddNodeCount(store, o, lastNode)) {
    for (int h = 0; h < store.ObjCount; ++h) {
      if (store.KindOf(h) == kArrowHead && store.Head(h, Style) == o && store.Head(h, Fill) != 0) {
        store.Head(h, Fill) = static_cast<int16_t>(store.Head(h, Fill) + 1);
      }
    }
  }
  ReplaceArrowHeads(store, s, o);
  store.Dirty = true;
  return true;
}

bool ReshapeNodes(Store& store, const ArrowShape& s, int o, int g) {
  const int kind = store.KindOf(o);
  if (kind != kPolygon && kind != kCurve && kind != kClosedCurve) return false;
  const int n = store.Head(o, LastNode);
  const int m = store.Head(o, LastPickNode);
  if (n < 2 || n > store.MaxNode || m < 0 || m > n || g < 0 || g > n) return false;
  if (AllOnOnePoint(store, o, m)) return false;

  float gx = 0;
  float gy = 0;
  for (int i = 0; i <= m; ++i) {
    gx = gx + store.NodeX(o, i);
    gy = gy + store.NodeY(o, i);
  }
  gx = gx / static_cast<float>(m + 1);
  gy = gy / static_cast<float>(m + 1);

  // New nodes are built aside and written only when every one is a number.
  std::vector<float> nx(static_cast<std::size_t>(n) + 1);
  std::vector<float> ny(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    nx[i] = store.NodeX(o, i);
    ny[i] = store.NodeY(o, i);
  }

  if (kind == kPolygon) {
    const float step = 2 * pi / static_cast<float>(n);
    const float px = store.NodeX(o, g);
    const float py = store.NodeY(o, g);
    const float r = Distance(gx, gy, px, py);
    const float a = AngleAbout(gx, gy, px, py);
    nx[0] = px;
    ny[0] = py;
    nx[n] = px;
    ny[n] = py;
    for (int i = 1; i <= m; ++i) {
      nx[i] = gx + r * std::cos(a + step * static_cast<float>(i));
      ny[i] = gy - r * std::sin(a + step * static_cast<float>(i));
    }
  } else if (kind == kClosedCurve) {
    const float step = 2 * pi / static_cast<float>(n);
    const Spread sp = SpreadAbout(store, o, m, gx, gy);
    const float psi = sp.phi + pi / 2;
    const float cpsi = std::cos(psi);
    const float spsi = std::sin(psi);
    for (int i = 0; i <= m; ++i) {
      const float u = sp.rmin * std::cos(step * static_cast<float>(i));
      const float v = -sp.rmax * std::sin(step * static_cast<float>(i));
      nx[i] = gx + u * cpsi + v * spsi;
      ny[i] = gy - u * spsi + v * cpsi;
    }
    nx[n] = nx[0];
    ny[n] = ny[0];
  } else {
    const float x0 = store.NodeX(o, 0);
    const float y0 = store.NodeY(o, 0);
    const float xn = store.NodeX(o, n);
    const float yn = store.NodeY(o, n);
    const float mx = (x0 + xn) / 2;
    const float my = (y0 + yn) / 2;
    const float kx = x0 - xn;
    const float ky = y0 - yn;
    float step = pi / static_cast<float>(n);
    if (kx * (gy - my) - ky * (gx - mx) > 0) step = -step;
    const Spread sp = SpreadAbout(store, o, m, mx, my);
    const float psi = sp.phi;
    const float cpsi = std::cos(psi);
    const float spsi = std::sin(psi);
    const float p = kx * cpsi - ky * spsi;
    const float q = kx * spsi + ky * cpsi;
    // Coinciding ends give p = 0 as well: no half ellipse to fit.
    if (p == 0) return false;
    const float e = Sign(q) * std::sqrt(std::fabs(4 * sp.rmax * sp.rmax - p * p));
    float theta0 = 0;
    if (p > 0) {
      theta0 = -std::atan(e / p);
    } else {
      theta0 = -std::atan(e / p) - pi;
    }
    float shortAxis = sp.rmin;
    const float sinTheta0 = std::sin(theta0);
    if (sinTheta0 != 0) {
      const float k = (-q / 2) / sinTheta0;
      if (k > 1) shortAxis = k;
    }
    for (int i = 0; i <= m; ++i) {
      const float t = step * static_cast<float>(i) + theta0;
      const float u = sp.rmax * std::cos(t);
      const float v = -shortAxis * std::sin(t);
      nx[i] = mx + u * cpsi + v * spsi;
      ny[i] = my - u * spsi + v * cpsi;
    }
  }

  for (int i = 0; i <= n; ++i) {
    if (!std::isfinite(nx[i]) || !std::isfinite(ny[i])) return false;
  }
  for (int i = 0; i <= n; ++i) {
    store.NodeX(o, i) = nx[i];
    store.NodeY(o, i) = ny[i];
  }
  ReplaceArrowHeads(store, s, o);
  store.Dirty = true;
  return true;
}

void RotateNodes(Store& store, int o, int c, float q) {
  const int last = store.Head(o, LastNode);
  // A divisor of 0 has no angle; the caller keeps its previous one.
  if (q == 0 || c < 0 || c > last) return;
  const float cx = store.NodeX(o, c);
  const float cy = store.NodeY(o, c);
  const float step = pi / q;
  for (int i = 0; i <= last && i <= store.MaxNode; ++i) {
    const float x = store.NodeX(o, i);
    const float y = store.NodeY(o, i);
    const float a = AngleAbout(cx, cy, x, y);
    const float d = Distance(cx, cy, x, y);
    store.NodeX(o, i) = cx + d * std::cos(a + step);
    store.NodeY(o, i) = cy - d * std::sin(a + step);
  }
}

void MirrorNodes(Store& store, int o, int c, bool horizontalAxis) {
  const int last = store.Head(o, LastNode);
  if (c < 0 || c > last) return;
  const float cx = store.NodeX(o, c);
  const float cy = store.NodeY(o, c);
  for (int i = 0; i <= last && i <= store.MaxNode; ++i) {
    if (horizontalAxis) {
      store.NodeY(o, i) = 2 * cy - store.NodeY(o, i);
    } else {
      store.NodeX(o, i) = 2 * cx - store.NodeX(o, i);
    }
  }
}

std::pair<int, int> NearestTwoObjects(const Store& store, float x, float y) {
  const float qx = x + store.ScrollX;
  const float qy = y + store.ScrollY;
  float best = 10000;
  float second = 10000;
  int bestIndex = -1;
  int secondIndex = -1;
  for (int o = 0; o < store.ObjCount; ++o) {
    int last = store.Head(o, LastNode);
    switch (store.KindOf(o)) {
      case kArrowHead:
        continue;
      case kCircle:
      case kEllipse:
        last = 1;
        break;
      case kArc:
        last = 2;
        break;
      case kString:
        last = 0;
        break;
      default:
        break;
    }
    float d = 1000;
    for (int i = 0; i <= last && i <= store.MaxNode; ++i) {
      const float di = Distance(qx, qy, store.NodeX(o, i), store.NodeY(o, i));
      if (di < d) d = di;
    }
    if (d < best) {
      second = best;
      secondIndex = bestIndex;
      best = d;
      bestIndex = o;
    } else if (d < second) {
      second = d;
      secondIndex = o;
    }
  }
  return {bestIndex, secondIndex};
}

}  // namespace vexo
