// SPDX-License-Identifier: MIT
#include "model/store.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vexo {

namespace {
constexpr int kHeadSlots = 7;
}

void Store::Allocate(int maxObject, int maxNode) {
  MaxObject = static_cast<int16_t>(maxObject);
  MaxNode = static_cast<int16_t>(maxNode);
  const std::size_t objects = static_cast<std::size_t>(maxObject) + 1;
  const std::size_t nodes = static_cast<std::size_t>(maxNode) + 1;
  head_.assign(objects * kHeadSlots, 0);
  nodeX_.assign(objects * nodes, 0.0f);
  nodeY_.assign(objects * nodes, 0.0f);
  selList_.assign(objects, 0);
  Reset();
}

void Store::Reset() {
  ObjCount = 0;
  CurNode = 0;
  NextGroup = 1;
  MemoryFull = false;
  Dirty = false;
  ScrollX = ScrollY = 0;
}

void Store::Clear() {
  ObjCount = 0;
  CurNode = 0;
  Dirty = false;
  MemoryFull = false;
}

namespace {

// Position of a cell in its array; -1 outside the table.
std::ptrdiff_t HeadIndex(const Store& store, int o, int slot) {
  if (!store.InRange(o) || slot < 0 || slot >= kHeadSlots) return -1;
  return static_cast<std::ptrdiff_t>(o) * kHeadSlots + slot;
}

std::ptrdiff_t NodeIndex(const Store& store, int o, int i) {
  if (!store.InRange(o) || !store.NodeInRange(i)) return -1;
  return static_cast<std::ptrdiff_t>(o) * (store.MaxNode + 1) + i;
}

// A wrong index is a caller's fault: stop where checks are on.
void IndexFault(std::ptrdiff_t k) {
  if (Store::kIndexAsserts && k < 0) {
    std::fputs("vexo: store index outside the table\n", stderr);
    std::abort();
  }
}

// The cell at k, or the cleared scratch cell when k is outside the table.
template <class T>
T& CellOrScratch(std::vector<T>& cells, std::ptrdiff_t k, T& scratch) {
  IndexFault(k);
  if (k < 0) {
    scratch = T{};
    return scratch;
  }
  return cells[static_cast<std::size_t>(k)];
}

template <class T>
T CellOrZero(const std::vector<T>& cells, std::ptrdiff_t k) {
  IndexFault(k);
  return k < 0 ? T{} : cells[static_cast<std::size_t>(k)];
}

}  // namespace

int16_t& Store::Head(int o, int slot) {
  return CellOrScratch(head_, HeadIndex(*this, o, slot), scratchHead_);
}

int16_t Store::Head(int o, int slot) const { return CellOrZero(head_, HeadIndex(*this, o, slot)); }

float& Store::NodeX(int o, int i) {
  return CellOrScratch(nodeX_, NodeIndex(*this, o, i), scratchNode_);
}

float Store::NodeX(int o, int i) const { return CellOrZero(nodeX_, NodeIndex(*this, o, i)); }

float& Store::NodeY(int o, int i) {
  return CellOrScratch(nodeY_, NodeIndex(*this, o, i), scratchNode_);
}

float Store::NodeY(int o, int i) const { return CellOrZero(nodeY_, NodeIndex(*this, o, i)); }

int16_t& Store::SelList(int i) {
  return CellOrScratch(selList_, InRange(i) ? std::ptrdiff_t{i} : -1, scratchSel_);
}

int16_t Store::KindOf(int o) const {
  const int code = Head(o, KindCode);
  // Kind codes are never negative; floor division keeps the formula exact anyway.
  int group = code / 100;
  if (code % 100 < 0) --group;
  return static_cast<int16_t>(code - 100 * group);
}

int16_t Store::GroupOf(int o) const {
  return static_cast<int16_t>((Head(o, KindCode) - KindOf(o)) / 100);
}

bool Store::GroupInUse(int g) const {
  if (g < 1) return false;
  for (int o = 0; o < ObjCount; ++o) {
    if (GroupOf(o) == g) return true;
  }
  return false;
}

namespace {

// Smallest group number 1..kMaxGroup that no object carries, other than
// except; -1 when there is none.
int16_t SmallestFreeGroup(const Store& store, int except) {
  std::array<bool, Store::kMaxGroup + 1> used{};
  for (int o = 0; o < store.ObjCount; ++o) {
    const int g = store.GroupOf(o);
    if (g >= 1 && g <= Store::kMaxGroup) used[static_cast<std::size_t>(g)] = true;
  }
  for (int g = 1; g <= Store::kMaxGroup; ++g) {
    if (!used[static_cast<std::size_t>(g)] && g != except) return static_cast<int16_t>(g);
  }
  return -1;
}

}  // namespace

int16_t Store::PeekGroupNumber() const {
  if (NextGroup >= 1 && NextGroup <= kMaxGroup && !GroupInUse(NextGroup)) return NextGroup;
  return SmallestFreeGroup(*this, 0);
}

int16_t Store::TakeGroupNumber() {
  const int16_t g = PeekGroupNumber();
  if (g < 0) return -1;
  int next = g + 1;
  if (next > kMaxGroup || GroupInUse(next)) {
    next = SmallestFreeGroup(*this, g);
    // Nothing else free: g stays next, so it is found again if it goes unused.
    if (next < 0) next = g;
  }
  NextGroup = static_cast<int16_t>(next);
  return g;
}

