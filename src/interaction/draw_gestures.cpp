// SPDX-License-Identifier: MIT
#include "interaction/draw_gestures.h"

#include <cmath>

#include "model/geometry.h"
#include "model/kinds.h"
#include "interaction/cues.h"
#include "render/render.h"
#include "program/program.h"
#include "interaction/main_host.h"

namespace vexo {
namespace {

constexpr float kEdgeGap = 4;  // 1 mm: the arc's end edge must lie this far from the first

void SetHead(Store& store, int o, int16_t kind, int16_t last, int16_t pick, int16_t edit,
             int16_t width, int16_t style, int16_t fill) {
  store.Head(o, KindCode) = kind;
  store.Head(o, LastNode) = last;
  store.Head(o, LastPickNode) = pick;
  store.Head(o, LastEditNode) = edit;
  store.Head(o, Width) = width;
  store.Head(o, Style) = style;
  store.Head(o, Fill) = fill;
}

// The last node index a figure may reach by clicks before it finishes by itself;
// the closing node and the node of the odd-count rule still fit after it.
int NodeLimit(Command command, int maxNode) {
  switch (command) {
    case Command::Zigzag:
      return maxNode;
    case Command::ClosedCurve:
      return maxNode - 2;
    default:
      return maxNode - 1;
  }
}

// The third point of an arc (almost) on the chord's line beyond an edge, by
// the measure that finds it between the edges: the circle through the three
// would be metres wide, which no one means on a page.
bool InLineBeyondAnEdge(const Store& store, int o, float px, float py) {
  const float e0x = store.NodeX(o, 0) - store.ScrollX, e0y = store.NodeY(o, 0) - store.ScrollY;
  const float e2x = store.NodeX(o, 2) - store.ScrollX, e2y = store.NodeY(o, 2) - store.ScrollY;
  const float c = Distance(e0x, e0y, e2x, e2y);
  const float d0 = Distance(px, py, e0x, e0y);
  const float d2 = Distance(px, py, e2x, e2y);
  return c > 0 && (c - std::fabs(d0 - d2)) / c < 0.001f;
}

}  // namespace

DrawGestures::DrawGestures(Program& program, MainState& state, AreaState& area, Cues& cues,
                           AreaHost& view, StatusHost& status, PanelHost& panels)
    : program_(program),
      state_(state),
      area_(area),
      cues_(cues),
      view_(view),
      status_(status),
      panels_(panels) {}

Surface& DrawGestures::Area() { return view_.Area(); }

bool DrawGestures::RefuseWhenFull() {
  if (!program_.store.IsFull()) return false;
  cues_.WarningCue();
  status_.SetStatus("Memory Full!");
  return true;
}

// ------------------------------------------------------------------ traces

void DrawGestures::Draw(const Trace& t) {
  Surface& surface = Area();
  const DrawMode mode = surface.Mode();
  const int pen = surface.PenWidth();
  surface.SetMode(DrawMode::Invert);
  surface.SetPenWidth(t.penWidth);
  switch (t.shape) {
    case Trace::Shape::None:
      break;
    case Trace::Shape::Line:
      surface.Line(t.x0, t.y0, t.x1, t.y1);
      break;
    case Trace::Shape::Circle:
      surface.Circle(t.x0, t.y0, t.r);
      break;
    case Trace::Shape::Arc:
      surface.Arc(t.x0, t.y0, t.r, t.a0, t.a1);
      break;
    case Trace::Shape::Ellipse:
      surface.Ellipse(t.x0, t.y0, t.r, t.a0);
      break;
    case Trace::Shape::Box:
      surface.Box(t.x0, t.y0, t.x1, t.y1);
      break;
    case Trace::Shape::StringOutline:
      RenderString(program_.store, program_.settings, surface, t.obj, t.x0, t.y0,
                   StringRender::Outline);
      break;
  }
  // The box command keeps its wide pen, which shows the fill to come.
  if (t.shape != Trace::Shape::Box) surface.SetPenWidth(pen);
  surface.SetMode(mode);
}

void DrawGestures::Remove() {
  Draw(trace_);
  trace_ = Trace{};
}

void DrawGestures::Show(const Trace& t) {
  Remove();
  Draw(t);
  trace_ = t;
}

Trace DrawGestures::RubberTo(float x, float y) {
  Trace t;
  t.x0 = area_.AnchorX;
  t.y0 = area_.AnchorY;
  t.x1 = x;
  t.y1 = y;
  Store& store = program_.store;
  switch (state_.CurCommand) {
    case Command::Zigzag:
    case Command::Polygon:
    case Command::Curve:
    case Command::ClosedCurve:
      t.shape = Trace::Shape::Line;
      break;
    case Command::Circle:
      t.shape = Trace::Shape::Circle;
      t.r = Distance(area_.AnchorX, area_.AnchorY, x, y);
      break;
    case Command::Arc: {
      t.shape = Trace::Shape::Line;
      if (store.CurNode == 0) break;
      const int o = store.ObjCount;
      ArcFit fit;
      fit.straight = true;  // in line beyond an edge: the chord, as between them
      if (!InLineBeyondAnEdge(store, o, x, y))
        fit = ArcThroughPoints(store, o, x, y, view_.ScreenWidthTwips());
      if (fit.straight) {
        // The chord between the two edges.
        t.x0 = store.NodeX(o, 0) - store.ScrollX;
        t.y0 = store.NodeY(o, 0) - store.ScrollY;
        t.x1 = store.NodeX(o, 2) - store.ScrollX;
        t.y1 = store.NodeY(o, 2) - store.ScrollY;
      } else {
        t.shape = Trace::Shape::Arc;
        t.x0 = fit.cx;
        t.y0 = fit.cy;
        t.r = fit.r;
        t.a0 = fit.a0;
        t.a1 = fit.a1;
      }
      break;
    }
    case Command::Ellipse: {
      const EllipseFit fit = EllipseInBox(area_.AnchorX, area_.AnchorY, x, y);
      t.shape = Trace::Shape::Ellipse;
      t.x0 = fit.cx;
      t.y0 = fit.cy;
      t.r = fit.radius;
      t.a0 = fit.aspect;
      break;
    }
    case Command::Box:
      t.shape = Trace::Shape::Box;
      t.penWidth = 2 * state_.CurFill + 1;
      break;
    default:
      break;
  }
  return t;
}

// ------------------------------------------------------------------ events

void DrawGestures::RubberBand(float x, float y) {
  if (!area_.Tracking) return;
  Show(RubberTo(x, y));
  view_.AreaChanged();
}

void DrawGestures::StringOutline(float x, float y) {
  if (!area_.StringReady) return;
  Trace t;
  t.shape = Trace::Shape::StringOutline;
  t.obj = program_.store.ObjCount;
  t.x0 = x;
  t.y0 = y;
  Show(t);
  area_.StringPreviewShown = true;
  view_.AreaChanged();
}

void DrawGestures::StartFigure(float x, float y) {
  if (RefuseWhenFull()) return;
  Store& store = program_.store;
  if (area_.SnapOn) {
    x = SnapToMillimetre(x);
    y = SnapToMillimetre(y);
  }
  area_.AnchorX = area_.CursorX = x;
  area_.AnchorY = area_.CursorY = y;
  area_.Tracking = true;
  Area().SetMode(DrawMode::Invert);
  area_.LockX = area_.LockY = false;
  store.CurNode = 0;
  store.NodeX(store.ObjCount, 0) = x + store.ScrollX;
  store.NodeY(store.ObjCount, 0) = y + store.ScrollY;
  anchorScrollX_ = store.ScrollX;
  anchorScrollY_ = store.ScrollY;
  trace_ = Trace{};
}

void DrawGestures::ReenterFigure(Command command, float anchorX, float anchorY, float cursorX,
                                 float cursorY) {
  Store& store = program_.store;
  state_.CurCommand = command;
  store.CurNode = 0;
  area_.AnchorX = anchorX;
  area_.AnchorY = anchorY;
  area_.CursorX = cursorX;
  area_.CursorY = cursorY;
  area_.Tracking = true;
  area_.LockX = area_.LockY = false;
  Area().SetMode(DrawMode::Invert);
  store.NodeX(store.ObjCount, 0) = anchorX + store.ScrollX;
  store.NodeY(store.ObjCount, 0) = anchorY + store.ScrollY;
  anchorScrollX_ = store.ScrollX;
  anchorScrollY_ = store.ScrollY;
  trace_ = Trace{};
}

void DrawGestures::TrackingPoint(float& x, float& y) {
  if (area_.LockX) x = area_.AnchorX;
  if (area_.LockY) y = area_.AnchorY;
  area_.LockX = area_.LockY = false;
  if (area_.SnapOn) {
    x = SnapToMillimetre(x);
    y = SnapToMillimetre(y);
  }
}

void DrawGestures::ArcEdgeClick(float x, float y) {
  Store& store = program_.store;
  const int o = store.ObjCount;
  store.NodeX(o, 0) = area_.AnchorX + store.ScrollX;
  store.NodeY(o, 0) = area_.AnchorY + store.ScrollY;
  store.NodeX(o, 2) = x + store.ScrollX;
  store.NodeY(o, 2) = y + store.ScrollY;
  store.CurNode = 1;
  if (Distance(area_.AnchorX, area_.AnchorY, x, y) < kEdgeGap) {
    store.CurNode = 0;
  } else {
    // The segment to the edge gives way to the arc at the next move.
    Remove();
    view_.AreaChanged();
  }
}

void DrawGestures::BoxFillClick(float x, float y) {
  state_.CurFill = static_cast<int16_t>(state_.CurFill >= 3 ? 0 : state_.CurFill + 1);
  Show(RubberTo(x, y));
  view_.AreaChanged();
}

// ------------------------------------------------------------------ figures

void DrawGestures::AddPolylineNode(float x, float y) {
  Store& store = program_.store;
  const int o = store.ObjCount;
  // The rubber segment becomes the fixed one, drawn to the click itself.
  Remove();
  Trace fixed;
  fixed.shape = Trace::Shape::Line;
  fixed.x0 = area_.AnchorX;
  fixed.y0 = area_.AnchorY;
  fixed.x1 = x;
  fixed.y1 = y;
  Draw(fixed);
  area_.AnchorX = x;
  area_.AnchorY = y;
  ++store.CurNode;
  store.NodeX(o, store.CurNode) = x + store.ScrollX;
  store.NodeY(o, store.CurNode) = y + store.ScrollY;
  if (store.CurNode >= NodeLimit(state_.CurCommand, store.MaxNode)) {
    FinishPolyline(x, y, true);
  } else {
    view_.AreaChanged();
  }
}

void DrawGestures::RedrawFixedSegments() {
  const Store& store = program_.store;
  const int o = store.ObjCount;
  // A file appended mid-figure may have taken the figure's slot; the figure
  // is dropped right after this redraw.
  if (!store.InRange(o)) return;
  for (int i = 1; i <= store.CurNode; ++i) {
    Trace seg;
    seg.shape = Trace::Shape::Line;
    seg.x0 = store.NodeX(o, i - 1) - store.ScrollX;
    seg.y0 = store.NodeY(o, i - 1) - store.ScrollY;
    seg.x1 = store.NodeX(o, i) - store.ScrollX;
    seg.y1 = store.NodeY(o, i) - store.ScrollY;
    Draw(seg);
  }
}

void DrawGestures::PictureRedrawn() {
  trace_ = Trace{};
  // The anchor is kept in screen units: a scroll in the middle of a figure
  // moves it with the page, so the figure keeps the point already entered.
  const Store& store = program_.store;
  if (area_.Tracking) {
    area_.AnchorX -= store.ScrollX - anchorScrollX_;
    area_.AnchorY -= store.ScrollY - anchorScrollY_;
  }
  anchorScrollX_ = store.ScrollX;
  anchorScrollY_ = store.ScrollY;
  const Command c = state_.CurCommand;
  if (area_.Tracking && TraitsOf(c).segments) RedrawFixedSegments();
  area_.StringPreviewShown = false;
}

void DrawGestures::FinishPolyline(float x, float y, bool clickStored) {
  Store& store = program_.store;
  Surface& surface = Area();
  const Settings& s = program_.settings;
  const int o = store.ObjCount;
  const Command c = state_.CurCommand;
  area_.Tracking = false;
  // Drawing the entered segments once more removes them.
  Remove();
  RedrawFixedSegments();
  if (!clickStored) {
    ++store.CurNode;
    store.NodeX(o, store.CurNode) = x + store.ScrollX;
    store.NodeY(o, store.CurNode) = y + store.ScrollY;
  }
  const bool closed = c == Command::Polygon || c == Command::ClosedCurve;
  if (closed) {
    ++store.CurNode;
    store.NodeX(o, store.CurNode) = store.NodeX(o, 0);
    store.NodeY(o, store.CurNode) = store.NodeY(o, 0);
  }
  const int16_t last = store.CurNode;
  const int16_t pick = static_cast<int16_t>(closed ? last - 1 : last);
  SetHead(store, o, static_cast<int16_t>(CodeOf(c)), last, pick, pick, state_.CurWidth,
          state_.CurStyle, 0);
  if ((c == Command::Curve || c == Command::ClosedCurve) && last % 2 == 1) {
    int lastNode = last;
    MakeOddNodeCount(store, o, lastNode);
  }
  DrawObject(store, s, surface, o, DrawPass::Final);
  store.CurNode = 0;
  store.CommitObjects(1);
  view_.AreaChanged();
}

void DrawGestures::FinishCircle(float x, float y) {
  Store& store = program_.store;
  const int o = store.ObjCount;
  area_.Tracking = false;
  const float r = Distance(area_.AnchorX, area_.AnchorY, x, y);
  Remove();
  store.NodeX(o, 1) = x + store.ScrollX;
  store.NodeY(o, 1) = y + store.ScrollY;
  store.NodeX(o, 2) = r;
  store.NodeY(o, 2) = 0;
  SetHead(store, o, kCircle, 2, 1, -1, state_.CurWidth, 0, 0);
  CommitShape();
}

void DrawGestures::FinishArc(float x, float y) {
  Store& store = program_.store;
  const int o = store.ObjCount;
  // Three points in a row give no circle: the click does nothing, the arc goes on.
  if (InLineBeyondAnEdge(store, o, x, y)) return;
  const ArcFit fit = ArcThroughPoints(store, o, x, y, view_.ScreenWidthTwips());
  if (fit.straight) return;
  area_.Tracking = false;
  Remove();
  const float sx = store.ScrollX, sy = store.ScrollY;
  ArcView a = ArcAround(fit.cx, fit.cy, fit.r, fit.a0, fit.a1);
  a.x0 += sx;
  a.y0 += sy;
  a.cx += sx;
  a.cy += sy;
  a.x1 += sx;
  a.y1 += sy;
  PutArc(store, o, a);
  SetHead(store, o, kArc, 4, 2, -1, state_.CurWidth, 0, 0);
  CommitShape();
}

void DrawGestures::FinishEllipse(float x, float y) {
  Store& store = program_.store;
  const int o = store.ObjCount;
  area_.Tracking = false;
  const EllipseFit fit = EllipseInBox(area_.AnchorX, area_.AnchorY, x, y);
  Remove();
  const float sx = store.ScrollX, sy = store.ScrollY;
  const Point2 end = EllipseAxisEnd(fit.cx, fit.cy, fit.radius, fit.aspect);
  PutEllipse(store, o, {fit.cx + sx, fit.cy + sy, fit.radius, fit.aspect, end.x + sx, end.y + sy});
  SetHead(store, o, kEllipse, 2, 1, -1, state_.CurWidth, 0, 0);
  CommitShape();
}

void DrawGestures::FinishBox(float x, float y) {
  Store& store = program_.store;
  const int o = store.ObjCount;
  area_.Tracking = false;
  Remove();
  Area().SetPenWidth(area_.SavedDrawWidth);
  store.NodeX(o, 0) = area_.AnchorX + store.ScrollX;
  store.NodeY(o, 0) = area_.AnchorY + store.ScrollY;
  store.NodeX(o, 1) = x + store.ScrollX;
  store.NodeY(o, 1) = y + store.ScrollY;
  if (state_.CurFill != 0) {
    SetHead(store, o, kFilledBox, 1, 1, -1, state_.CurWidth, 0, state_.CurFill);
  } else {
    SetHead(store, o, kBox, 1, 1, -1, state_.CurWidth, state_.CurStyle, 0);
  }
  CommitShape();
}

void DrawGestures::CommitShape() {
  Store& store = program_.store;
  store.CurNode = 0;
  if (area_.EditReplace) {
    if (replaceEdited) replaceEdited();
  } else {
    DrawObject(store, program_.settings, Area(), store.ObjCount, DrawPass::Final);
    store.CommitObjects(1);
  }
  view_.AreaChanged();
}

// ------------------------------------------------------------------ strings

void DrawGestures::StringBuilt() {
  area_.StringReady = true;
  area_.StringPreviewShown = false;
  trace_ = Trace{};
  Area().SetMode(DrawMode::Invert);
  view_.FocusArea();
}

void DrawGestures::StringPanelClosed() {
  Remove();
  area_.StringReady = false;
  area_.StringPreviewShown = false;
  Area().SetMode(DrawMode::Copy);
  if (state_.CurCommand != Command::String) return;
  if (endCommand) endCommand();
  view_.AreaChanged();
}

void DrawGestures::PlaceString(float x, float y) {
  Store& store = program_.store;
  Surface& surface = Area();
  const int o = store.ObjCount;
  Remove();
  store.NodeX(o, 0) = x + store.ScrollX;
  store.NodeY(o, 0) = y + store.ScrollY;
  surface.SetMode(DrawMode::Copy);
  RenderString(store, program_.settings, surface, o, x, y, StringRender::Text);
  store.CommitObjects(1);
  area_.StringPreviewShown = false;
  area_.StringReady = false;
  view_.AreaChanged();
  panels_.StringPanelReady();
}

// ------------------------------------------------------------------ arrows

void DrawGestures::MarkArrowEnds(int& count) {
  const Store& store = program_.store;
  Surface& surface = Area();
  count = 0;
  for (int o = 0; o < store.ObjCount; ++o) {
    const int kind = store.KindOf(o);
    if (kind != kZigzag && kind != kCurve && kind != kArc) continue;
    ++count;
    const int last = store.Head(o, LastPickNode);
    MarkNode(surface, store.NodeX(o, 0) - store.ScrollX, store.NodeY(o, 0) - store.ScrollY, false);
    MarkNode(surface, store.NodeX(o, last) - store.ScrollX, store.NodeY(o, last) - store.ScrollY,
             false);
  }
}

void DrawGestures::ArrowClick(bool bothEnds, float x, float y) {
  Store& store = program_.store;
  const Settings& s = program_.settings;
  Surface& surface = Area();
  int count = 0;
  MarkArrowEnds(count);
  const NodePick end = PickArrowEnd(store, x, y);
  if (end.object >= 0) {
    const auto drawFinal = [&](int h) { DrawObject(store, s, surface, h, DrawPass::Final); };
    const auto toggle = [&](int node) {
      const ArrowToggle result = ToggleArrowHead(store, s.Arrows(), end.object, node, drawFinal);
      surface.SetMode(DrawMode::Invert);
      if (result == ArrowToggle::Made)
        store.CommitObjects(1);
      else if (result == ArrowToggle::Refused)
        RefuseWhenFull();
    };
    toggle(end.node);
    if (bothEnds) toggle(end.node == 0 ? store.Head(end.object, LastPickNode) : 0);
  }
  surface.SetMode(DrawMode::Invert);
  MarkArrowEnds(count);
  view_.AreaChanged();
}

}  // namespace vexo
