// SPDX-License-Identifier: MIT
// Undo and redo through the keys, over changes made by the real draw and
// edit gestures: each change undone gives back the store as it was, redone
// the store as it became; while something is half done the keys are refused.
#include <functional>
#include <sstream>

#include "edit_fixture.h"
#include "files/native_file.h"
#include "interaction/store_snapshot.h"

namespace vexo::test {
namespace {

constexpr int kCtrl = kCtrlBit;
constexpr int kCtrlShift = kCtrlBit + kShiftBit;

class UndoTest : public EditTest {
 public:
  // What the tables of steps below drive.
  using EditTest::Click;
  using EditTest::commands;
  using EditTest::Drag;
  using EditTest::host;
  using EditTest::Move;
  using EditTest::S;
  using EditTest::state;

 protected:
  void SetUp() override {
    EditTest::SetUp();
    Line(kZigzag, {{100, 100}, {140, 100}, {180, 140}});                     // 0
    Line(200 + kPolygon, {{300, 100}, {340, 100}, {320, 140}, {300, 100}});  // 1
    Circle(200 + kCircle, 200, 300, 20);                                     // 2
    Line(kCurve, {{100, 400}, {120, 380}, {140, 400}});                      // 3
    Arrow(0, 2);                                                             // 4
    Box(kBox, 400, 400, 460, 450, 0);                                        // 5
    S().NextGroup = 3;
    // Extents that already cover the page: drawing does not widen them, so
    // the snapshots compare them too.
    S().BoxMinX = S().BoxMinY = -10;
    S().BoxMaxX = S().BoxMaxY = 2000;
    S().Dirty = false;
    commands.UndoHistory().Restart();
  }

  std::string Key(int key, int shift) {
    commands.KeyCommand(key, shift);
    return host.status;
  }

