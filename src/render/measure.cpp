// SPDX-License-Identifier: MIT
#include "render/measure.h"

#include "model/kinds.h"
#include "render/curve_pieces.h"
#include "render/render.h"
#include "settings/settings.h"

namespace vexo {

namespace {

// The quarter points (top, left, bottom, and right at angle 0) an arc from a0
// to a1 passes through, counter-clockwise on the screen.
void TakeArcQuarters(PageBox& b, const ArcView& a) {
  const float q[3] = {pi / 2, pi, 3 * pi / 2};
  const float qx[3] = {a.cx, a.cx - a.r, a.cx};
  const float qy[3] = {a.cy - a.r, a.cy, a.cy + a.r};
  if (a.a0 < a.a1) {
    for (int i = 0; i < 3; ++i)
      if (a.a0 < q[i] && q[i] < a.a1) b.Take(qx[i], qy[i]);
    return;
  }
  b.Take(a.cx + a.r, a.cy);
  for (int i = 0; i < 3; ++i)
    if (q[i] < a.a1 || (q[i] > a.a1 && q[i] > a.a0)) b.Take(qx[i], qy[i]);
}

}  // namespace

PageBox ObjectExtents(const Store& store, const Settings& s, int o) {
  PageBox b;
  if (!store.InRange(o)) return b;
  switch (store.KindOf(o)) {
    case kZigzag:
    case kPolygon: {
      // The nodes a line passes through; one alone draws nothing.
      const int last = store.LastInRow(o);
      for (int i = 0; i <= last && last >= 1; ++i) b.Take(store.NodeX(o, i), store.NodeY(o, i));
      break;
    }
    case kCurve:
    case kClosedCurve:
      // The ends of the pieces the screen draws, not the parabolas' own
      // extremes: the saved box has always been the drawn one.
      ForEachCurveTriple(store, s.InterpolLimit, o, [&](const CurveTriple& c) {
        for (int k = 0; k <= c.pieces; ++k) b.Take(c.X(k), c.Y(k));
      });
      break;
    case kCircle: {
      const float cx = store.NodeX(o, 0), cy = store.NodeY(o, 0), r = store.NodeX(o, 2);
      b.Take(cx + r, cy + r);
      b.Take(cx - r, cy - r);
      break;
    }
    case kArc: {
      const ArcView a = ArcOf(store, o);
      b.Take(a.x0, a.y0);
      b.Take(a.x1, a.y1);
      TakeArcQuarters(b, a);
      break;
    }
    case kEllipse: {
      const EllipseView e = EllipseOf(store, o);
      const HalfAxes h = e.Axes();
      b.Take(e.cx + h.x, e.cy + h.y);
      b.Take(e.cx - h.x, e.cy - h.y);
      break;
    }
    case kBox:
    case kFilledBox: {
      const BoxView box = BoxOf(store, o);
      b.Take(box.x0, box.y0);
      b.Take(box.x1, box.y1);
      break;
    }
    case kString: {
      const StringBox m = MeasureString(store, s, o);
      // The anchor as the screen places it, and back: the saved extents have
      // always been taken there, to the last bit.
      const float x = store.NodeX(o, 0) - store.ScrollX, y = store.NodeY(o, 0) - store.ScrollY;
      b.Take(x + store.ScrollX, y + store.ScrollY - static_cast<float>(m.raise));
      b.Take(x + store.ScrollX + m.width,
             y + store.ScrollY + m.height + static_cast<float>(m.drop));
      break;
    }
    case kArrowHead:
      for (int i = 0; i <= 2; ++i) b.Take(store.NodeX(o, i), store.NodeY(o, i));
      break;
    default:
      break;
  }
  return b;
}

void ExtendBounds(Store& store, const PageBox& b) {
  // An empty box widens nothing: infinity is never below a minimum nor above
  // a maximum it could replace with another value.
  if (b.minX < store.BoxMinX) store.BoxMinX = b.minX;
  if (b.maxX > store.BoxMaxX) store.BoxMaxX = b.maxX;
  if (b.minY < store.BoxMinY) store.BoxMinY = b.minY;
  if (b.maxY > store.BoxMaxY) store.BoxMaxY = b.maxY;
}

void MeasureExtents(Store& store, const Settings& s, long screenWidthTwips,
                    long screenHeightTwips) {
  store.ResetExtents(screenWidthTwips, screenHeightTwips);
  for (int o = 0; o < store.ObjCount; ++o) ExtendBounds(store, ObjectExtents(store, s, o));
}

}  // namespace vexo
