// SPDX-License-Identifier: MIT
// The drawing store: one fixed table of objects, each a seven-slot header and
// a row of nodes. Capacities are set once from the settings and never change.
#pragma once

#include <cstdint>
#include <vector>

#include "model/pi.h"

namespace vexo {

enum Kind : int16_t {
  kZigzag = 1,
  kPolygon = 2,
  kCurve = 3,
  kClosedCurve = 4,
  kCircle = 5,
  kArc = 6,
  kEllipse = 7,
  kBox = 8,
  kFilledBox = 9,
  kString = 10,
  kArrowHead = 11,
};

// Header slots of ObjHead.
enum HeadSlot : int {
  KindCode = 0,
  LastNode = 1,
  LastPickNode = 2,
  LastEditNode = 3,
  Width = 4,
  Style = 5,
  Fill = 6,
};

// What the store needs the windows to do. The core never includes a window header.
class StoreObserver {
 public:
  virtual ~StoreObserver() = default;
  // A commit found the store nearly full: AlertCue, "Memory Full!" in the
  // message label and the alert panel (AlertCode 10).
  virtual void NearlyFull() {}
  // ObjCount or CurNode changed: refresh the object-count labels.
  virtual void CountChanged() {}
  // The picture is stale (an object was removed): RedrawAll.
  virtual void RedrawNeeded() {}
};

class Store {
 public:
#if !defined(NDEBUG) || defined(VEXO_INDEX_ASSERTS)
  static constexpr bool kIndexAsserts = true;
#else
  static constexpr bool kIndexAsserts = false;
#endif

  Store() = default;
  Store(int maxObject, int maxNode) { Allocate(maxObject, maxNode); }

  // Sizes the table; called once after the settings are read.
  void Allocate(int maxObject, int maxNode);
  bool Allocated() const { return !head_.empty(); }

  int16_t MaxObject = -1;
  int16_t MaxNode = -1;

  // Shared store state.
  int16_t ObjCount = 0;
  int16_t CurNode = 0;
  int16_t NextGroup = 1;
  bool MemoryFull = false;
  bool Dirty = false;
  float ScrollX = 0;
  float ScrollY = 0;
  float BoxMinX = 0, BoxMaxX = 0, BoxMinY = 0, BoxMaxY = 0;

  StoreObserver* observer = nullptr;

  // Checked access. In release builds an index outside the table reads and
  // writes a scratch cell instead, so no caller can ever write past the
  // arrays; debug and sanitizer builds stop there instead (kIndexAsserts),
  // so a wrong index is found rather than read as 0.
  int16_t& Head(int o, int slot);
  int16_t Head(int o, int slot) const;
  float& NodeX(int o, int i);
  float NodeX(int o, int i) const;
  float& NodeY(int o, int i);
  float NodeY(int o, int i) const;
  int16_t& SelList(int i);
  bool InRange(int o) const { return o >= 0 && o <= MaxObject; }
  bool NodeInRange(int i) const { return i >= 0 && i <= MaxNode; }

  // The header's last node, pick node or edit node (slot), never past the
  // row, so a loop over a damaged header stays inside the table.
  int LastInRow(int o, int slot = LastNode) const {
    const int last = Head(o, slot);
    return last < MaxNode ? last : MaxNode;
  }

  // Kind code 1..11 of object o, without its group part.
  int16_t KindOf(int o) const;
  int16_t GroupOf(int o) const;

  // True when no slot is left to build a new object in (ObjCount > MaxObject),
  // or the count cannot grow: with MaxObject 32767 the last slot goes unused.
  bool IsFull() const { return ObjCount > MaxObject || ObjCount == INT16_MAX; }

  // Largest group number that fits into KindCode with every kind.
  static constexpr int16_t kMaxGroup = 327;
  // True when an object of the figure carries group g.
  bool GroupInUse(int g) const;
  // The group number TakeGroupNumber would hand out now; -1 when all are taken.
  int16_t PeekGroupNumber() const;
  // Hands out the group number for the next group and advances NextGroup.
  // Call it before the first member gets the number. Past kMaxGroup (or onto
  // a number still carried) NextGroup becomes the smallest free number.
  // Returns -1, changing nothing, when every number 1..kMaxGroup is carried.
  int16_t TakeGroupNumber();

  // Counts n objects written at ObjCount..ObjCount+n-1 into the figure.
  void CommitObjects(int n);
  // Removes object o, closing the gap and renumbering arrow-head owners.
  void RemoveObject(int o);
  // Widens the accumulated extents to include (x, y).
  void ExtendBounds(float x, float y);
  // The reset done before saving: max to 0, min far beyond the page.
  void ResetExtents(long screenWidthTwips, long screenHeightTwips);
  // Copies header and nodes 0..LastNode of object from into slot to.
  void CopyObject(int from, int to);
  // The headers and nodes of objects 0..count-1 as they stood, bit for bit:
  // a kept picture of the drawing is good while they still hold.
  struct Rows {
    int16_t maxNode = -1;
    int count = 0;
    std::vector<int16_t> head;
    std::vector<float> x, y;
  };
  // Copies objects rows.count..count-1 after what rows holds (all of them
  // when the rows were taken of a table of another shape).
  void AppendRows(int count, Rows& rows) const;
  // True when objects 0..rows.count-1 hold what was copied, bit for bit.
  bool HoldsRows(const Rows& rows) const;
  // True when object o holds what copy k of rows holds in its header (slot
  // skipSlot aside, none when out of range) and its first nodes nodes.
  bool HoldsRow(const Rows& rows, int k, int o, int skipSlot, int nodes) const;
  // Empties the figure (the confirmed clear); NextGroup keeps its value.
  void Clear();
  // The state set at start-up.
  void Reset();

 private:
  std::vector<int16_t> head_;  // (MaxObject+1) x 7
  std::vector<float> nodeX_;   // (MaxObject+1) x (MaxNode+1)
  std::vector<float> nodeY_;
  std::vector<int16_t> selList_;
  int16_t scratchHead_ = 0;
  float scratchNode_ = 0;
  int16_t scratchSel_ = 0;
};

}  // namespace vexo
