// SPDX-License-Identifier: MIT
#include "interaction/area_gestures.h"

#include "interaction/cues.h"
#include "interaction/history.h"
#include "interaction/main_host.h"
#include "program/program.h"
#include "render/render.h"

namespace vexo {

AreaGestures::AreaGestures(Program& program, MainState& state, AreaState& area, Cues& cues,
                           MainHost& host)
    : program_(program),
      state_(state),
      area_(area),
      cues_(cues),
      host_(host),
      draw_(program, state, area, cues, host),
      edit_(program, state, area, cues, host) {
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
  edit_.openStringForEdit = [this](int obj) { host_.OpenStringPanelForEdit(obj); };
}

void AreaGestures::AreaMouseDown(int button, int /*shift*/, float x, float y) {
  const StepScope step(history_);
  if (DrawGestures::IsDrawCommand(state_.CurCommand)) {
    draw_.MouseDown(button, x, y);
    return;
  }
  // The editing commands take the raw click, neither snapped nor constrained.
  if (EditGestures::IsEditCommand(state_.CurCommand)) edit_.MouseDown(button, x, y);
}

void AreaGestures::AreaMouseMove(int /*button*/, int shift, float x, float y) {
  ConstrainMove(area_, state_.CurCommand, shift, x, y);
  const Store& store = program_.store;
  host_.ShowReadout(FormatMillimetres((x + store.ScrollX) / 4.0f),
                    FormatMillimetres((y + store.ScrollY) / 4.0f));
  host_.MoveStripMarkers(x, y);
  if (DrawGestures::IsDrawCommand(state_.CurCommand)) draw_.MouseMove(x, y);
  if (EditGestures::IsEditCommand(state_.CurCommand)) edit_.MouseMove(x, y);
  area_.CursorX = x;
  area_.CursorY = y;
}

void AreaGestures::AreaMouseUp(int button, int /*shift*/, float x, float y) {
  const StepScope step(history_);
  // Only the selection rectangle of Copy, Move and Kill uses the release.
  if (EditGestures::IsEditCommand(state_.CurCommand)) edit_.MouseUp(button, x, y);
}

void AreaGestures::ResetCommand() {
  state_.CommandBusy = false;
  area_.RegionDrag = false;
  area_.EditReplace = false;
  host_.SetStatus("");
  state_.CurCommand = Command::None;
  state_.MarkLevel = 0;
}

void AreaGestures::AreaDoubleClick() {
  const StepScope step(history_);
  Store& store = program_.store;
  Surface& surface = host_.Area();
  const Settings& s = program_.settings;
  switch (state_.CurCommand) {
    case Command::Zigzag:
    case Command::Polygon:
    case Command::Curve:
    case Command::ClosedCurve:
    case Command::Circle:
    case Command::Arc:
    case Command::Ellipse:
      surface.SetMode(DrawMode::Copy);
      RedrawAll(store, s, surface, state_.grid);
      area_.Tracking = false;
      store.CurNode = 0;
      ResetCommand();
      break;
    case Command::Box:
      edit_.DropReentry();
      surface.SetMode(DrawMode::Copy);
      surface.SetPenWidth(area_.SavedDrawWidth);
      RedrawAll(store, s, surface, state_.grid);
      area_.Tracking = false;
      store.CurNode = 0;
      ResetCommand();
      break;
    case Command::String:
      host_.CloseStringPanel();
      surface.SetMode(DrawMode::Copy);
      RedrawAll(store, s, surface, state_.grid);
      ResetCommand();
      break;
    case Command::Arrow: {
      int count = 0;
      MarkArrowEnds(count);
      surface.SetMode(DrawMode::Copy);
      ResetCommand();
      break;
    }
    case Command::Copy:
    case Command::Move:
      if (area_.SelLast < 0) {
        MarkAllNodes(store, surface, state_.MarkLevel);
        surface.SetMode(DrawMode::Copy);
      } else {
        surface.SetMode(DrawMode::Copy);
        RedrawAll(store, s, surface, state_.grid);
        area_.SelLast = -1;
      }
      ResetCommand();
      break;
    case Command::Rotate:
      surface.SetMode(DrawMode::Copy);
      RedrawAll(store, s, surface, state_.grid);
      host_.ShowAngleBox(false);
      store.CurNode = 0;
      ResetCommand();
      break;
    case Command::Symmetric:
    case Command::Kill:
    case Command::Edit:
      MarkAllNodes(store, surface, state_.MarkLevel);
      surface.SetMode(DrawMode::Copy);
      ResetCommand();
      break;
    case Command::Node:
      MarkAllNodes(store, surface, state_.MarkLevel);
      surface.SetMode(DrawMode::Copy);
      RedrawAll(store, s, surface, state_.grid);
      store.CurNode = 0;
      ResetCommand();
      break;
    case Command::Group:
      MarkAllNodes(store, surface, state_.MarkLevel);
      surface.SetMode(DrawMode::Copy);
      edit_.EndGroup();
      ResetCommand();
      break;
    default:  // no command, Number
      return;
  }
  draw_.PictureRedrawn();
  edit_.Forget();
  host_.AreaChanged();
}

void AreaGestures::CancelCommand() {
  Store& store = program_.store;
  Surface& surface = host_.Area();
  host_.BusyPointer(true);
  edit_.EndGroup();
  edit_.DropReentry();
  if (state_.CurCommand == Command::Box) surface.SetPenWidth(area_.SavedDrawWidth);
  if (state_.CurCommand == Command::String) host_.CloseStringPanel();
  surface.SetMode(DrawMode::Copy);
  host_.ShowAngleBox(false);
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
  host_.AreaChanged();
  host_.BusyPointer(false);
}

void AreaGestures::MarkArrowEnds(int& count) { draw_.MarkArrowEnds(count); }

void AreaGestures::RestoreMarks() {
  draw_.PictureRedrawn();
  if (EditGestures::IsEditCommand(state_.CurCommand)) {
    if (state_.MarkLevel > 0 && edit_.MarksShown()) {
      host_.Area().SetMode(DrawMode::Invert);
      MarkAllNodes(program_.store, host_.Area(), state_.MarkLevel);
    }
    edit_.Redrawn();
    host_.AreaChanged();
    return;
  }
  if (state_.MarkLevel == 0) return;
  Surface& surface = host_.Area();
  surface.SetMode(DrawMode::Invert);
  if (state_.MarkLevel > 0) {
    MarkAllNodes(program_.store, surface, state_.MarkLevel);
  } else {
    int count = 0;
    MarkArrowEnds(count);
  }
  host_.AreaChanged();
}

}  // namespace vexo