 public:
  static std::string FileOfTwo() {
    Store s(40, 31);
    auto put = [&s](int kind, std::vector<std::pair<float, float>> nodes, int pick, int edit) {
      const int o = s.ObjCount;
      for (std::size_t i = 0; i < nodes.size(); ++i) {
        s.NodeX(o, static_cast<int>(i)) = nodes[i].first;
        s.NodeY(o, static_cast<int>(i)) = nodes[i].second;
      }
      s.Head(o, KindCode) = static_cast<int16_t>(kind);
      s.Head(o, LastNode) = static_cast<int16_t>(nodes.size() - 1);
      s.Head(o, LastPickNode) = static_cast<int16_t>(pick);
      s.Head(o, LastEditNode) = static_cast<int16_t>(edit);
      s.CommitObjects(1);
    };
    put(kBox, {{8, 8}, {16, 24}}, 1, -1);
    put(kZigzag, {{1, 2}, {3, 4}}, 1, 1);
    s.BoxMinX = 1, s.BoxMaxX = 16, s.BoxMinY = 2, s.BoxMaxY = 24;
    return NativeFileText(s, 100);
  }
};

struct UserChange {
  const char* name;
  std::function<void(UndoTest&)> make;
  // The drawing undone to is not the file last read or saved.
  bool undoneIsDirty = false;
};

// Each is one user step, made as the user makes it.
const UserChange kUserChanges[] = {
    {"ZigzagCommitted",
     [](UndoTest& u) {
       u.commands.DrawButton(CodeOf(Command::Zigzag) - 1);
       u.Click(kLeftButton, 500, 500);
       u.Move(540, 520);
       u.Click(kLeftButton, 540, 520);
       u.Move(560, 580);
       u.Click(kRightButton, 560, 580);
     }},
    {"ArrowHeadToggled",
     [](UndoTest& u) {
       u.commands.DrawButton(CodeOf(Command::Arrow) - 1);
       u.Click(kLeftButton, 100, 100);
     }},
    {"CopyOfAGroupPlaced",
     [](UndoTest& u) {
       u.commands.EditButton(0);
       u.Move(300, 100);
       u.Click(kLeftButton, 300, 100);
       u.Move(310, 110);
       u.Move(330, 130);
       u.Click(kRightButton, 330, 130);
     }},
    {"MoveWithItsArrowHeadPlaced",
     [](UndoTest& u) {
       u.commands.EditButton(1);
       u.Move(100, 100);
       u.Click(kLeftButton, 100, 100);
       u.Move(110, 100);
       u.Move(110, 140);
       u.Click(kRightButton, 110, 140);
     }},
    {"RotatedCopySet",
     [](UndoTest& u) {
       u.commands.EditButton(2);
       u.host.angleText = "4";
       u.Click(kLeftButton, 100, 100);
       u.Click(kRightButton, 600, 600);
     }},
    {"MirrorCopySet",
     [](UndoTest& u) {
       u.commands.EditButton(3);
       u.Click(kLeftButton, 340, 100);
     }},
    {"LineEditedInPlace",
     [](UndoTest& u) {
       u.state.CurWidth = 2;
       u.commands.EditButton(4);
       u.Click(kLeftButton, 180, 140);
     }},
    {"CircleReenteredAndReplaced",
     [](UndoTest& u) {
       u.commands.EditButton(4);
       u.Click(kLeftButton, 220, 300);
       u.Move(230, 320);
       u.Click(kRightButton, 230, 320);
     }},
    {"NodeMoved",
     [](UndoTest& u) {
       u.commands.EditButton(5);
       u.Click(kLeftButton, 140, 100);
       u.Move(150, 90);
       u.Click(kLeftButton, 150, 90);
     }},
    {"NodeCutWithAnArrowHeadBehind",
     [](UndoTest& u) {
       u.commands.EditButton(5);
       u.Click(kRightButton, 140, 100);
     }},
    {"GroupingClick",
     [](UndoTest& u) {
       u.commands.EditButton(7);
       u.Click(kLeftButton, 100, 400);
     }},
    {"GroupDissolved",
     [](UndoTest& u) {
       u.commands.EditButton(7);
       u.Click(kLeftButton, 300, 100);
     }},
    {"KillClickWithArrowHead",
     [](UndoTest& u) {
       u.commands.KillButton(0);
       u.Click(kLeftButton, 100, 100);
     }},
    {"KillRectangle",
     [](UndoTest& u) {
       u.commands.KillButton(0);
       u.Drag(90, 370, 150, 410);
     }},
    {"Zap",
     [](UndoTest& u) {
       u.commands.KillButton(1);
       u.commands.AlertAnswered(0, true);
     }},
    {"Load",
     [](UndoTest& u) {
       std::istringstream in(UndoTest::FileOfTwo());
       ASSERT_EQ(ReadNativeFile(u.S(), in, false).status, ReadResult::Whole);
       u.commands.DrawingRead(true, true);
     },
     true},
    {"Append",
     [](UndoTest& u) {
       std::istringstream in(UndoTest::FileOfTwo());
       ASSERT_EQ(ReadNativeFile(u.S(), in, true).status, ReadResult::Whole);
       u.S().Dirty = true;
       u.commands.DrawingRead(false, true);
     }},
};

class UserChangeTest : public UndoTest, public ::testing::WithParamInterface<UserChange> {};

TEST_P(UserChangeTest, CtrlZGivesBackTheStoreAndCtrlYReplaysIt) {
  const Snapshot before = Snapshot::Of(S());
  GetParam().make(*this);
  ASSERT_FALSE(HasFatalFailure());
  const Snapshot after = Snapshot::Of(S());
  ASSERT_FALSE(before == after) << "the change changed nothing";
  ASSERT_FALSE(commands.HoldsDrawing()) << "the change is not finished";
  const int warnings = Warnings();

  EXPECT_EQ(Key('Z', kCtrl), "Undone!");
  EXPECT_TRUE(Snapshot::Of(S()) == before);
  EXPECT_EQ(S().Dirty, GetParam().undoneIsDirty);
  EXPECT_EQ(Key('Y', kCtrl), "Redone!");
  EXPECT_TRUE(Snapshot::Of(S()) == after);
  EXPECT_EQ(Warnings(), warnings);

  EXPECT_EQ(Key('Z', kCtrlShift), "Nothing to Redo!");
  EXPECT_EQ(Warnings(), warnings + 1);
  EXPECT_EQ(Key('Z', kCtrl), "Undone!");
  EXPECT_EQ(Key('Z', kCtrl), "Nothing to Undo!");
  EXPECT_EQ(Warnings(), warnings + 2);
  EXPECT_TRUE(Snapshot::Of(S()) == before);
  EXPECT_EQ(Key('Z', kCtrlShift), "Redone!");
  EXPECT_TRUE(Snapshot::Of(S()) == after);
}

INSTANTIATE_TEST_SUITE_P(Undo, UserChangeTest, ::testing::ValuesIn(kUserChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoTest, ThreeFiguresUndoTwoRedoOne) {
  commands.DrawButton(CodeOf(Command::Box) - 1);
  for (int k = 0; k < 3; ++k) {
    const float x = 500 + 60 * static_cast<float>(k);
    Click(kLeftButton, x, 600);
    Move(x + 40, 640);
    Click(kRightButton, x + 40, 640);
  }
  ASSERT_EQ(S().ObjCount, 9);
  Key('Z', kCtrl);
  Key('Z', kCtrl);
  Key('Y', kCtrl);
  EXPECT_EQ(S().ObjCount, 8);
  EXPECT_EQ(S().NodeX(7, 0), 560);
  EXPECT_TRUE(S().Dirty);
  // The command is still there, ready for the next figure.
  EXPECT_EQ(state.CurCommand, Command::Box);
  Click(kLeftButton, 700, 700);
  Move(740, 740);
  Click(kRightButton, 740, 740);
  EXPECT_EQ(S().ObjCount, 9);
  EXPECT_EQ(Key('Y', kCtrl), "Nothing to Redo!");
}

struct HalfDone {
  const char* name;
  std::function<void(UndoTest&)> start;
};

const HalfDone kHalfDone[] = {
    {"ZigzagBeingEntered",
     [](UndoTest& u) {
       u.commands.DrawButton(CodeOf(Command::Zigzag) - 1);
       u.Click(kLeftButton, 500, 500);
       u.Move(520, 520);
     }},
    {"CopiesFloating",
     [](UndoTest& u) {
       u.commands.EditButton(0);
       u.Move(300, 100);
       u.Click(kLeftButton, 300, 100);
       u.Move(320, 120);
     }},
    {"CopyBeingRotated",
     [](UndoTest& u) {
       u.commands.EditButton(2);
       u.Click(kLeftButton, 100, 100);
     }},
    {"NodePicked",
     [](UndoTest& u) {
       u.commands.EditButton(5);
       u.Click(kLeftButton, 140, 100);
       u.Move(150, 95);
     }},
    {"CircleReenteredForEdit",
     [](UndoTest& u) {
       u.commands.EditButton(4);
       u.Click(kLeftButton, 220, 300);
     }},
};

class HalfDoneTest : public UndoTest, public ::testing::WithParamInterface<HalfDone> {};

TEST_P(HalfDoneTest, UndoAndRedoAreRefusedAndChangeNothing) {
  // Something to undo and something to redo.
  S().NodeX(5, 0) = 410;
  commands.UndoHistory().Record();
  S().NodeX(5, 0) = 420;
  commands.UndoHistory().Record();
  Key('Z', kCtrl);
  ASSERT_TRUE(commands.UndoHistory().CanUndo());
  ASSERT_TRUE(commands.UndoHistory().CanRedo());

  GetParam().start(*this);
  ASSERT_TRUE(commands.HoldsDrawing());
  const Snapshot figure = Snapshot::Of(S());
  const AreaState gesture = area;
  const int16_t curNode = S().CurNode;
  const std::string status = host.status;
  const Command command = state.CurCommand;
  const int warnings = Warnings();

  for (auto [key, shift] : {std::pair{'Z', kCtrl}, {'Y', kCtrl}, {'Z', kCtrlShift}}) {
    commands.KeyCommand(key, shift);
  }
  EXPECT_EQ(Warnings(), warnings + 3);
  EXPECT_TRUE(Snapshot::Of(S()) == figure);
  EXPECT_EQ(S().CurNode, curNode);
  EXPECT_EQ(area.Tracking, gesture.Tracking);
  EXPECT_EQ(area.SelLast, gesture.SelLast);
  EXPECT_EQ(state.CurCommand, command);
  EXPECT_EQ(host.status, status);
  EXPECT_EQ(S().NodeX(5, 0), 410);
  EXPECT_TRUE(commands.UndoHistory().CanRedo());
}

INSTANTIATE_TEST_SUITE_P(Undo, HalfDoneTest, ::testing::ValuesIn(kHalfDone),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoTest, OnlyTheCtrlCombinationsAreTheKeys) {
  S().NodeX(5, 0) = 410;
  for (auto [key, shift] :
       {std::pair{'Z', 0}, {'Z', kCtrlBit + kAltBit}, {'Y', kCtrlShift}, {'Z', kShiftBit}}) {
    commands.KeyCommand(key, shift);
  }
  EXPECT_EQ(S().NodeX(5, 0), 410);
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(UndoTest, UndoBackToTheSavedDrawingMakesItCleanAgain) {
  commands.DrawButton(CodeOf(Command::Box) - 1);
  Click(kLeftButton, 500, 600);
  Click(kRightButton, 540, 640);
  ASSERT_TRUE(S().Dirty);
  S().Dirty = false;
  commands.DrawingSaved();
  Click(kLeftButton, 600, 600);
  Click(kRightButton, 640, 640);
  ASSERT_TRUE(S().Dirty);
  Key('Z', kCtrl);
  EXPECT_FALSE(S().Dirty) << "the drawing is the saved one";
  Key('Z', kCtrl);
  EXPECT_TRUE(S().Dirty) << "older than the saved one";
  Key('Y', kCtrl);
  EXPECT_FALSE(S().Dirty);
}

}  // namespace
}  // namespace vexo::test
