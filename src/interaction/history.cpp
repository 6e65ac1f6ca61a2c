// SPDX-License-Identifier: MIT
#include "interaction/history.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace vexo {
namespace {

constexpr int kHeadSlots = 7;

// Nodes an object with this LastNode stores, kept inside the table.
int NodeCount(int lastNode, int maxNode) { return std::clamp(lastNode + 1, 0, maxNode + 1); }

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

int16_t KindPart(int code) {
  int group = code / 100;
  if (code % 100 < 0) --group;
  return static_cast<int16_t>(code - 100 * group);
}

int FigureCount(const Store& store) {
  return std::clamp(static_cast<int>(store.ObjCount), 0, store.MaxObject + 1);
}

}  // namespace

// ------------------------------------------------------------------ ObjectRun

void ObjectRun::Append(const Store& store, int o) {
  for (int s = 0; s < kHeadSlots; ++s) heads_.push_back(store.Head(o, s));
  start_.push_back(static_cast<uint32_t>(nodes_.size() / 2));
  const int n = NodeCount(store.Head(o, LastNode), store.MaxNode);
  for (int i = 0; i < n; ++i) {
    nodes_.push_back(store.NodeX(o, i));
    nodes_.push_back(store.NodeY(o, i));
  }
}

void ObjectRun::Put(Store& store, int k, int o) const {
  const std::size_t h = static_cast<std::size_t>(k) * kHeadSlots;
  for (int s = 0; s < kHeadSlots; ++s) store.Head(o, s) = heads_[h + static_cast<std::size_t>(s)];
  const std::size_t first = start_[static_cast<std::size_t>(k)];
  const std::size_t end = static_cast<std::size_t>(k) + 1 < start_.size()
                              ? start_[static_cast<std::size_t>(k) + 1]
                              : nodes_.size() / 2;
  for (std::size_t i = first; i < end; ++i) {
    const int node = static_cast<int>(i - first);
    store.NodeX(o, node) = nodes_[2 * i];
    store.NodeY(o, node) = nodes_[2 * i + 1];
  }
}

void ObjectRun::ShrinkToFit() {
  heads_.shrink_to_fit();
  start_.shrink_to_fit();
  nodes_.shrink_to_fit();
}

std::size_t ObjectRun::Bytes() const {
  return heads_.capacity() * sizeof(int16_t) + start_.capacity() * sizeof(uint32_t) +
         nodes_.capacity() * sizeof(float);
}

// ------------------------------------------------------------------ FigureMirror

void FigureMirror::Reset(const Store& store) {
  maxObject_ = store.MaxObject;
  maxNode_ = store.MaxNode;
  const std::size_t slots = static_cast<std::size_t>(std::max(maxObject_ + 1, 0));
  stride_ = 2 * static_cast<std::size_t>(std::max(maxNode_ + 1, 0));
  heads_.assign(slots * kHeadSlots, 0);
  nodes_.assign(slots * stride_, 0.0f);
  count_ = FigureCount(store);
  for (int o = 0; o < count_; ++o) Take(store, o, o);
}

bool FigureMirror::Fits(const Store& store) const {
  return store.MaxObject == maxObject_ && store.MaxNode == maxNode_;
}

bool FigureMirror::Same(const Store& store, int o, int m) const {
  const int16_t* head = Head(m);
  for (int s = 0; s < kHeadSlots; ++s) {
    if (store.Head(o, s) != head[s]) return false;
  }
  const float* nodes = Nodes(m);
  const int n = NodeCount(head[LastNode], maxNode_);
  for (int i = 0; i < n; ++i) {
    if (!SameBits(store.NodeX(o, i), nodes[2 * i]) ||
        !SameBits(store.NodeY(o, i), nodes[2 * i + 1])) {
      return false;
    }
  }
  return true;
}

