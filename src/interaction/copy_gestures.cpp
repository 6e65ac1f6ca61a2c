// SPDX-License-Identifier: MIT
// Copy and Move: the objects picked or chosen by a rectangle float as working
// copies behind the pointer until a right click sets them; the clipboard's
// drawing floats the same way.
#include "interaction/edit_gestures.h"

#include <algorithm>
#include <vector>

#include "interaction/clipboard_text.h"
#include "interaction/cues.h"
#include "interaction/main_host.h"
#include "model/geometry.h"
#include "program/program.h"
#include "render/render.h"

namespace vexo {

// ------------------------------------------------------------------ copy and move

void EditGestures::PickForCopy(float x, float y) {
  Store& store = program_.store;
  const NodePick pick = PickByNode(store, x, y, 1);
  if (pick.object < 0) return;
  int last = 0;
  store.SelList(0) = static_cast<int16_t>(pick.object);
  const int g = store.GroupOf(pick.object);
  if (g != 0) {
    for (int o = 0; o < store.ObjCount; ++o) {
      // Arrow heads travel with their owners, never on their own.
      if (o == pick.object || store.GroupOf(o) != g || store.KindOf(o) == kArrowHead) continue;
      store.SelList(++last) = static_cast<int16_t>(o);
    }
  }
  area_.SelLast = static_cast<int16_t>(last);
  FloatSelection();
  FloatingCopies* f = Floating();
  if (f == nullptr) return;
  f->refNode = pick.node;
  f->grabX = store.NodeX(pick.object, pick.node) - store.ScrollX - x;
  f->grabY = store.NodeY(pick.object, pick.node) - store.ScrollY - y;
}

void EditGestures::FloatSelection() {
  Store& store = program_.store;
  FloatingCopies* f = Floating();
  if (f != nullptr) f->pasted = false;
  if (store.ObjCount + area_.SelLast > store.MaxObject) {
    area_.SelLast = static_cast<int16_t>(std::max(store.MaxObject - store.ObjCount, -1));
    cues_.WarningCue();
    status_.SetStatus("MEMORY FULL!");
    if (area_.SelLast < 0) return;
  }
  ToggleMarks();
  for (int k = 0; k <= area_.SelLast; ++k) store.CopyObject(store.SelList(k), store.ObjCount + k);
  if (f != nullptr) {
    f->refNode = -1;
    f->refX = area_.CursorX;
    f->refY = area_.CursorY;
    f->grabX = f->grabY = 0;
  }
  DrawCopies();
}

void EditGestures::MoveCopies(float dx, float dy) {
  Store& store = program_.store;
  float moveX = 0, moveY = 0;
  moveX += dx;
  moveY += dy;
  DrawCopies();
  for (int k = 0; k <= area_.SelLast; ++k) {
    const int w = store.ObjCount + k;
    const int kind = store.KindOf(w);
    int last = store.Head(w, LastPickNode);
    if (kind == kPolygon || kind == kClosedCurve) ++last;
    for (int i = 0; i <= last && i <= store.MaxNode; ++i) {
      store.NodeX(w, i) += moveX;
      store.NodeY(w, i) += moveY;
    }
  }
  DrawCopies();
  if (FloatingCopies* f = Floating()) {
    f->refX += moveX;
    f->refY += moveY;
  }
}

void EditGestures::GrabOffset(float& dx, float& dy) const {
  const FloatingCopies* f = Floating();
  dx = f != nullptr ? f->grabX : 0;
  dy = f != nullptr ? f->grabY : 0;
}

void EditGestures::MoveCopiesTo(float x, float y) {
  // Only Copy and Move float copies.
  const FloatingCopies* f = Floating();
  if (f == nullptr) return;
  Store& store = program_.store;
  const int w = store.ObjCount;
  const int refNode = f->refNode;
  const bool byNode = refNode >= 0 && store.NodeInRange(refNode);
  const float fromX = byNode ? store.NodeX(w, refNode) - store.ScrollX : f->refX;
  const float fromY = byNode ? store.NodeY(w, refNode) - store.ScrollY : f->refY;
  MoveCopies(x - fromX, y - fromY);
  if (!byNode) return;
  // The sums of the steps may miss the point by a rounding: the node is set
  // onto it, the trace drawn from the node as stored.
  DrawCopies();
  store.NodeX(w, refNode) = x + store.ScrollX;
  store.NodeY(w, refNode) = y + store.ScrollY;
  const int kind = store.KindOf(w);
  if (refNode == 0 && (kind == kPolygon || kind == kClosedCurve)) {
    const int last = store.LastInRow(w);
    store.NodeX(w, last) = store.NodeX(w, 0);
    store.NodeY(w, last) = store.NodeY(w, 0);
  }
  DrawCopies();
}

void EditGestures::PlaceCopies() {
  if (FloatingCopies* p = Floating(); p != nullptr && p->pasted) {
    PlacePasted(*p);
    return;
  }
  Store& store = program_.store;
  const ArrowShape s = program_.settings.Arrows();
  DrawCopies();
  const int first = store.ObjCount;
  if (state_.CurCommand != Command::Copy) {
    for (int k = 0; k <= area_.SelLast; ++k) store.CopyObject(first + k, store.SelList(k));
    for (int k = 0; k <= area_.SelLast; ++k) ReplaceArrowHeads(store, s, store.SelList(k));
    store.Dirty = true;
  } else {
    int extra = 0;
    int16_t group = -1;  // the new group, taken when the first grouped copy needs it
    const auto regroup = [&](int slot) {
      const int kind = store.KindOf(slot);
      if (store.GroupOf(slot) != 0) {
        if (group < 0) group = store.TakeGroupNumber();
        // Every group number carried already: the copy stays ungrouped.
        store.Head(slot, KindCode) = static_cast<int16_t>(group > 0 ? 100 * group + kind : kind);
      } else {
        store.Head(slot, KindCode) = static_cast<int16_t>(kind);
      }
    };
    for (int k = 0; k <= area_.SelLast && first + k <= store.MaxObject; ++k) {
      const int copy = first + k;
      regroup(copy);
      const int source = store.SelList(k);
      for (int h = 0; h < first; ++h) {
        if (store.KindOf(h) != kArrowHead || store.Head(h, Style) != source) continue;
        const int slot = first + area_.SelLast + extra + 1;
        if (slot >= store.MaxObject) continue;
        store.CopyObject(h, slot);
        regroup(slot);
        store.Head(slot, Style) = static_cast<int16_t>(copy);
        PlaceArrowHead(store, s, copy, store.Head(slot, Fill), slot);
        ++extra;
      }
    }
    store.CommitObjects(area_.SelLast + extra + 1);
  }
  area_.SelLast = -1;
  Redraw();
  ToggleMarks();
}

std::vector<int> EditGestures::FloatingSelection() const {
  std::vector<int> objects;
  for (int k = 0; k <= area_.SelLast; ++k) objects.push_back(program_.store.SelList(k));
  return objects;
}

void EditGestures::WithdrawCopies() {
  DrawCopies();
  area_.SelLast = -1;
  if (FloatingCopies* p = Floating()) p->pasted = false;
  ToggleMarks();
}

void EditGestures::FloatPasted(Store source) {
  // Paste starts Copy first, whose object keeps the drawing.
  FloatingCopies* p = Floating();
  if (p == nullptr) return;
  Store& store = program_.store;
  p->source = std::move(source);
  p->index.clear();
  for (int o = 0; o < p->source.ObjCount; ++o) {
    if (p->source.KindOf(o) != kArrowHead) p->index.push_back(o);
  }
  ToggleMarks();
  int k = 0;
  for (int o : p->index) CopyObjectAcross(p->source, o, store, store.ObjCount + k++);
  area_.SelLast = static_cast<int16_t>(k - 1);
  p->pasted = true;
  // As a rectangle's choice: the copies follow the pointer from where it is.
  p->refNode = -1;
  p->refX = area_.CursorX;
  p->refY = area_.CursorY;
  p->grabX = p->grabY = 0;
  DrawCopies();
}

void EditGestures::PlacePasted(FloatingCopies& p) {
  Store& store = program_.store;
  const ArrowShape s = program_.settings.Arrows();
  DrawCopies();
  const int first = store.ObjCount;
  const int count = area_.SelLast + 1;
  // Each pasted group becomes a new group of its own.
  std::vector<std::pair<int, int16_t>> groups;
  const auto regroup = [&](int slot) {
    const int kind = store.KindOf(slot);
    const int g = store.GroupOf(slot);
    int16_t to = 0;
    if (g != 0) {
      auto it = std::find_if(groups.begin(), groups.end(), [g](auto& p) { return p.first == g; });
      if (it == groups.end()) {
        groups.emplace_back(g, store.TakeGroupNumber());
        it = groups.end() - 1;
      }
      to = it->second;
    }
    store.Head(slot, KindCode) = static_cast<int16_t>(to > 0 ? 100 * to + kind : kind);
  };
  for (int k = 0; k < count; ++k) regroup(first + k);
  int extra = 0;
  for (int h = 0; h < p.source.ObjCount; ++h) {
    if (p.source.KindOf(h) != kArrowHead) continue;
    const auto owner =
        std::find(p.index.begin(), p.index.end(), static_cast<int>(p.source.Head(h, Style)));
    const int slot = first + count + extra;
    if (owner == p.index.end() || !store.InRange(slot)) continue;
    const int copy = first + static_cast<int>(owner - p.index.begin());
    CopyObjectAcross(p.source, h, store, slot);
    regroup(slot);
    store.Head(slot, Style) = static_cast<int16_t>(copy);
    PlaceArrowHead(store, s, copy, store.Head(slot, Fill), slot);
    ++extra;
  }
  store.CommitObjects(count + extra);
  area_.SelLast = -1;
  p.pasted = false;
  Redraw();
  ToggleMarks();
  status_.SetStatus("Copying");
}

}  // namespace vexo
