// SPDX-License-Identifier: MIT
#include "interaction/history.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "files/native_file.h"
#include "interaction/store_snapshot.h"
#include "model/kinds.h"
#include "model/store.h"

namespace vexo {
namespace {

using test::Snapshot;

void Put(Store& s, int o, int kind, std::vector<std::pair<float, float>> nodes, int group = 0) {
  const int n = static_cast<int>(nodes.size()) - 1;
  s.Head(o, KindCode) = static_cast<int16_t>(kind + 100 * group);
  s.Head(o, LastNode) = static_cast<int16_t>(n);
  // The pick and edit limits of the kind, so the objects are ones a file can hold.
  s.Head(o, LastPickNode) = static_cast<int16_t>(PickNodeFor(kind, n));
  s.Head(o, LastEditNode) = static_cast<int16_t>(EditNodeFor(kind, n));
  s.Head(o, Width) = 1;
  s.Head(o, Style) = 0;
  s.Head(o, Fill) = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    s.NodeX(o, static_cast<int>(i)) = nodes[i].first;
    s.NodeY(o, static_cast<int>(i)) = nodes[i].second;
  }
}

void Commit(Store& s, int kind, std::vector<std::pair<float, float>> nodes, int group = 0) {
  Put(s, s.ObjCount, kind, std::move(nodes), group);
  s.CommitObjects(1);
}

void ArrowOn(Store& s, int owner, int node) {
  const int o = s.ObjCount;
  Put(s, o, kArrowHead, {{1, 1}, {2, 2}, {3, 1}});
  s.Head(o, Style) = static_cast<int16_t>(owner);
  s.Head(o, Fill) = static_cast<int16_t>(node);
  s.CommitObjects(1);
}

// A figure with groups, arrow heads and a string, as the changes start from.
void Fixture(Store& s) {
  Commit(s, kZigzag, {{10, 10}, {40, 12}, {70, 30}});
  Commit(s, kPolygon, {{100, 100}, {140, 100}, {120, 130}, {100, 100}}, 1);
  Commit(s, kCurve, {{5, 200}, {30, 220}, {60, 200}});
  ArrowOn(s, 0, 0);
  Commit(s, kCircle, {{300, 300}, {320, 300}, {20, 0}}, 1);
  ArrowOn(s, 2, 2);
  Commit(s, kString, {{50, 50}, {'A', 0}, {0x42, 0x30}});
  Commit(s, kBox, {{400, 400}, {480, 460}});
  s.NextGroup = 2;
  s.ExtendBounds(5, 10);
  s.ExtendBounds(480, 460);
  s.Dirty = false;
}

void RemoveWithArrows(Store& s, int o) {
  for (int h = s.ObjCount - 1; h > o; --h) {
    if (s.KindOf(h) == kArrowHead && s.Head(h, Style) == o) s.RemoveObject(h);
  }
  s.RemoveObject(o);
}

std::string FileOfTwo() {
  Store s(40, 31);
  Commit(s, kBox, {{8, 8}, {16, 24}});
  Commit(s, kZigzag, {{1, 2}, {3, 4}});
  ArrowOn(s, 1, 1);
  s.BoxMinX = 1;
  s.BoxMaxX = 16;
  s.BoxMinY = 2;
  s.BoxMaxY = 24;
  return NativeFileText(s, 100);
}

struct Change {
  const char* name;
  std::function<void(Store&)> apply;
};

const std::vector<Change>& Changes() {
  static const std::vector<Change> changes = {
      {"FigureCommitted",
       [](Store& s) {
         Commit(s, kEllipse, {{200, 200}, {240, 200}, {40, 0.5f}});
       }},
      {"ArrowHeadAdded", [](Store& s) { ArrowOn(s, 2, 0); }},
      {"ArrowHeadRemoved", [](Store& s) { s.RemoveObject(3); }},
      {"CopiesPlaced",
       [](Store& s) {
         // A group of two copied: both land at the end, one commit.
         const int first = s.ObjCount;
         s.CopyObject(1, first);
         s.CopyObject(4, first + 1);
         for (int k = 0; k < 2; ++k) {
           for (int i = 0; i <= s.Head(first + k, LastNode); ++i) s.NodeX(first + k, i) += 12;
           s.Head(first + k, KindCode) = s.KindOf(first + k);
         }
         s.CommitObjects(2);
       }},
      {"MovePlaced",
       [](Store& s) {
         for (int o : {1, 4}) {
           for (int i = 0; i <= s.Head(o, LastNode); ++i) s.NodeY(o, i) -= 8;
         }
         s.Dirty = true;
       }},
      {"RotatedCopySet",
       [](Store& s) {
         Commit(s, kZigzag, {{10, 10}, {12, 40}, {30, 70}});
       }},
      {"MirrorCopySet",
       [](Store& s) {
         Commit(s, kCurve, {{5, 300}, {30, 280}, {60, 300}});
       }},
      {"EditReplaced",
       [](Store& s) {
         // The circle re-entered as another circle, keeping its group.
         Put(s, 4, kCircle, {{310, 310}, {340, 310}, {30, 0}}, 1);
         s.Dirty = true;
       }},
      {"NodeMoved",
       [](Store& s) {
         s.NodeX(0, 1) = 44;
         s.NodeY(0, 1) = -0.0f;  // the sign of zero must come back too
         s.Dirty = true;
       }},
      {"NodeCut",
       [](Store& s) {
         // The middle node of the zigzag out.
         s.NodeX(0, 1) = s.NodeX(0, 2);
         s.NodeY(0, 1) = s.NodeY(0, 2);
         for (int slot : {LastNode, LastPickNode, LastEditNode}) s.Head(0, slot) -= 1;
         s.Dirty = true;
       }},
      {"GroupingClick",
       [](Store& s) { s.Head(6, KindCode) = static_cast<int16_t>(kString + 200); }},
      {"GroupCancelled",
       [](Store& s) {
         s.Head(1, KindCode) = kPolygon;
         s.Head(4, KindCode) = kCircle;
       }},
      {"KillClickWithArrows", [](Store& s) { RemoveWithArrows(s, 0); }},
      {"KillRectangle",
       [](Store& s) {
         for (int o : {7, 6, 2}) RemoveWithArrows(s, o);
       }},
      {"Zap", [](Store& s) { s.Clear(); }},
      {"Load",
       [](Store& s) {
         std::istringstream in(FileOfTwo());
         ASSERT_EQ(ReadNativeFile(s, in, false).status, ReadResult::Whole);
       }},
      {"Append",
       [](Store& s) {
         std::istringstream in(FileOfTwo());
         ASSERT_EQ(ReadNativeFile(s, in, true).status, ReadResult::Whole);
         ASSERT_EQ(s.Head(s.ObjCount - 1, Style), s.ObjCount - 2);
       }},
  };
  return changes;
}

class EveryChange : public ::testing::TestWithParam<Change> {};

TEST_P(EveryChange, UndoRestoresTheStoreAndRedoReplaysIt) {
  Store s(40, 31);
  Fixture(s);
  History h(s);
  const Snapshot before = Snapshot::Of(s);
  GetParam().apply(s);
  const Snapshot after = Snapshot::Of(s);
  ASSERT_FALSE(before == after) << "the change changed nothing";
  ASSERT_TRUE(h.Record());

  ASSERT_TRUE(h.Undo());
  EXPECT_TRUE(Snapshot::Of(s) == before);
  EXPECT_FALSE(s.Dirty);
  ASSERT_TRUE(h.Redo());
  EXPECT_TRUE(Snapshot::Of(s) == after);
  // A second round trip from the replayed state still lands on both.
  ASSERT_TRUE(h.Undo());
  EXPECT_TRUE(Snapshot::Of(s) == before);
  ASSERT_TRUE(h.Redo());
  EXPECT_TRUE(Snapshot::Of(s) == after);
  EXPECT_FALSE(h.Redo());
}

INSTANTIATE_TEST_SUITE_P(History, EveryChange, ::testing::ValuesIn(Changes()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(History, AChainOfEveryChangeUndoesBackToTheStartAndRedoesToTheEnd) {
  Store s(60, 31);
  Fixture(s);
  History h(s);
  std::vector<Snapshot> states{Snapshot::Of(s)};
  for (const Change& c : Changes()) {
    if (std::string(c.name) == "Zap") continue;  // later ones need objects
    c.apply(s);
    if (h.Record()) states.push_back(Snapshot::Of(s));
  }
  ASSERT_GT(states.size(), 10u);
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(h.Undo());
    ASSERT_TRUE(Snapshot::Of(s) == states[i - 1]) << "after undoing step " << i;
  }
  EXPECT_FALSE(h.Undo());
  for (std::size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(h.Redo());
    ASSERT_TRUE(Snapshot::Of(s) == states[i]) << "after redoing step " << i;
  }
}

TEST(History, NothingChangedMakesNoStep) {
  Store s(40, 31);
  Fixture(s);
  History h(s);
  // Measuring widens the extents, scrolling moves the view: neither is a step.
  s.ExtendBounds(900, 900);
  s.ScrollY = 200;
  // A slot beyond the figure is a working copy, not part of it.
  Put(s, s.ObjCount, kBox, {{1, 1}, {2, 2}});
  EXPECT_FALSE(h.Record());
  EXPECT_FALSE(h.Undo());
  EXPECT_EQ(s.ScrollY, 200);
}

TEST(History, ANewChangeAfterAnUndoDropsTheRedoSteps) {
  Store s(40, 31);
  History h(s);
  Commit(s, kBox, {{1, 1}, {5, 5}});
  h.Record();
  Commit(s, kBox, {{2, 2}, {6, 6}});
  h.Record();
  ASSERT_TRUE(h.Undo());
  Commit(s, kCircle, {{9, 9}, {12, 9}, {3, 0}});
  ASSERT_TRUE(h.Record());
  EXPECT_FALSE(h.CanRedo());
  EXPECT_FALSE(h.Redo());
  EXPECT_EQ(s.ObjCount, 2);
  EXPECT_EQ(s.KindOf(1), kCircle);
  EXPECT_EQ(h.StepCount(), 2u);
}

TEST(History, AChangeNotYetRecordedIsWhatUndoTakesBack) {
  Store s(40, 31);
  History h(s);
  Commit(s, kBox, {{1, 1}, {5, 5}});
  h.Record();
  Commit(s, kBox, {{2, 2}, {6, 6}});  // no boundary marked
  ASSERT_TRUE(h.Undo());
  EXPECT_EQ(s.ObjCount, 1);
  ASSERT_TRUE(h.Undo());
  EXPECT_EQ(s.ObjCount, 0);
}

TEST(History, TheOldestStepsGoFirstWhenTheBudgetIsSpent) {
  Store s(40, 31);
  History h(s, 16384);
  for (int k = 0; k < 40; ++k) {
    if (s.ObjCount > 20) s.RemoveObject(0);
    Commit(s, kZigzag, {{float(k), 0}, {float(k), 10}, {5, 5}, {6, 6}});
    ASSERT_TRUE(h.Record());
    ASSERT_LE(h.Bytes(), h.Budget());
  }
  const std::size_t kept = h.StepCount();
  ASSERT_GT(kept, 1u);
  ASSERT_LT(kept, 40u);
  std::vector<Snapshot> expected;
  for (std::size_t k = 0; k < kept; ++k) {
    ASSERT_TRUE(h.Undo());
    expected.push_back(Snapshot::Of(s));
  }
  // Past the bound there is nothing more, and the figure is the one of the
  // oldest step kept, not something torn.
  EXPECT_FALSE(h.Undo());
  EXPECT_TRUE(Snapshot::Of(s) == expected.back());
  for (std::size_t k = 0; k < kept; ++k) ASSERT_TRUE(h.Redo());
  EXPECT_EQ(s.ObjCount, 21);
  EXPECT_EQ(s.NodeX(20, 0), 39);
}

TEST(History, TheDefaultBudgetHoldsAThousandStepsOfAFullDefaultStore) {
  Store s(255, 31);
  History h(s);
  // Each step rewrites a whole object of 32 nodes: a large ordinary step.
  for (int k = 0; k < 1000; ++k) {
    const int o = k % 250;
    if (o == s.ObjCount) {
      Commit(s, kZigzag, std::vector<std::pair<float, float>>(32, {float(k), 1}));
    } else {
      for (int i = 0; i < 32; ++i) s.NodeX(o, i) = float(k + i);
    }
    ASSERT_TRUE(h.Record());
  }
  EXPECT_EQ(h.StepCount(), 1000u);
}

TEST(History, DirtyFollowsTheHistory) {
  Store s(40, 31);
  Fixture(s);
  History h(s);  // as loaded: clean
  s.NodeX(0, 0) = 11;
  s.Dirty = true;
  h.Record();
  ASSERT_TRUE(h.Undo());
  EXPECT_FALSE(s.Dirty) << "back at the loaded figure";
  ASSERT_TRUE(h.Redo());
  EXPECT_TRUE(s.Dirty);

  h.MarkClean();  // saved here
  s.Dirty = false;
  ASSERT_TRUE(h.Undo());
  EXPECT_TRUE(s.Dirty) << "the saved file holds the newer figure";
  ASSERT_TRUE(h.Redo());
  EXPECT_FALSE(s.Dirty);

  // Groups are not in the file: a grouping step leaves the file's figure.
  s.Head(0, KindCode) = static_cast<int16_t>(kZigzag + 300);
  h.Record();
  ASSERT_TRUE(h.Undo());
  EXPECT_FALSE(s.Dirty);
  ASSERT_TRUE(h.Redo());
  EXPECT_FALSE(s.Dirty);

  // Once the saved state can no longer be reached, nothing is clean.
  ASSERT_TRUE(h.Undo());
  ASSERT_TRUE(h.Undo());
  s.NodeY(0, 0) = 99;
  h.Record();
  ASSERT_TRUE(h.Undo());
  EXPECT_TRUE(s.Dirty);

  h.ForgetClean();
  ASSERT_TRUE(h.Redo());
  ASSERT_TRUE(h.Undo());
  EXPECT_TRUE(s.Dirty);
}

// A step that changes a group number and something the file holds besides
// is no grouping step: undoing it from the saved state leaves the file behind.
// LastNode, two other header slots and a node are each tried beside the group.
TEST(History, AGroupChangeWithAnotherChangeMakesTheDrawingUnsaved) {
  const std::vector<std::pair<const char*, std::function<void(Store&)>>> others = {
      {"LastNode", [](Store& s) { s.Head(6, LastNode) = 1; }},  // the last character cut
      {"Style", [](Store& s) { s.Head(6, Style) = 2; }},
      {"Width", [](Store& s) { s.Head(6, Width) = 12; }},
      {"node", [](Store& s) { s.NodeX(6, 0) = 51; }},
  };
  for (const auto& [name, other] : others) {
    Store s(40, 31);
    Fixture(s);
    History h(s);
    h.MarkClean();
    s.Head(6, KindCode) = static_cast<int16_t>(kString + 200);
    other(s);
    s.Dirty = true;
    ASSERT_TRUE(h.Record()) << name;
    h.MarkClean();
    s.Dirty = false;
    ASSERT_TRUE(h.Undo()) << name;
    EXPECT_TRUE(s.Dirty) << name << " changed with the group";
    ASSERT_TRUE(h.Redo()) << name;
    EXPECT_FALSE(s.Dirty) << name;
  }
}

TEST(History, ADifferentlySizedStoreStartsAFreshHistory) {
  Store s(40, 31);
  History h(s);
  Commit(s, kBox, {{1, 1}, {5, 5}});
  h.Record();
  s.Allocate(80, 15);
  Commit(s, kBox, {{1, 1}, {5, 5}});
  EXPECT_FALSE(h.Record());
  EXPECT_FALSE(h.Undo());
  EXPECT_EQ(s.ObjCount, 1);
}

TEST(History, ZapOfALargeDrawingIsOneStep) {
  Store s(20000, 31);
  for (int o = 0; o < 20000; ++o) {
    Put(s, o, 1 + o % 10, {{float(o), 1}, {2, float(o)}, {3, 3}});
  }
  s.CommitObjects(20000);
  History h(s);
  const Snapshot before = Snapshot::Of(s);
  s.Clear();
  ASSERT_TRUE(h.Record());
  EXPECT_EQ(h.StepCount(), 1u);
  ASSERT_TRUE(h.Undo());
  EXPECT_TRUE(Snapshot::Of(s) == before);
  // Killing the first object moves the others, but they are not copied twice.
  s.RemoveObject(0);
  ASSERT_TRUE(h.Record());
  EXPECT_EQ(h.StepCount(), 1u) << "the Zap, undone, gave way to the kill";
  EXPECT_LT(h.Bytes(), 1024u);
  ASSERT_TRUE(h.Undo());
  EXPECT_TRUE(Snapshot::Of(s) == before);
}

}  // namespace
}  // namespace vexo
