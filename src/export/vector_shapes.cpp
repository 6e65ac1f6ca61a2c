// SPDX-License-Identifier: MIT
#include "export/vector_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "export/tex_markup.h"
#include "model/geometry.h"
#include "model/kinds.h"
#include "render/render.h"

namespace vexo {

VectorFrame VectorFrameOf(const Store& store) {
  float minX = store.BoxMinX, maxX = store.BoxMaxX;
  float minY = store.BoxMinY, maxY = store.BoxMaxY;
  if (!(maxX >= minX)) minX = maxX = 0;
  if (!(maxY >= minY)) minY = maxY = 0;
  VectorFrame f;
  f.minX = minX - kVectorMargin;
  f.maxX = maxX + kVectorMargin;
  f.minY = minY - kVectorMargin;
  f.maxY = maxY + kVectorMargin;
  const bool finite = std::isfinite(f.minX) && std::isfinite(f.maxX) && std::isfinite(f.minY) &&
                      std::isfinite(f.maxY);
  // Far from the origin single precision loses the fractions of a unit.
  const float far = 1e6f;
  f.ok = finite && f.Width() <= kMaxVectorSide && f.Height() <= kMaxVectorSide &&
         std::fabs(f.minX) < far && std::fabs(f.minY) < far;
  return f;
}

float LineWidthMm(int w) {
  static constexpr float widths[] = {0.2f, 0.4f, 0.8f};
  return widths[std::clamp(w, 0, 2)];
}

std::vector<float> DashUnits(int style) {
  switch (style) {
    case 1:
      return {1, 2};
    case 2:
      return {4, 2};
    case 3:
      return {4, 2, 1, 2};
    default:
      return {};
  }
}

float FillGrey(int f) {
  static constexpr float greys[] = {0.08f, 0.15f, 0.3f, 0.45f};
  if (f < 0 || f > 3) return 0;
  return greys[f];
}

std::vector<QuadPiece> CurvePieces(const Store& store, int o) {
  std::vector<QuadPiece> pieces;
  const int last = store.LastInRow(o);
  for (int k = 0; k <= last - 2; ++k) {
    const Parabola p = FitParabolaAt(store, o, k);
    // The control point of the piece t0..t0+1: P(t0) + P'(t0) / 2.
    auto piece = [&](float t0) {
      const float dx = 2 * p.xa * t0 + p.xb, dy = 2 * p.ya * t0 + p.yb;
      return QuadPiece{p.X(t0) + dx / 2, p.Y(t0) + dy / 2, store.NodeX(o, k + 1 + (t0 > 0)),
                       store.NodeY(o, k + 1 + (t0 > 0))};
    };
    pieces.push_back(piece(0));
    if (k == last - 2) pieces.push_back(piece(1));
  }
  return pieces;
}

bool EndsOnItsStart(const Store& store, int o) {
  const int last = store.LastInRow(o);
  return store.NodeX(o, last) == store.NodeX(o, 0) && store.NodeY(o, last) == store.NodeY(o, 0);
}

ArcShape ArcShapeOf(const Store& store, int o) {
  ArcShape a;
  const ArcView v = ArcOf(store, o);
  a.cx = v.cx;
  a.cy = v.cy;
  a.r = std::fabs(v.r);
  const double a0 = v.a0, a1 = v.a1;
  // The screen turns the stored angles into degrees with the program's pi,
  // so that its full turn is a full turn.
  a.startDeg = a0 * 180 / pi;
  double span = (a1 - a0) * 180 / pi;
  if (span < 0) span += 360;
  a.spanDeg = std::fmod(span, 360);
  const double s = a.startDeg * std::numbers::pi / 180,
               e = (a.startDeg + a.spanDeg) * std::numbers::pi / 180;
  a.x0 = a.cx + a.r * std::cos(s);
  a.y0 = a.cy - a.r * std::sin(s);
  a.x1 = a.cx + a.r * std::cos(e);
  a.y1 = a.cy - a.r * std::sin(e);
  return a;
}

void EllipseHalfAxes(const Store& store, int o, float& hx, float& hy) {
  const HalfAxes h = EllipseOf(store, o).Axes();
  hx = std::fabs(h.x);
  hy = std::fabs(h.y);
}

bool ShapeIsWritable(const Store& store, int o, const VectorFrame& f) {
  auto nearX = [&](double x) {
    return std::isfinite(x) && x > f.minX - kMaxVectorSide && x < f.maxX + kMaxVectorSide;
  };
  auto nearY = [&](double y) {
    return std::isfinite(y) && y > f.minY - kMaxVectorSide && y < f.maxY + kMaxVectorSide;
  };
  auto length = [&](double v) { return std::isfinite(v) && std::fabs(v) < kMaxVectorSide; };
  auto node = [&](int n) { return nearX(store.NodeX(o, n)) && nearY(store.NodeY(o, n)); };
  switch (store.KindOf(o)) {
    case kZigzag:
    case kPolygon:
    case kCurve:
    case kClosedCurve:
    case kArrowHead: {
      const int last = store.LastInRow(o);
      if (last < 1 || !store.NodeInRange(last)) return false;
      for (int n = 0; n <= last; ++n)
        if (!node(n)) return false;
      return true;
    }
    case kCircle:
      return node(0) && length(store.NodeX(o, 2));
    case kArc: {
      const ArcView a = ArcOf(store, o);
      const float a0 = a.a0, a1 = a.a1;
      return node(1) && length(a.r) && std::isfinite(a0) && std::isfinite(a1) &&
             std::fabs(a0) < 1e6f && std::fabs(a1) < 1e6f;
    }
    case kEllipse: {
      float hx, hy;
      EllipseHalfAxes(store, o, hx, hy);
      return node(0) && length(hx) && length(hy);
    }
    case kBox:
    case kFilledBox:
      return node(0) && node(1);
    case kString:
      return node(0) && store.LastInRow(o) >= 1 &&
             (store.Head(o, Width) >= 1 && store.Head(o, Width) <= 400);
    default:
      return false;
  }
}

TextLayout LayOutString(const Store& store, int o) {
  const int n = std::min<int>(store.LastInRow(o), store.MaxNode);
  TextLayout layout;
  bool escape = false;
  int script = 0;
  for (int i = 1; i <= n; ++i) {
    char16_t c = StringCharAt(store, o, i);
    const bool wide = c > 0xFF;
    const bool japanese = wide && IsJapaneseChar(c);
    if (wide) {
      layout.hasWide = true;
    } else {
      if (!escape && c == u'\\') {
        escape = true;
        continue;
      }
      if (!escape && (c == u'^' || c == u'_' || c == u'@')) {
        script = c == u'^' ? 1 : (c == u'_' ? 2 : 0);
        continue;
      }
      escape = false;
      // Latin-1 is written as itself; the controls as blanks.
      if (c < 32 || (c > 126 && c < 160)) c = u' ';
    }
    if (layout.runs.empty() || layout.runs.back().script != script ||
        layout.runs.back().japanese != japanese) {
      layout.runs.push_back(TextRun{script, japanese, {}});
    }
    layout.runs.back().text += c;
  }
  return layout;
}

float BaselineDrop(const Store& store, const Settings& s, int o, bool hasWide) {
  const Tables& t = s.tables;
  const int style = store.Head(o, Style);
  const float factor =
      hasWide ? t.WideHeight[0] : t.CapHeight[0][style >= 0 && style <= 3 ? style : 0];
  return factor * static_cast<float>(store.Head(o, Width)) * 0.3515f / 0.25f;
}

}  // namespace vexo
