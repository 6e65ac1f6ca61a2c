// SPDX-License-Identifier: MIT
#include "model/store.h"

#include <gtest/gtest.h>

#include <utility>

#include "common/store_builder.h"

namespace vexo {
namespace {

using testing::AddLine;
using testing::AddObject;

struct RecordingObserver : StoreObserver {
  int nearlyFull = 0;
  int countChanged = 0;
  int redraws = 0;
  void NearlyFull() override { ++nearlyFull; }
  void CountChanged() override { ++countChanged; }
  void RedrawNeeded() override { ++redraws; }
};

TEST(StoreCommit, NearlyFullFromTheTwoHundredFiftiethObject) {
  Store store(255, 31);
  RecordingObserver obs;
  store.observer = &obs;
  store.ObjCount = 248;

  store.CommitObjects(1);
  EXPECT_EQ(store.ObjCount, 249);
  EXPECT_EQ(obs.nearlyFull, 0);
  EXPECT_FALSE(store.MemoryFull);
  EXPECT_TRUE(store.Dirty);

  store.CommitObjects(1);
  EXPECT_EQ(store.ObjCount, 250);
  EXPECT_EQ(obs.nearlyFull, 1);
  EXPECT_TRUE(store.MemoryFull);
  EXPECT_EQ(obs.countChanged, 2);

  // Every further commit warns again.
  store.CommitObjects(3);
  EXPECT_EQ(store.ObjCount, 253);
  EXPECT_EQ(obs.nearlyFull, 2);
}

TEST(StoreCommit, SeveralObjectsAtOnceAreTestedByTheirNewCount) {
  Store store(255, 31);
  store.ObjCount = 248;
  store.CommitObjects(2);
  EXPECT_TRUE(store.MemoryFull);
  EXPECT_EQ(store.ObjCount, 250);
}

// The largest table has one slot more than the 16-bit count can number: the
// count stops at 32767 and the store is full there, instead of wrapping.
TEST(StoreCommit, NeverCountsBeyondTheTable) {
  struct Case {
    int maxObject;
    int16_t lastFree;  // the count with one slot left
  };
  for (const Case c : {Case{4, 4}, Case{32767, 32766}}) {
    Store store(c.maxObject, 4);
    store.ObjCount = c.lastFree;
    EXPECT_FALSE(store.IsFull()) << c.maxObject;
    store.CommitObjects(1);
    EXPECT_EQ(store.ObjCount, c.lastFree + 1) << c.maxObject;
    EXPECT_TRUE(store.IsFull()) << c.maxObject;
    store.CommitObjects(3);
    EXPECT_EQ(store.ObjCount, c.lastFree + 1) << c.maxObject;
  }
}

TEST(StoreKindOf, SplitsKindAndGroup) {
  struct Case {
    int code;
    int kind;
    int group;
  };
  const Case cases[] = {
      {1, 1, 0}, {11, 11, 0}, {306, 6, 3}, {100 * 327 + 11, 11, 327}, {210, 10, 2}};
  Store store(4, 4);
  for (const Case& c : cases) {
    store.Head(0, KindCode) = static_cast<int16_t>(c.code);
    EXPECT_EQ(store.KindOf(0), c.kind) << c.code;
    EXPECT_EQ(store.GroupOf(0), c.group) << c.code;
  }
}

// Every out-of-table access: a node one past the row (which would land on the
// next object's node 0), a negative node, an object past MaxObject, a slot
// past the header, a selection entry past the table.
void WriteOutOfRange(Store& store) {
  store.NodeX(0, 4) = 99;
  store.NodeY(0, -1) = 99;
  store.Head(5, KindCode) = 99;
  store.Head(0, 7) = 99;
  store.SelList(5) = 99;
}

TEST(StoreAccess, OutOfRangeIndicesNeverReachTheTable) {
  if (Store::kIndexAsserts) GTEST_SKIP() << "this build stops on a wrong index (see below)";
  Store store(4, 3);
  store.NodeX(1, 0) = 7;
  store.Head(0, KindCode) = 1;
  WriteOutOfRange(store);
  EXPECT_EQ(store.NodeX(1, 0), 7);
  EXPECT_EQ(store.Head(0, KindCode), 1);
  EXPECT_EQ(store.Head(1, 0), 0);
  const Store& view = store;
  EXPECT_EQ(view.NodeX(0, 4), 0);
  EXPECT_EQ(view.Head(5, KindCode), 0);

  Store empty;
  EXPECT_TRUE(empty.IsFull());
  empty.Head(0, KindCode) = 3;
  EXPECT_EQ(empty.KindOf(0), 0);
}

TEST(StoreAccessDeathTest, AWrongIndexStopsADebugBuild) {
  if (!Store::kIndexAsserts) GTEST_SKIP() << "a release build keeps the scratch-cell guard";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* what;
    void (*access)(Store&);
  };
  const Case cases[] = {
      {"node past the row", [](Store& s) { s.NodeX(0, 4) = 1; }},
      {"negative node", [](Store& s) { s.NodeY(0, -1) = 1; }},
      {"object past the table", [](Store& s) { s.Head(5, KindCode) = 1; }},
      {"slot past the header", [](Store& s) { s.Head(0, 7) = 1; }},
      {"selection past the table", [](Store& s) { s.SelList(5) = 1; }},
      {"read through a const store", [](Store& s) { (void)std::as_const(s).NodeX(-1, 0); }},
      {"unallocated store", [](Store&) { Store().Head(0, KindCode) = 1; }},
  };
  for (const Case& c : cases) {
    Store store(4, 3);
    EXPECT_DEATH(c.access(store), "store index outside the table") << c.what;
  }
  Store store(4, 3);
  store.NodeX(4, 3) = 1;  // the last cell is inside
  EXPECT_EQ(store.NodeX(4, 3), 1);
}

class StoreRemove : public ::testing::Test {
 protected:
  // Ten objects: 8 is an arrow head owned by 2, 9 one owned by 7; the others
  // are zigzags whose node 0 X tells which one they were.
  void SetUp() override {
    for (int o = 0; o < 10; ++o) {
      if (o == 8 || o == 9) {
        AddObject(store, kArrowHead, {{float(o), 1}, {float(o), 2}, {float(o), 3}}, -1, -2, 1,
                  o == 8 ? 2 : 7, o == 8 ? 0 : 1);
      } else {
        AddLine(store, kZigzag, {{float(o), 0}, {float(o), 5}});
      }
    }
    store.observer = &obs;
  }
  Store store{255, 31};
  RecordingObserver obs;
};

TEST_F(StoreRemove, ClosesTheGapAndRenumbersLaterOwners) {
  store.RemoveObject(4);
  ASSERT_EQ(store.ObjCount, 9);
  for (int o = 0; o < 7; ++o) EXPECT_EQ(store.NodeX(o, 0), o < 4 ? o : o + 1) << o;
  EXPECT_EQ(store.KindOf(7), kArrowHead);
  EXPECT_EQ(store.Head(7, Style), 2);
  EXPECT_EQ(store.Head(7, Fill), 0);
  EXPECT_EQ(store.NodeY(7, 2), 3);
  EXPECT_EQ(store.KindOf(8), kArrowHead);
  EXPECT_EQ(store.Head(8, Style), 6);
  EXPECT_EQ(store.Head(8, Fill), 1);
  EXPECT_EQ(store.NodeX(8, 0), 9);
  EXPECT_TRUE(store.Dirty);
  EXPECT_EQ(obs.countChanged, 1);
  EXPECT_EQ(obs.redraws, 1);
}

TEST_F(StoreRemove, LastObjectOnlyShortensTheFigure) {
  store.RemoveObject(9);
  EXPECT_EQ(store.ObjCount, 9);
  EXPECT_EQ(store.Head(8, Style), 2);
  EXPECT_EQ(store.NodeX(8, 0), 8);
}

TEST_F(StoreRemove, IndexOutsideTheFigureIsIgnored) {
  store.RemoveObject(10);
  store.RemoveObject(-1);
  EXPECT_EQ(store.ObjCount, 10);
  EXPECT_FALSE(store.Dirty);
  EXPECT_EQ(obs.redraws, 0);
}

TEST(StoreExtents, ResetThenExtendCoversExactlyThePoints) {
  Store store(4, 4);
  store.ResetExtents(19200, 14400);
  EXPECT_EQ(store.BoxMinX, 38400);
  EXPECT_EQ(store.BoxMinY, 28800);
  EXPECT_EQ(store.BoxMaxX, 0);
  EXPECT_EQ(store.BoxMaxY, 0);
  store.ExtendBounds(10, 50);
  store.ExtendBounds(30, 20);
  EXPECT_EQ(store.BoxMinX, 10);
  EXPECT_EQ(store.BoxMaxX, 30);
  EXPECT_EQ(store.BoxMinY, 20);
  EXPECT_EQ(store.BoxMaxY, 50);
}

TEST(StoreLifecycle, ClearKeepsTheGroupCounterResetDoesNot) {
  Store store(8, 4);
  AddLine(store, kZigzag, {{0, 0}, {1, 1}});
  store.CurNode = 3;
  store.Dirty = true;
  store.MemoryFull = true;
  store.NextGroup = 9;
  store.Clear();
  EXPECT_EQ(store.ObjCount, 0);
  EXPECT_EQ(store.CurNode, 0);
  EXPECT_FALSE(store.Dirty);
  EXPECT_FALSE(store.MemoryFull);
  EXPECT_EQ(store.NextGroup, 9);
  store.ScrollY = 200;
  store.Reset();
  EXPECT_EQ(store.NextGroup, 1);
  EXPECT_EQ(store.ScrollY, 0);
}

TEST(StoreCopy, CopiesHeaderAndNodesUpToLastNode) {
  Store store(4, 4);
  AddObject(store, 203, {{1, 2}, {3, 4}, {5, 6}}, 2, 2, 1, 2, 0);
  store.NodeX(1, 3) = 42;
  store.CopyObject(0, 1);
  for (int s = 0; s < 7; ++s) EXPECT_EQ(store.Head(1, s), store.Head(0, s)) << s;
  EXPECT_EQ(store.NodeX(1, 2), 5);
  EXPECT_EQ(store.NodeY(1, 2), 6);
  EXPECT_EQ(store.NodeX(1, 3), 42);
}

class StoreGroups : public ::testing::Test {
 protected:
  // One zigzag per group number in groups.
  void Carry(std::initializer_list<int> groups) {
    for (int g : groups) AddLine(store, 100 * g + kZigzag, {{0, 0}, {1, 1}});
  }
  Store store{400, 4};
};

TEST_F(StoreGroups, HandsOutConsecutiveNumbers) {
  EXPECT_EQ(store.PeekGroupNumber(), 1);
  EXPECT_EQ(store.TakeGroupNumber(), 1);
  EXPECT_EQ(store.TakeGroupNumber(), 2);
  EXPECT_EQ(store.NextGroup, 3);
}

TEST_F(StoreGroups, PastTheLastNumberReusesTheSmallestFreeOne) {
  Carry({1, 2, 4, 327});
  store.NextGroup = 326;
  EXPECT_EQ(store.TakeGroupNumber(), 326);
  // 327 is carried and 328 would overflow KindCode.
  EXPECT_EQ(store.NextGroup, 3);
  Carry({326});
  EXPECT_EQ(store.TakeGroupNumber(), 3);
  Carry({3});
  // 4 is still carried: skip to the smallest free number rather than merge.
  EXPECT_EQ(store.NextGroup, 5);
}

TEST_F(StoreGroups, AGroupCounterBeyondTheRangeIsBroughtBack) {
  Carry({1});
  store.NextGroup = 328;
  EXPECT_EQ(store.PeekGroupNumber(), 2);
  EXPECT_EQ(store.TakeGroupNumber(), 2);
  EXPECT_EQ(store.NextGroup, 3);
}

TEST_F(StoreGroups, RefusedWhenEveryNumberIsCarried) {
  for (int g = 1; g <= Store::kMaxGroup; ++g) AddLine(store, 100 * g + kCurve, {{0, 0}});
  store.NextGroup = 100;
  EXPECT_EQ(store.PeekGroupNumber(), -1);
  EXPECT_EQ(store.TakeGroupNumber(), -1);
  EXPECT_EQ(store.NextGroup, 100);

  // Ungrouping one object frees its number.
  store.Head(40, KindCode) = kCurve;
  EXPECT_EQ(store.TakeGroupNumber(), 41);
  EXPECT_EQ(store.NextGroup, 41);
}

TEST_F(StoreGroups, TheLastFreeNumberStaysNextUntilUsed) {
  for (int g = 2; g <= Store::kMaxGroup; ++g) AddLine(store, 100 * g + kZigzag, {{0, 0}});
  EXPECT_EQ(store.TakeGroupNumber(), 1);
  EXPECT_EQ(store.NextGroup, 1);
  // Not given to any object: handed out again.
  EXPECT_EQ(store.TakeGroupNumber(), 1);
  Carry({1});
  EXPECT_EQ(store.TakeGroupNumber(), -1);
}

}  // namespace
}  // namespace vexo
