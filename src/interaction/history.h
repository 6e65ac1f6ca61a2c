// SPDX-License-Identifier: MIT
// The undo history of the figure. A step keeps only the objects it touched,
// before and after, with the shared store state around it, so that undo puts
// the store back exactly and redo replays it.
//
// Steps are found, not announced: the history keeps a mirror of the figure as
// it stood at the last boundary, and Record compares the store with it. A
// change that no caller marked is therefore never lost or torn apart; at
// worst it joins the next step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "model/store.h"

namespace vexo {

// Objects copied out of a store, packed: headers and nodes 0..LastNode only.
class ObjectRun {
 public:
  void Append(const Store& store, int o);
  // Copies the k-th object into slot o of the store.
  void Put(Store& store, int k, int o) const;
  int Count() const { return static_cast<int>(start_.size()); }
  std::size_t Bytes() const;
  void ShrinkToFit();

 private:
  friend class FigureMirror;
  std::vector<int16_t> heads_;   // seven per object
  std::vector<uint32_t> start_;  // first pair of each object in nodes_
  std::vector<float> nodes_;     // x, y of each node
};

// The figure as it stood at the last boundary: a table of the store's shape.
class FigureMirror {
 public:
  void Reset(const Store& store);  // takes the figure of the store
  bool Fits(const Store& store) const;
  int Count() const { return count_; }
  // Object o of the store equals slot m of the mirror, bit for bit.
  bool Same(const Store& store, int o, int m) const;
  // Group parts aside, object o of the store equals slot m.
  bool SameBesidesGroup(const Store& store, int o, int m) const;
  void Take(const Store& store, int o, int m);  // slot m := object o of the store
  void AppendTo(ObjectRun& run, int m) const;
  void SetCount(int n) { count_ = n; }
  std::size_t Bytes() const;

 private:
  int16_t* Head(int m) { return &heads_[static_cast<std::size_t>(m) * 7]; }
  const int16_t* Head(int m) const { return &heads_[static_cast<std::size_t>(m) * 7]; }
  float* Nodes(int m) { return &nodes_[static_cast<std::size_t>(m) * stride_]; }
  const float* Nodes(int m) const { return &nodes_[static_cast<std::size_t>(m) * stride_]; }

  int maxObject_ = -1, maxNode_ = -1;
  std::size_t stride_ = 0;  // floats per slot: 2 (MaxNode+1)
  int count_ = 0;
  std::vector<int16_t> heads_;
  std::vector<float> nodes_;
};

// The part of the shared store state that belongs to the figure. The view
// offset, CurNode and the selection list belong to the window and stay.
struct FigureState {
  int16_t NextGroup = 1;
  bool MemoryFull = false;
  float BoxMinX = 0, BoxMaxX = 0, BoxMinY = 0, BoxMaxY = 0;

  static FigureState Of(const Store& store);
  void PutInto(Store& store) const;
};

class History {
 public:
  // Enough for far more than a thousand steps of a default store.
  static constexpr std::size_t kDefaultBudget = std::size_t{64} << 20;

  explicit History(Store& store, std::size_t budgetBytes = kDefaultBudget);

  // Forgets every step; the figure as it stands is the start, and clean.
  void Restart();

  // A boundary between user steps: when the figure differs from the last
  // boundary, that difference becomes one step (and the steps that could be
  // redone are dropped). Returns whether a step was made. Cheap when nothing
  // changed: one pass over the objects.
  bool Record();

  // Both record first, so a change made since the last boundary is what
  // undo takes back. They set Dirty from the history and return false when
  // there is nothing to undo or redo.
  bool Undo();
  bool Redo();
  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ < steps_.size(); }

  // The figure now is the one in a file: just saved, or loaded whole.
  void MarkClean();
  // The figure came from a file only in part: no state of the history is
  // the file any more.
  void ForgetClean();

  // Changes every time the figure enters a new state (a step, an undo, a
  // redo); for writers that keep a copy of the figure.
  uint64_t Revision() const { return revision_; }

  std::size_t StepCount() const { return steps_.size(); }
  std::size_t Position() const { return position_; }
  std::size_t Bytes() const { return bytes_; }
  std::size_t Budget() const { return budget_; }

 private:
  struct Step {
    int at = 0;  // first object that differs
    int oldCount = 0, newCount = 0;
    // Same count: the objects that differ, one by one. Otherwise the run
    // [at, count - tail) is replaced and the tail moves along.
    bool sparse = false;
    std::vector<int> indices;
    int tail = 0;
    ObjectRun before, after;
    FigureState stateBefore, stateAfter;
    bool groupsOnly = false;  // not what the file holds: Dirty stays as it was
    std::size_t Bytes() const;
  };

  // Puts the figure of one side of the step into the store and the mirror.
  void Apply(const Step& step, bool forward);
  void SetDirty();
  void Trim();

  Store& store_;
  std::size_t budget_;
  FigureMirror mirror_;
  FigureState mirrorState_;
  std::deque<Step> steps_;
  std::size_t position_ = 0;  // steps_[0..position_) are done
  std::size_t bytes_ = 0;
  // Position whose figure is the file; -1 when none is.
  long clean_ = 0;
  uint64_t revision_ = 0;
};

// The boundaries of one user action (a press, a release, a double click):
// a change made before it is a step of its own, and what the action changes
// is the next step.
class StepScope {
 public:
  explicit StepScope(History* history) : history_(history) {
    if (history_) history_->Record();
  }
  ~StepScope() {
    if (history_) history_->Record();
  }
  StepScope(const StepScope&) = delete;
  StepScope& operator=(const StepScope&) = delete;

 private:
  History* history_;
};

}  // namespace vexo
