// SPDX-License-Identifier: MIT
// Every command on the drawing area ends the one way: by the double click
// when its work is done, or dropped when another command takes over. Either
// way nothing of it is left: no flag, no mark level, no borrowed pen, and no
// object that still takes the clicks.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "interaction/edit_fixture.h"

namespace vexo::test {
namespace {

constexpr int L = kLeftButton;
constexpr int R = kRightButton;

// The fixture's helpers, open to the steps of the table.
class Driver : public EditTest {
 public:
  using EditTest::Click;
  using EditTest::Down;
  using EditTest::Move;
  using EditTest::commands;
};

struct EndCase {
  const char* what;
  // Starts the command and leaves it half way.
  void (*start)(Driver& t);
  Command code;
  // The double click is no stop gesture for the command.
  bool doubleClickIgnored = false;
  // The fill stepped on is the user's choice and stays; a fill borrowed from
  // a box re-entered for Edit goes back.
  bool fillChosen = false;
};

void Figure(Driver& t, int i) {
  t.commands.DrawButton(i);
  t.Move(300, 300);
  t.Down(L, 300, 300);
  t.Move(350, 320);
}

const EndCase kCases[] = {
    {"zigzag with a node",
     [](Driver& t) {
       Figure(t, 0);
       t.Down(L, 350, 320);
       t.Move(360, 380);
     },
     Command::Zigzag},
    {"polygon", [](Driver& t) { Figure(t, 1); }, Command::Polygon},
    {"curve", [](Driver& t) { Figure(t, 2); }, Command::Curve},
    {"closed curve", [](Driver& t) { Figure(t, 3); }, Command::ClosedCurve},
    {"circle", [](Driver& t) { Figure(t, 4); }, Command::Circle},
    {"arc past its second edge",
     [](Driver& t) {
       Figure(t, 5);
       t.Down(L, 380, 300);
       t.Move(340, 260);
     },
     Command::Arc},
    {"ellipse", [](Driver& t) { Figure(t, 6); }, Command::Ellipse},
    {"box with a fill step",
     [](Driver& t) {
       Figure(t, 7);
       t.Down(L, 350, 320);
     },
     Command::Box, false, true},
    {"string waiting for its text", [](Driver& t) { t.commands.DrawButton(8); }, Command::String},
    {"arrow", [](Driver& t) { t.commands.DrawButton(9); }, Command::Arrow},
    {"copies floating",
     [](Driver& t) {
       t.commands.EditButton(0);
       t.Click(L, 100, 100);
       t.Move(120, 140);
     },
     Command::Copy},
    {"move's rectangle open",
     [](Driver& t) {
       t.commands.EditButton(1);
       t.Move(50, 50);
       t.Down(L, 50, 50);
       t.Move(250, 250);
     },
     Command::Move},
    {"rotating copy",
     [](Driver& t) {
       t.commands.EditButton(2);
       t.Click(L, 100, 100);
     },
     Command::Rotate},
    {"symmetric copy", [](Driver& t) { t.commands.EditButton(3); }, Command::Symmetric},
    {"circle re-entered for edit",
     [](Driver& t) {
       t.commands.EditButton(4);
       t.Click(L, 400, 400);
       t.Move(420, 430);
     },
     Command::Circle},
    {"box re-entered for edit",
     [](Driver& t) {
       t.commands.EditButton(4);
       t.Click(L, 500, 100);
       t.Move(620, 230);
     },
     Command::Box},
    {"node picked and moving",
     [](Driver& t) {
       t.commands.EditButton(5);
       t.Click(L, 100, 100);
       t.Move(130, 160);
     },
     Command::Node},
    {"number",
     [](Driver& t) {
       t.commands.EditButton(6);
       t.Click(L, 100, 100);
     },
     Command::Number, true},
    {"group with a member",
     [](Driver& t) {
       t.commands.EditButton(7);
       t.Click(L, 100, 100);
     },
     Command::Group},
    {"kill's rectangle open",
     [](Driver& t) {
       t.commands.KillButton(0);
       t.Move(50, 50);
       t.Down(L, 50, 50);
       t.Move(250, 250);
     },
     Command::Kill},
};

class CommandEndTest : public Driver, public ::testing::WithParamInterface<EndCase> {
 protected:
  void SetUp() override {
    Driver::SetUp();
    Line(kZigzag, {{100, 100}, {200, 100}});
    Circle(kCircle, 400, 400, 50);
    Box(kFilledBox, 500, 100, 600, 200, 2);
    host.surface.SetPenWidth(1);
  }

  // Nothing of the command is left, and the area's clicks go nowhere.
  void ExpectEnded(const char* how) {
    const EndCase& c = GetParam();
    const std::string at = std::string(c.what) + ", " + how;
    EXPECT_EQ(state.CurCommand, Command::None) << at;
    EXPECT_FALSE(state.CommandBusy) << at;
    EXPECT_EQ(state.MarkLevel, 0) << at;
    EXPECT_FALSE(area.Tracking) << at;
    EXPECT_FALSE(area.RegionDrag) << at;
    EXPECT_FALSE(area.EditReplace) << at;
    EXPECT_EQ(area.SelLast, -1) << at;
    EXPECT_EQ(S().CurNode, 0) << at;
    EXPECT_EQ(S().ObjCount, objects_) << at;
    EXPECT_EQ(state.CurFill, fill_) << at;
    EXPECT_EQ(host.surface.PenWidth(), 1) << at;
    EXPECT_EQ(host.surface.Mode(), DrawMode::Copy) << at;
    for (int b : {L, R, L, R}) Click(b, 300, 300);
    EXPECT_EQ(S().ObjCount, objects_) << at << ": a click after the end";
    EXPECT_EQ(S().CurNode, 0) << at << ": a click after the end";
  }

  void Start() {
    objects_ = S().ObjCount;
    fill_ = state.CurFill;
    GetParam().start(*this);
    if (GetParam().fillChosen) fill_ = state.CurFill;
    ASSERT_EQ(state.CurCommand, GetParam().code) << GetParam().what;
  }

  int objects_ = 0;
  int fill_ = 0;
};

TEST_P(CommandEndTest, TheDoubleClickEndsTheCommandAndClearsTheStatus) {
  Start();
  G().AreaDoubleClick();
  if (GetParam().doubleClickIgnored) {
    EXPECT_EQ(state.CurCommand, GetParam().code);
    commands.DrawButton(0);  // another command takes over instead
    G().AreaDoubleClick();
  } else {
    EXPECT_EQ(host.status, "") << GetParam().what;
  }
  ExpectEnded("double click");
}

TEST_P(CommandEndTest, ADroppedCommandGivesBackWhatItHoldsAndKeepsTheStatus) {
  Start();
  const std::string status = host.status;
  G().CancelCommand();
  EXPECT_EQ(host.status, status) << GetParam().what;
  ExpectEnded("dropped");
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandEndTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string n;
                           for (const char* p = info.param.what; *p != 0; ++p) {
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return n;
                         });

}  // namespace
}  // namespace vexo::test