bool FigureMirror::SameBesidesGroup(const Store& store, int o, int m) const {
  const int16_t* head = Head(m);
  if (store.KindOf(o) != KindPart(head[KindCode])) return false;
  for (int s = 1; s < kHeadSlots; ++s) {
    if (store.Head(o, s) != head[s]) return false;
  }
  const float* nodes = Nodes(m);
  const int n = NodeCount(head[LastNode], maxNode_);
  for (int i = 0; i < n; ++i) {
    if (!SameBits(store.NodeX(o, i), nodes[2 * i]) ||
        !SameBits(store.NodeY(o, i), nodes[2 * i + 1])) {
      return false;
    }
  }
  return true;
}

void FigureMirror::Take(const Store& store, int o, int m) {
  if (m < 0 || m > maxObject_) return;
  int16_t* head = Head(m);
  for (int s = 0; s < kHeadSlots; ++s) head[s] = store.Head(o, s);
  float* nodes = Nodes(m);
  const int n = NodeCount(head[LastNode], maxNode_);
  for (int i = 0; i < n; ++i) {
    nodes[2 * i] = store.NodeX(o, i);
    nodes[2 * i + 1] = store.NodeY(o, i);
  }
}

void FigureMirror::AppendTo(ObjectRun& run, int m) const {
  const int16_t* head = Head(m);
  run.heads_.insert(run.heads_.end(), head, head + kHeadSlots);
  run.start_.push_back(static_cast<uint32_t>(run.nodes_.size() / 2));
  const float* nodes = Nodes(m);
  const int n = NodeCount(head[LastNode], maxNode_);
  run.nodes_.insert(run.nodes_.end(), nodes, nodes + 2 * n);
}

std::size_t FigureMirror::Bytes() const {
  return heads_.capacity() * sizeof(int16_t) + nodes_.capacity() * sizeof(float);
}

// ------------------------------------------------------------------ FigureState

FigureState FigureState::Of(const Store& store) {
  FigureState s;
  s.NextGroup = store.NextGroup;
  s.MemoryFull = store.MemoryFull;
  s.BoxMinX = store.BoxMinX;
  s.BoxMaxX = store.BoxMaxX;
  s.BoxMinY = store.BoxMinY;
  s.BoxMaxY = store.BoxMaxY;
  return s;
}

void FigureState::PutInto(Store& store) const {
  store.NextGroup = NextGroup;
  store.MemoryFull = MemoryFull;
  store.BoxMinX = BoxMinX;
  store.BoxMaxX = BoxMaxX;
  store.BoxMinY = BoxMinY;
  store.BoxMaxY = BoxMaxY;
}

// ------------------------------------------------------------------ History

std::size_t History::Step::Bytes() const {
  return sizeof(Step) + indices.capacity() * sizeof(int) + before.Bytes() + after.Bytes();
}

History::History(Store& store, std::size_t budgetBytes) : store_(store), budget_(budgetBytes) {
  Restart();
}

void History::Restart() {
  steps_.clear();
  position_ = 0;
  bytes_ = 0;
  clean_ = 0;
  mirror_.Reset(store_);
  mirrorState_ = FigureState::Of(store_);
  ++revision_;
}

