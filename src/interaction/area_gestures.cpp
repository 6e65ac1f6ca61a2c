// SPDX-License-Identifier: MIT
#include "interaction/area_gestures.h"

#include "interaction/cues.h"
#include "interaction/history.h"
#include "interaction/main_host.h"
#include "program/program.h"
#include "render/render.h"

namespace vexo {

AreaGestures::AreaGestures(Program& program, MainState& state, AreaState& area, Cues& cues,
                           AreaHost& view, StatusHost& status, PanelHost& panels)
    : program_(program),
      state_(state),
      area_(area),
      cues_(cues),
      view_(view),
      status_(status),
      panels_(panels),
      draw_(program, state, area, cues, view, status, panels),
      edit_(program, state, area, cues, view, status) {
  // Edit hands circles, arcs, ellipses and boxes to the draw commands, which
  // give the finished figure back to replace the edited object.
  edit_.reenterFigure = [this](Command c, float anchorX, float anchorY, float cursorX,
                               float cursorY) {
    draw_.ReenterFigure(c, anchorX, anchorY, cursorX, cursorY);
  };
  draw_.replaceEdited = [this] {
    edit_.ReplaceEdited();
    draw_.PictureRedrawn();
  };
  edit_.openStringForEdit = [this](int obj) { panels_.OpenStringPanelForEdit(obj); };
  draw_.endCommand = [this] { EndCommand(Ending::Finished); };
  edit_.endCommand = [this] { EndCommand(Ending::Finished); };
  context_.end = [this] { EndCommand(Ending::Finished); };
  edit_.floating = [this]() -> FloatingCopies* { return ActiveFloating(); };
}

FloatingCopies* AreaGestures::ActiveFloating() const {
  // Only the object of the running command; an ended one is on its way out.
  if (!active_ || activeCode_ != state_.CurCommand) return nullptr;
  return active_->Floating();
}

bool AreaGestures::Pasting() const {
  const FloatingCopies* p = ActiveFloating();
  return p != nullptr && p->pasted;
}

AreaGestures::~AreaGestures() = default;

Gesture* AreaGestures::Active() {
  const Command c = state_.CurCommand;
  if (c == activeCode_ && active_) return active_.get();
  // A command started, or Edit handed its figure on or took it back.
  retired_.reset();
  active_ = MakeGesture(c, context_);
  activeCode_ = c;
  return active_.get();
}

void AreaGestures::Start(Command c) {
  state_.CurCommand = c;
  Active();
}

void AreaGestures::EndCommand(Ending how) {
  if (how == Ending::Dropped) DropCommand();
  state_.CommandBusy = false;
  area_.RegionDrag = false;
  area_.EditReplace = false;
  // A command taken over keeps the status for the one that follows.
  if (how == Ending::Finished) status_.SetStatus("");
  state_.CurCommand = Command::None;
  state_.MarkLevel = 0;
  // The object may still be running the call that ended it: it goes at the
  // next start. A second end from the same call (a string's double click
  // closes the panel, which ends it first) must not free it under itself.
  if (active_) retired_ = std::move(active_);
  activeCode_ = Command::None;
}

void AreaGestures::Route(int button, float x, float y) {
  // The editing commands take the raw click, neither snapped nor constrained.
  if (Gesture* g = Active()) g->MouseDown(button, x, y);
}

void AreaGestures::ExactClick(int button, float x, float y) {
  const bool snapOn = area_.SnapOn;
  area_.SnapOn = false;
  Route(button, x, y);
  area_.SnapOn = snapOn;
}

void AreaGestures::AreaMouseDown(int button, int /*shift*/, float x, float y) {
  const StepScope step(history_);
  HideSnapMark();
  const Command c = state_.CurCommand;
  // Floating copies were set where the snap put them; the press only ends them.
  const SnapPoint s = c == Command::Copy || c == Command::Move ? SnapPoint{} : SnapFor(x, y);
  if (s.kind == SnapKind::None) {
    Route(button, x, y);
    return;
  }
  if (s.kind == SnapKind::Node && s.node >= 0 &&
      (c == Command::Rotate || c == Command::Symmetric)) {
    edit_.PreferPick(NodePick{s.object, s.node});
  }
  ExactClick(button, s.x, s.y);
  edit_.PreferPick(NodePick{});
}

SnapPoint AreaGestures::SnapFor(float x, float y) const {
  const SnapModes& modes = program_.settings.Snap;
  // Shift's horizontal or vertical rule wins over every mode.
  if (!modes.Any() || area_.LockX || area_.LockY) return {};
  const Store& store = program_.store;
  const Command c = state_.CurCommand;
  bool angles = false;
  SnapSkip skip;
  float offsetX = 0, offsetY = 0;
  if (TraitsOf(c).entersFigure) {
    angles = area_.Tracking && TraitsOf(c).snapsAngles;
  } else if (c == Command::String) {
    if (!area_.StringReady) return {};
  } else if (c == Command::Node) {
    if (store.CurNode < 1) return {};
    skip = {area_.PickObj, area_.PickNode};
  } else if (c == Command::Copy || c == Command::Move) {
    if (area_.SelLast < 0 || area_.RegionDrag) return {};
    edit_.GrabOffset(offsetX, offsetY);
  } else if (c == Command::Rotate) {
    if (store.CurNode != 0) return {};
  } else if (c != Command::Symmetric) {
    return {};
  }
  const float px = x + offsetX, py = y + offsetY;
  SnapPoint s;
  if (modes.AnyPoint()) {
    s = FindSnap(store, modes, px + store.ScrollX, py + store.ScrollY, skip);
    if (s.kind != SnapKind::None) {
      s.x -= store.ScrollX;
      s.y -= store.ScrollY;
      return s;
    }
  }
  // Ctrl's whole millimetres win over the directions.
  if (angles && modes.angles && !area_.SnapOn)
    return SnapAngle(area_.AnchorX, area_.AnchorY, px, py);
  return s;
}

void AreaGestures::DrawSnapMark(const SnapPoint& m) {
  Surface& surface = view_.Area();
  const DrawMode mode = surface.Mode();
  const int pen = surface.PenWidth();
  const PenStyle style = surface.Pen();
  surface.SetMode(DrawMode::Invert);
  surface.SetPenWidth(1);
  surface.SetPen(PenStyle::Solid);
  const float x = m.x, y = m.y;
  constexpr float h = 3;
  switch (m.kind) {
    case SnapKind::Node:
      surface.Box(x - h, y - h, x + h, y + h);
      break;
    case SnapKind::Centre:
      surface.Circle(x, y, h);
      break;
    case SnapKind::Intersection:
      // Upright, so that it stands out where slanted lines cross.
      surface.Line(x - h - 1, y, x + h + 1, y);
      surface.Line(x, y - h - 1, x, y + h + 1);
      break;
    case SnapKind::OnObject:
      surface.Line(x, y - h - 1, x + h + 1, y);
      surface.Line(x + h + 1, y, x, y + h + 1);
      surface.Line(x, y + h + 1, x - h - 1, y);
      surface.Line(x - h - 1, y, x, y - h - 1);
      break;
    default:
      break;
  }
  surface.SetPen(style);
  surface.SetPenWidth(pen);
  surface.SetMode(mode);
}

void AreaGestures::ShowSnapMark(const SnapPoint& m) {
  // A direction moves the rubber band, which shows it; the point kinds get a mark.
  if (m.kind == SnapKind::None || m.kind == SnapKind::Angle) return;
  DrawSnapMark(m);
  mark_ = m;
  view_.AreaChanged();
}

void AreaGestures::HideSnapMark() {
  if (mark_.kind == SnapKind::None) return;
  DrawSnapMark(mark_);
  mark_ = SnapPoint{};
  view_.AreaChanged();
}

bool AreaGestures::TakesTypedPoint() const {
  const Command c = state_.CurCommand;
  if (TraitsOf(c).entersFigure) return true;
  return c == Command::Node && program_.store.CurNode >= 1;
}

std::optional<PagePoint> AreaGestures::TypedLastNode() const {
  const Store& store = program_.store;
  const Command c = state_.CurCommand;
  if (c == Command::Node) {
    if (store.CurNode < 1 || !store.InRange(area_.PickObj)) return std::nullopt;
    return PagePoint{store.NodeX(area_.PickObj, area_.PickNode),
                     store.NodeY(area_.PickObj, area_.PickNode)};
  }
  if (!area_.Tracking) return std::nullopt;
  // An arc's second end is the last node entered; the anchor stays on the first.
  if (c == Command::Arc && store.CurNode == 1) {
    return PagePoint{store.NodeX(store.ObjCount, 2), store.NodeY(store.ObjCount, 2)};
  }
  return PagePoint{area_.AnchorX + store.ScrollX, area_.AnchorY + store.ScrollY};
}

void AreaGestures::TypedClick(int button, PagePoint p) {
  if (!TakesTypedPoint()) return;
  const StepScope step(history_);
  HideSnapMark();
  Store& store = program_.store;
  // Node's move takes the point without a move of the rubber lines first.
  if (state_.CurCommand == Command::Node && store.CurNode == 1) store.CurNode = 2;
  ExactClick(button, p.x - store.ScrollX, p.y - store.ScrollY);
}

void AreaGestures::AreaMouseMove(int /*button*/, int shift, float x, float y) {
  HideSnapMark();
  const float rawX = x, rawY = y;
  ConstrainMove(area_, state_.CurCommand, shift, x, y);
  const Store& store = program_.store;
  const Command c = state_.CurCommand;
  const SnapPoint s = SnapFor(rawX, rawY);
  const bool snapped = s.kind != SnapKind::None;
  const float px = snapped ? s.x : x, py = snapped ? s.y : y;
  status_.ShowReadout(FormatMillimetres((px + store.ScrollX) / 4.0f),
                      FormatMillimetres((py + store.ScrollY) / 4.0f));
  status_.MoveStripMarkers(px, py);
  Gesture* g = Active();
  const bool floating =
      (c == Command::Copy || c == Command::Move) && area_.SelLast >= 0 && !area_.RegionDrag;
  if (floating && program_.settings.Snap.AnyPoint()) {
    // The picked node follows the pointer, and goes exactly onto a snapped point.
    float ox = 0, oy = 0;
    edit_.GrabOffset(ox, oy);
    if (snapped)
      edit_.MoveCopiesTo(s.x, s.y);
    else
      edit_.MoveCopiesTo(x + ox, y + oy);
    view_.AreaChanged();
  } else if (g) {
    g->MouseMove(px, py);
  }
  // The pointer itself, so the point cursor's keys can leave a snapped point.
  area_.CursorX = x;
  area_.CursorY = y;
  ShowSnapMark(s);
}

void AreaGestures::AreaMouseUp(int button, int /*shift*/, float x, float y) {
  const StepScope step(history_);
  HideSnapMark();
  // Only the selection rectangle of Copy, Move and Kill uses the release.
  if (Gesture* g = Active()) g->MouseUp(button, x, y);
}

void AreaGestures::AreaDoubleClick() {
  const StepScope step(history_);
  HideSnapMark();
  Gesture* g = Active();
  if (g == nullptr || !g->DoubleClick()) return;
  draw_.PictureRedrawn();
  edit_.Forget();
  view_.AreaChanged();
}

void AreaGestures::CancelCommand() { EndCommand(Ending::Dropped); }

void AreaGestures::DropCommand() {
  HideSnapMark();
  Store& store = program_.store;
  Surface& surface = view_.Area();
  status_.BusyPointer(true);
  edit_.DropReentry();
  if (Gesture* g = Active()) g->Cancel();
  surface.SetMode(DrawMode::Copy);
  status_.ShowAngleBox(false);
  state_.CommandBusy = false;
  area_.EditReplace = false;
  area_.Tracking = false;
  area_.RegionDrag = false;
  area_.StringReady = false;
  area_.StringPreviewShown = false;
  state_.MarkLevel = 0;
  area_.SelLast = -1;
  store.CurNode = 0;
  RedrawAll(store, program_.settings, surface, state_.grid);
  draw_.PictureRedrawn();
  edit_.Forget();
  view_.AreaChanged();
  status_.BusyPointer(false);
}

void AreaGestures::MarkArrowEnds(int& count) { draw_.MarkArrowEnds(count); }

void AreaGestures::RestoreMarks() {
  // The picture was redrawn without the snap mark.
  mark_ = SnapPoint{};
  draw_.PictureRedrawn();
  if (Gesture* g = Active(); g != nullptr && g->Redrawn()) return;
  if (state_.MarkLevel == 0) return;
  Surface& surface = view_.Area();
  surface.SetMode(DrawMode::Invert);
  if (state_.MarkLevel > 0) {
    MarkAllNodes(program_.store, surface, state_.MarkLevel);
  } else {
    int count = 0;
    MarkArrowEnds(count);
  }
  view_.AreaChanged();
}

}  // namespace vexo