void Store::CommitObjects(int n) {
  if (static_cast<double>(ObjCount) + n > 0.98 * static_cast<double>(MaxObject)) {
    MemoryFull = true;
    if (observer) observer->NearlyFull();
  }
  // Slots beyond the table cannot hold an object, so they are never counted;
  // nor beyond what the count holds.
  const int count = std::min({ObjCount + n, MaxObject + 1, int{INT16_MAX}});
  ObjCount = static_cast<int16_t>(std::max(count, 0));
  Dirty = true;
  if (observer) observer->CountChanged();
}

void Store::RemoveObject(int o) {
  if (o < 0 || o >= ObjCount) return;
  for (int k = o + 1; k < ObjCount; ++k) {
    CopyObject(k, k - 1);
    if (KindOf(k - 1) == kArrowHead && Head(k - 1, Style) > o) {
      Head(k - 1, Style) = static_cast<int16_t>(Head(k - 1, Style) - 1);
    }
  }
  ObjCount = static_cast<int16_t>(ObjCount - 1);
  Dirty = true;
  if (observer) {
    observer->CountChanged();
    observer->RedrawNeeded();
  }
}

void Store::CopyObject(int from, int to) {
  if (!InRange(from) || !InRange(to)) return;
  for (int s = 0; s < kHeadSlots; ++s) Head(to, s) = Head(from, s);
  const int last = Head(from, LastNode);
  for (int i = 0; i <= last && i <= MaxNode; ++i) {
    NodeX(to, i) = NodeX(from, i);
    NodeY(to, i) = NodeY(from, i);
  }
}

void Store::AppendRows(int count, Rows& rows) const {
  count = std::clamp(count, 0, MaxObject + 1);
  const std::size_t nodes = static_cast<std::size_t>(MaxNode) + 1;
  if (rows.maxNode != MaxNode || rows.count > count) {
    rows = Rows{};
    rows.maxNode = MaxNode;
  }
  const std::size_t from = static_cast<std::size_t>(rows.count);
  const std::size_t to = static_cast<std::size_t>(count);
  rows.head.insert(rows.head.end(), head_.begin() + from * kHeadSlots,
                   head_.begin() + to * kHeadSlots);
  rows.x.insert(rows.x.end(), nodeX_.begin() + from * nodes, nodeX_.begin() + to * nodes);
  rows.y.insert(rows.y.end(), nodeY_.begin() + from * nodes, nodeY_.begin() + to * nodes);
  rows.count = count;
}

bool Store::HoldsRows(const Rows& rows) const {
  if (rows.maxNode != MaxNode || rows.count > MaxObject + 1) return false;
  const std::size_t n = static_cast<std::size_t>(rows.count);
  if (n == 0) return true;
  const std::size_t nodes = static_cast<std::size_t>(MaxNode) + 1;
  // Bits, not values: a NaN node holds, and -0 against 0 may draw apart.
  return rows.head.size() == n * kHeadSlots && rows.x.size() == n * nodes &&
         std::memcmp(rows.head.data(), head_.data(), rows.head.size() * sizeof(int16_t)) == 0 &&
         std::memcmp(rows.x.data(), nodeX_.data(), rows.x.size() * sizeof(float)) == 0 &&
         std::memcmp(rows.y.data(), nodeY_.data(), rows.y.size() * sizeof(float)) == 0;
}

bool Store::HoldsRow(const Rows& rows, int k, int o, int skipSlot, int nodes) const {
  if (rows.maxNode != MaxNode || k < 0 || k >= rows.count || !InRange(o)) return false;
  const std::size_t row = static_cast<std::size_t>(MaxNode) + 1;
  const std::size_t n = static_cast<std::size_t>(std::clamp(nodes, 0, MaxNode + 1));
  const std::size_t from = static_cast<std::size_t>(k), at = static_cast<std::size_t>(o);
  for (int slot = 0; slot < kHeadSlots; ++slot) {
    if (slot != skipSlot && rows.head[from * kHeadSlots + static_cast<std::size_t>(slot)] !=
                                head_[at * kHeadSlots + static_cast<std::size_t>(slot)])
      return false;
  }
  return std::memcmp(&rows.x[from * row], &nodeX_[at * row], n * sizeof(float)) == 0 &&
         std::memcmp(&rows.y[from * row], &nodeY_[at * row], n * sizeof(float)) == 0;
}

void Store::ExtendBounds(float x, float y) {
  if (x < BoxMinX) BoxMinX = x;
  if (x > BoxMaxX) BoxMaxX = x;
  if (y < BoxMinY) BoxMinY = y;
  if (y > BoxMaxY) BoxMaxY = y;
}

void Store::ResetExtents(long screenWidthTwips, long screenHeightTwips) {
  BoxMaxX = 0;
  BoxMaxY = 0;
  BoxMinX = 2.0f * static_cast<float>(screenWidthTwips);
  BoxMinY = 2.0f * static_cast<float>(screenHeightTwips);
}

}  // namespace vexo