bool History::Record() {
  if (!store_.Allocated()) return false;
  if (!mirror_.Fits(store_)) {
    // A store sized anew holds a new figure: nothing before it can come back.
    Restart();
    return false;
  }
  const int oldCount = mirror_.Count();
  const int newCount = FigureCount(store_);
  const int common = std::min(oldCount, newCount);
  int at = 0;
  while (at < common && mirror_.Same(store_, at, at)) ++at;
  if (at == oldCount && at == newCount) {
    // Only the extents or the group counter moved: they join the next step.
    mirrorState_ = FigureState::Of(store_);
    return false;
  }
  int tail = 0;
  while (tail < common - at && mirror_.Same(store_, newCount - 1 - tail, oldCount - 1 - tail)) {
    ++tail;
  }

  Step step;
  step.at = at;
  step.oldCount = oldCount;
  step.newCount = newCount;
  if (oldCount == newCount) {
    // Objects changed in place (a move, a node, a group, an edit): keep just those.
    step.sparse = true;
    step.groupsOnly = true;
    for (int o = at; o < newCount - tail; ++o) {
      if (mirror_.Same(store_, o, o)) continue;
      step.indices.push_back(o);
      mirror_.AppendTo(step.before, o);
      step.after.Append(store_, o);
      if (!mirror_.SameBesidesGroup(store_, o, o)) step.groupsOnly = false;
    }
    for (int o : step.indices) mirror_.Take(store_, o, o);
  } else {
    step.tail = tail;
    for (int m = at; m < oldCount - tail; ++m) mirror_.AppendTo(step.before, m);
    for (int o = at; o < newCount - tail; ++o) step.after.Append(store_, o);
    for (int o = at; o < newCount; ++o) mirror_.Take(store_, o, o);
    mirror_.SetCount(newCount);
  }
  step.indices.shrink_to_fit();
  step.before.ShrinkToFit();
  step.after.ShrinkToFit();
  step.stateBefore = mirrorState_;
  step.stateAfter = FigureState::Of(store_);
  mirrorState_ = step.stateAfter;

  // A new change after an undo: what could be redone is gone.
  while (steps_.size() > position_) {
    bytes_ -= steps_.back().Bytes();
    steps_.pop_back();
  }
  if (clean_ > static_cast<long>(position_)) clean_ = -1;
  bytes_ += step.Bytes();
  steps_.push_back(std::move(step));
  ++position_;
  ++revision_;
  Trim();
  return true;
}

void History::Trim() {
  // The newest step always stays, however large, so the last change can be undone.
  while (bytes_ > budget_ && steps_.size() > 1 && position_ > 0) {
    bytes_ -= steps_.front().Bytes();
    steps_.pop_front();
    --position_;
    clean_ = clean_ > 0 ? clean_ - 1 : -1;
  }
}

void History::Apply(const Step& step, bool forward) {
  const ObjectRun& run = forward ? step.after : step.before;
  if (step.sparse) {
    for (std::size_t k = 0; k < step.indices.size(); ++k) {
      const int o = step.indices[k];
      run.Put(store_, static_cast<int>(k), o);
      mirror_.Take(store_, o, o);
    }
  } else {
    const int from = forward ? step.oldCount : step.newCount;
    const int to = forward ? step.newCount : step.oldCount;
    // The unchanged tail moves first, in the order that keeps it whole.
    if (to > from) {
      for (int k = step.tail - 1; k >= 0; --k) {
        store_.CopyObject(from - step.tail + k, to - step.tail + k);
      }
    } else {
      for (int k = 0; k < step.tail; ++k)
        store_.CopyObject(from - step.tail + k, to - step.tail + k);
    }
    for (int k = 0; k < run.Count(); ++k) run.Put(store_, k, step.at + k);
    store_.ObjCount = static_cast<int16_t>(to);
    for (int o = step.at; o < to; ++o) mirror_.Take(store_, o, o);
    mirror_.SetCount(to);
  }
  const FigureState& state = forward ? step.stateAfter : step.stateBefore;
  state.PutInto(store_);
  mirrorState_ = state;
}

bool History::Undo() {
  Record();
  if (position_ == 0) return false;
  Apply(steps_[position_ - 1], false);
  --position_;
  ++revision_;
  SetDirty();
  return true;
}

bool History::Redo() {
  Record();
  if (position_ >= steps_.size()) return false;
  Apply(steps_[position_], true);
  ++position_;
  ++revision_;
  SetDirty();
  return true;
}

void History::SetDirty() {
  // An empty figure has nothing to lose, as after a clear.
  if (store_.ObjCount == 0) {
    store_.Dirty = false;
    return;
  }
  if (clean_ < 0) {
    store_.Dirty = true;
    return;
  }
  const std::size_t clean = static_cast<std::size_t>(clean_);
  const std::size_t lo = std::min(position_, clean);
  const std::size_t hi = std::max(position_, clean);
  bool dirty = false;
  for (std::size_t i = lo; i < hi && !dirty; ++i) dirty = !steps_[i].groupsOnly;
  store_.Dirty = dirty;
}

void History::MarkClean() {
  Record();
  clean_ = static_cast<long>(position_);
}

void History::ForgetClean() {
  Record();
  clean_ = -1;
}

}  // namespace vexo
