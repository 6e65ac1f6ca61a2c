// SPDX-License-Identifier: MIT
#include "interaction/edit_gestures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "interaction/clipboard_text.h"
#include "numbers/leading_number.h"
#include "model/geometry.h"
#include "model/kinds.h"
#include "model/transforms.h"
#include "interaction/cues.h"
#include "render/render.h"
#include "program/program.h"
#include "interaction/main_host.h"

namespace vexo {

float LeadingNumber(std::string_view text) {
  std::string_view number = LeadingNumberText(text);
  if (number.empty()) return 0;
  // from_chars takes no plus sign.
  if (number[0] == '+') number.remove_prefix(1);
  float value = 0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

EditGestures::EditGestures(Program& program, MainState& state, AreaState& area, Cues& cues,
                           AreaHost& view, StatusHost& status)
    : program_(program),
      state_(state),
      area_(area),
      cues_(cues),
      view_(view),
      status_(status),
      selection_(program.store, area) {}

Surface& EditGestures::Area() { return view_.Area(); }

void EditGestures::ToggleMarks() {
  if (state_.MarkLevel <= 0) return;
  Surface& surface = Area();
  surface.SetMode(DrawMode::Invert);
  MarkAllNodes(program_.store, surface, state_.MarkLevel);
}

void EditGestures::Redraw() {
  RedrawAll(program_.store, program_.settings, Area(), state_.grid);
  Forget();
}

void EditGestures::Forget() { selection_.Forget(); }

void EditGestures::DrawCopies() {
  Store& store = program_.store;
  Surface& surface = Area();
  surface.SetMode(DrawMode::Invert);
  for (int k = 0; k <= area_.SelLast; ++k) {
    DrawObject(store, program_.settings, surface, store.ObjCount + k, DrawPass::Trace);
  }
}

bool EditGestures::RefuseWhenFull() {
  if (!program_.store.IsFull()) return false;
  cues_.WarningCue();
  status_.SetStatus("Memory Full!");
  return true;
}

// ------------------------------------------------------------------ rotate and mirror

void EditGestures::RotateClick(float x, float y) {
  Store& store = program_.store;
  Surface& surface = Area();
  const int w = store.ObjCount;
  if (store.CurNode == 0) {
    const NodePick pick = PickAt(x, y, 2);
    if (pick.object < 0) return;
    if (RefuseWhenFull()) return;
    area_.PickObj = static_cast<int16_t>(pick.object);
    area_.PickNode = static_cast<int16_t>(pick.node);
    store.CurNode = 1;
    store.CopyObject(pick.object, w);
    ToggleMarks();
  } else {
    surface.SetMode(DrawMode::Invert);
    DrawObject(store, program_.settings, surface, w, DrawPass::Trace);
  }
  // 0, and a divisor so small that the step is no finite angle, keep the
  // last divisor: such a step would turn every node into not-a-number.
  const float divisor = LeadingNumber(status_.AngleText());
  if (divisor != 0 && std::isfinite(pi / divisor)) program_.AngleDivisor = divisor;
  RotateNodes(store, w, area_.PickNode, program_.AngleDivisor);
  surface.SetMode(DrawMode::Invert);
  DrawObject(store, program_.settings, surface, w, DrawPass::Trace);
}

void EditGestures::SetRotatedCopy() {
  Store& store = program_.store;
  Surface& surface = Area();
  // The trace is painted over by the copy drawn for good.
  surface.SetMode(DrawMode::Copy);
  DrawObject(store, program_.settings, surface, store.ObjCount, DrawPass::Final);
  store.CommitObjects(1);
  status_.ShowAngleBox(false);
  store.CurNode = 0;
  if (endCommand) endCommand();
}

void EditGestures::MirrorClick(float x, float y, bool horizontalLine) {
  Store& store = program_.store;
  Surface& surface = Area();
  const NodePick pick = PickAt(x, y, 2);
  if (pick.object < 0) return;
  if (RefuseWhenFull()) return;
  const int w = store.ObjCount;
  store.CopyObject(pick.object, w);
  MirrorNodes(store, w, pick.node, horizontalLine);
  ToggleMarks();
  DrawObject(store, program_.settings, surface, w, DrawPass::Final);
  store.CommitObjects(1);
  ToggleMarks();
}

// ------------------------------------------------------------------ edit

void EditGestures::EditClick(float x, float y, int button) {
  Store& store = program_.store;
  const ArrowShape s = program_.settings.Arrows();
  Surface& surface = Area();
  const NodePick pick = PickByNode(store, x, y, 1);
  if (pick.object < 0) return;
  const int o = pick.object;
  const int kind = store.KindOf(o);
  const bool inPlace = kind >= kZigzag && kind <= kClosedCurve;
  // Lines and curves change in place; the other kinds need the working slot.
  if (!inPlace && RefuseWhenFull()) return;
  area_.PickObj = static_cast<int16_t>(o);
  area_.PickNode = static_cast<int16_t>(pick.node);
  ToggleMarks();
  const int w = store.ObjCount;
  if (!store.IsFull()) store.CopyObject(o, w);

  const float sx = store.ScrollX;
  const float sy = store.ScrollY;
  Command reentry = Command::None;
  float anchorX = 0;
  float anchorY = 0;
  if (inPlace) {
    store.Head(o, Width) = state_.CurWidth;
    store.Head(o, Style) = state_.CurStyle;
    if (button == kRightButton && kind != kZigzag) {
      ReshapeNodes(store, s, o, pick.node);
    } else {
      ToggleKind(store, s, o);
    }
    ReplaceArrowHeads(store, s, o);
    store.Dirty = true;
  } else {
    switch (kind) {
      case kCircle:
        reentry = Command::Circle;
        anchorX = store.NodeX(o, 0) - sx;
        anchorY = store.NodeY(o, 0) - sy;
        break;
      case kArc:
        reentry = Command::Arc;
        anchorX = store.NodeX(o, 0) - sx;
        anchorY = store.NodeY(o, 0) - sy;
        break;
      case kEllipse: {
        // From the axis end in node 1 to the upper corner of the box around it.
        const EllipseView e = EllipseOf(store, o);
        const HalfAxes h = e.Axes();
        if (AxisEndAcross(e.aspect)) {
          anchorX = e.ex - sx;
          anchorY = e.ey - h.y - sy;
        } else {
          anchorX = e.ex - h.x - sx;
          anchorY = e.ey - sy;
        }
        reentry = Command::Ellipse;
        break;
      }
      case kBox:
      case kFilledBox:
        area_.SavedFill = state_.CurFill;
        area_.SavedDrawWidth = static_cast<int16_t>(surface.PenWidth());
        state_.CurFill = store.Head(o, Fill);
        reentry = Command::Box;
        anchorX = store.NodeX(o, 0) - sx;
        anchorY = store.NodeY(o, 0) - sy;
        break;
      case kString:
        state_.CurCommand = Command::String;
        if (openStringForEdit) openStringForEdit(o);
        break;
      default:
        break;
    }
  }
  Redraw();
  ToggleMarks();
  if (reentry == Command::None) return;
  // The rubber band starts from the anchor, the pick position being the
  // previous cursor.
  if (reenterFigure) reenterFigure(reentry, anchorX, anchorY, x, y);
}

void EditGestures::ReplaceEdited() {
  Store& store = program_.store;
  const int o = area_.PickObj;
  const int w = store.ObjCount;
  if (o >= 0 && o < store.ObjCount && !store.IsFull()) {
    const int16_t group = store.GroupOf(o);
    store.Head(o, KindCode) = static_cast<int16_t>(store.KindOf(w) + 100 * group);
    for (int slot = LastNode; slot <= Fill; ++slot) store.Head(o, slot) = store.Head(w, slot);
    const int last = store.Head(w, LastNode);
    for (int i = 0; i <= last && i <= store.MaxNode; ++i) {
      store.NodeX(o, i) = store.NodeX(w, i);
      store.NodeY(o, i) = store.NodeY(w, i);
    }
    store.Dirty = true;
    if (store.KindOf(o) == kArc) ReplaceArrowHeads(store, program_.settings.Arrows(), o);
  }
  const bool box = state_.CurCommand == Command::Box;
  Redraw();
  ToggleMarks();
  area_.Tracking = false;
  store.CurNode = 0;
  if (box) state_.CurFill = area_.SavedFill;
  state_.CurCommand = Command::Edit;
  view_.AreaChanged();
}

void EditGestures::StringEditEnded(bool replaced) {
  if (replaced) {
    Redraw();
    ToggleMarks();
    program_.store.Dirty = true;
  }
  // The panel's edit is over either way: back to choosing an object.
  if (state_.CurCommand == Command::String && area_.EditReplace) state_.CurCommand = Command::Edit;
  view_.AreaChanged();
}

void EditGestures::DropReentry() {
  if (area_.EditReplace && state_.CurCommand == Command::Box) state_.CurFill = area_.SavedFill;
}

// ------------------------------------------------------------------ nodes

NodePick EditGestures::PickAt(float x, float y, int level) const {
  const Store& store = program_.store;
  const NodePick p = preferred_;
  if (p.object >= 0 && p.object < store.ObjCount && p.node >= 0 &&
      p.node <= store.Head(p.object, level + 1)) {
    return p;
  }
  return PickByNode(store, x, y, level);
}

void EditGestures::NodeClick(float x, float y) {
  const NodePick pick = PickByNode(program_.store, x, y, 2);
  if (pick.object < 0) return;
  area_.PickObj = static_cast<int16_t>(pick.object);
  area_.PickNode = static_cast<int16_t>(pick.node);
  program_.store.CurNode = 1;
  ToggleMarks();
}

void EditGestures::NodeMove(float x, float y) {
  Store& store = program_.store;
  const int o = area_.PickObj;
  const int p = area_.PickNode;
  const int kind = store.KindOf(o);
  store.NodeX(o, p) = x + store.ScrollX;
  store.NodeY(o, p) = y + store.ScrollY;
  if (p == 0 && (kind == kPolygon || kind == kClosedCurve)) {
    const int last = store.Head(o, LastNode);
    store.NodeX(o, last) = store.NodeX(o, 0);
    store.NodeY(o, last) = store.NodeY(o, 0);
  }
  ReplaceArrowHeads(store, program_.settings.Arrows(), o);
  Redraw();
  ToggleMarks();
  store.Dirty = true;
  store.CurNode = 0;
}

void EditGestures::NodeCut(float x, float y) {
  Store& store = program_.store;
  const NodePick pick = PickByNode(store, x, y, 2);
  if (pick.object < 0) return;
  const int o = pick.object;
  const int p = pick.node;
  const int kind = store.KindOf(o);
  const int oldLast = store.Head(o, LastNode);
  if (oldLast == 1 || (kind == kPolygon && oldLast == 3)) return;

  for (int h = store.ObjCount - 1; h > o; --h) {
    if (store.KindOf(h) == kArrowHead && store.Head(h, Style) == o && store.Head(h, Fill) == p) {
      store.RemoveObject(h);
    }
  }
  for (int slot : {LastNode, LastPickNode, LastEditNode}) {
    store.Head(o, slot) = static_cast<int16_t>(store.Head(o, slot) - 1);
  }
  int last = oldLast - 1;
  if (p != oldLast) {
    for (int i = p; i < oldLast; ++i) {
      store.NodeX(o, i) = store.NodeX(o, i + 1);
      store.NodeY(o, i) = store.NodeY(o, i + 1);
    }
    if (kind == kPolygon || kind == kClosedCurve) {
      store.NodeX(o, last) = store.NodeX(o, 0);
      store.NodeY(o, last) = store.NodeY(o, 0);
    }
  }
  if ((kind == kCurve || kind == kClosedCurve) && last % 2 != 0) {
    MakeOddNodeCount(store, o, last);
  }
  for (int h = o + 1; h < store.ObjCount; ++h) {
    if (store.KindOf(h) == kArrowHead && store.Head(h, Style) == o && store.Head(h, Fill) != 0) {
      store.Head(h, Fill) = store.Head(o, LastNode);
    }
  }
  ReplaceArrowHeads(store, program_.settings.Arrows(), o);
  Redraw();
  ToggleMarks();
  store.Dirty = true;
}

// ------------------------------------------------------------------ number

void EditGestures::NumberInquiry(float x, float y) {
  const auto [first, second] = NearestTwoObjects(program_.store, x, y);
  status_.ShowNumberLabels("#" + std::to_string(first), "#" + std::to_string(second));
}

// ------------------------------------------------------------------ kill

void EditGestures::RemoveWithArrows(int o) {
  Store& store = program_.store;
  for (int h = store.ObjCount - 1; h > o; --h) {
    if (store.KindOf(h) == kArrowHead && store.Head(h, Style) == o) store.RemoveObject(h);
  }
  store.RemoveObject(o);
}

void EditGestures::KillClick(float x, float y) {
  Store& store = program_.store;
  const NodePick pick = PickByNode(store, x, y, 1);
  if (pick.object < 0) return;
  status_.BusyPointer(true);
  const int g = store.GroupOf(pick.object);
  int o = pick.object;
  while (o >= 0) {
    RemoveWithArrows(o);
    o = -1;
    if (g == 0) break;
    for (int k = 0; k < store.ObjCount; ++k) {
      if (store.GroupOf(k) == g) {
        o = k;
        break;
      }
    }
  }
  Redraw();
  ToggleMarks();
  area_.RegionDrag = false;
  status_.BusyPointer(false);
  AfterKill();
}

void EditGestures::KillSelection() {
  Store& store = program_.store;
  status_.BusyPointer(true);
  std::vector<int> entries;
  for (int k = 0; k <= area_.SelLast; ++k) entries.push_back(store.SelList(k));
  // Descending, so the indices still to be removed stay valid.
  std::sort(entries.begin(), entries.end(), std::greater<>());
  for (int e : entries) RemoveWithArrows(e);
  area_.SelLast = -1;
  Redraw();
  ToggleMarks();
  status_.BusyPointer(false);
  AfterKill();
}

void EditGestures::AfterKill() {
  if (program_.store.ObjCount != 0) return;
  cues_.WarningCue();
  Area().SetMode(DrawMode::Copy);
  if (endCommand) endCommand();
  status_.SetStatus("All Killed!");
}

}  // namespace vexo
