// SPDX-License-Identifier: MIT
// The command buttons: status texts, refusals, and the command state they leave.
#include <QLineEdit>

#include "main_fixture.h"
#include "render/render.h"

namespace vexo::test {
namespace {

enum class Store_ { Empty, OneZigzag, Zigzags, Circles };

struct DispatchCase {
  const char* button;
  Store_ store;
  const char* status;
  int warnings;
  int curCommand;
  bool busy;
  int markLevel;
  friend void PrintTo(const DispatchCase& c, std::ostream* os) {
    *os << c.button << " -> " << c.status;
  }
};

class DispatchTest : public MainWindowTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, StatusRefusalAndState) {
  const DispatchCase& c = GetParam();
  Start();
  switch (c.store) {
    case Store_::Empty:
      break;
    case Store_::OneZigzag:
      AddZigzags(1);
      break;
    case Store_::Zigzags:
      AddZigzags(3);
      break;
    case Store_::Circles:
      AddObjects(2, kCircle);
      break;
  }
  const QImage clean = AreaImage();
  cues_.clear();
  Click(c.button);
  EXPECT_EQ(Status(), c.status);
  EXPECT_EQ(Count(Cue::Warning), c.warnings);
  const MainState& st = W().State();
  EXPECT_EQ(CodeOf(st.CurCommand), c.curCommand);
  EXPECT_EQ(st.CommandBusy, c.busy);
  EXPECT_EQ(st.MarkLevel, c.markLevel);
  // Node marks are shown exactly while a mark level is set.
  EXPECT_EQ(AreaImage() != clean, c.markLevel != 0);
  // The string panel opens with the focus in its text box, ready for typing.
  const bool typing = std::string(c.button) == "cmdVdraw_8";
  QWidget* focus = QApplication::focusWidget();
  EXPECT_EQ(focus != nullptr ? focus->objectName().toStdString() : std::string(),
            typing ? "txtVstring" : "picVexo");
}

const DispatchCase kCases[] = {
    {"cmdVdraw_0", Store_::Empty, "Zigzag Lines", 0, 1, false, 0},
    {"cmdVdraw_1", Store_::Empty, "Polygons", 0, 2, false, 0},
    {"cmdVdraw_2", Store_::Empty, "Curves", 0, 3, false, 0},
    {"cmdVdraw_3", Store_::Empty, "Closed Curves", 0, 4, false, 0},
    {"cmdVdraw_4", Store_::Empty, "Circles", 0, 5, false, 0},
    {"cmdVdraw_5", Store_::Empty, "Arcs", 0, 6, false, 0},
    {"cmdVdraw_6", Store_::Empty, "Ellipses", 0, 7, false, 0},
    {"cmdVdraw_7", Store_::Empty, "Boxes", 0, 8, false, 0},
    {"cmdVdraw_8", Store_::Empty, "Strings", 0, 9, true, 0},
    {"cmdVdraw_9", Store_::Empty, "Cannot Apply!", 1, 0, false, 0},
    {"cmdVdraw_9", Store_::Circles, "Cannot Apply!", 1, 0, false, 0},
    {"cmdVdraw_9", Store_::Zigzags, "Arrow Heads", 0, 10, true, -1},
    {"cmdVedit_0", Store_::Empty, "No Object!", 1, 0, false, 0},
    {"cmdVedit_0", Store_::Zigzags, "Copying", 0, 21, true, 1},
    {"cmdVedit_1", Store_::Empty, "No Object!", 1, 0, false, 0},
    {"cmdVedit_1", Store_::Zigzags, "Moving", 0, 22, true, 1},
    {"cmdVedit_2", Store_::Empty, "No Object!", 1, 0, false, 0},
    {"cmdVedit_2", Store_::Circles, "Cannot Apply!", 1, 0, false, 0},
    {"cmdVedit_2", Store_::Zigzags, "Rotating", 0, 23, true, 2},
    {"cmdVedit_3", Store_::Empty, "No Object!", 1, 0, false, 0},
    {"cmdVedit_3", Store_::Circles, "Cannot Apply!", 1, 0, false, 0},
    {"cmdVedit_3", Store_::Zigzags, "Symm. Copying", 0, 24, true, 2},
    {"cmdVedit_4", Store_::Empty, "No Object!", 1, 0, false, 0},
    {"cmdVedit_4", Store_::Zigzags, "Editing", 0, 25, true, 1},
    {"cmdVedit_5", Store_::Empty, "No Object!", 1, 0, false, 0},
    {"cmdVedit_5", Store_::Circles, "No Node!", 1, 0, false, 0},
    {"cmdVedit_5", Store_::Zigzags, "Handling Nodes", 0, 26, true, 2},
    {"cmdVedit_6", Store_::Empty, "No Object!", 1, 0, false, 0},
    {"cmdVedit_6", Store_::OneZigzag, "Number Check", 0, 27, false, 0},
    {"cmdVedit_7", Store_::OneZigzag, "No Object!", 1, 0, false, 0},
    {"cmdVedit_7", Store_::Zigzags, "Grouping #1", 0, 28, true, 1},
    {"cmdVedit_8", Store_::Zigzags, "Re-Drawn!", 0, 0, false, 0},
    {"cmdVkill_0", Store_::Empty, "No Object!", 0, 0, false, 0},
    {"cmdVkill_0", Store_::Zigzags, "Removing Objects", 0, 32, true, 1},
    {"cmdVkill_1", Store_::Empty, "No Object!", 0, 0, false, 0},
    {"cmdVpre", Store_::Empty, "CURRENT JOB", 1, 0, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Buttons, DispatchTest, ::testing::ValuesIn(kCases));

// Every status text fits the status label whole, whatever the stand-in for
// its font measures.
TEST_F(MainWindowTest, StatusTextsFitTheLabel) {
  Start();
  auto* label = Find<QLabel>("lblVexo");
  const QFont design = label->font();
  for (const char* text :
       {"CURRENT JOB", "Zigzag Lines", "Closed Curves", "Arrow Heads", "Cannot Apply!",
        "Symm. Copying", "Handling Nodes", "Number Check", "Grouping #255", "Removing Objects",
        "DISCARD DATA?", "Mission Continues", "Data Secured!", "All Cleared!", "Memory Full!"}) {
    W().SetStatus(text);
    EXPECT_EQ(label->text(), text);
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()),
              label->contentsRect().width())
        << text;
    EXPECT_EQ(label->font().pointSizeF(), design.pointSizeF()) << text;
    EXPECT_EQ(label->font().family(), design.family()) << text;
  }
  // A short text is shown in the design face again.
  W().SetStatus("Arcs");
  EXPECT_EQ(label->font().stretch(), design.stretch());
}

// While an edit command holds the drawing area these are refused with the
// warning alone: nothing else changes.
TEST_F(MainWindowTest, BusyCommandRefusesTheOthers) {
  Start();
  AddZigzags(2);
  Click("cmdVedit_0");
  ASSERT_EQ(Status(), "Copying");
  for (const char* name : {"cmdVedit_8", "cmdVkill_0", "cmdVkill_1", "cmdVpre", "cmdVhelp_0",
                           "cmdVhelp_1", "cmdVfileload", "cmdVfilesave", "cmdVexoend"}) {
    cues_.clear();
    Click(name);
    EXPECT_EQ(Count(Cue::Warning), 1) << name;
    EXPECT_EQ(cues_.size(), 1u) << name;
    EXPECT_EQ(Status(), "Copying") << name;
    EXPECT_EQ(W().State().CurCommand, Command::Copy) << name;
    EXPECT_TRUE(W().State().CommandBusy) << name;
    EXPECT_TRUE(W().isEnabled()) << name;
    EXPECT_TRUE(Find<QWidget>("cmdVhelp_0")->isEnabled()) << name;
  }
  EXPECT_FALSE(ended_);
  EXPECT_EQ(TopLevel("frmVok"), nullptr);
}

TEST_F(MainWindowTest, NewCommandEndsTheActiveOneAndItsMarks) {
  Start();
  AddZigzags(2);
  const QImage clean = AreaImage();
  Click("cmdVedit_2");
  ASSERT_EQ(Status(), "Rotating");
  EXPECT_TRUE(Find<QWidget>("picVangle")->isVisible());
  EXPECT_EQ(Find<QLineEdit>("txtVangle")->text(), "4");
  Click("cmdVdraw_0");
  EXPECT_EQ(Status(), "Zigzag Lines");
  EXPECT_EQ(W().State().CurCommand, Command::Zigzag);
  EXPECT_FALSE(W().State().CommandBusy);
  EXPECT_EQ(W().State().MarkLevel, 0);
  EXPECT_FALSE(Find<QWidget>("picVangle")->isVisible());
  EXPECT_EQ(AreaImage(), clean);

  // Box shows the fill density as the pen width, and gives the width back.
  W().State().CurFill = 2;
  Click("cmdVdraw_7");
  EXPECT_EQ(W().AreaView()->Surface().PenWidth(), 5);
  Click("cmdVdraw_0");
  EXPECT_EQ(W().AreaView()->Surface().PenWidth(), 1);
}

TEST_F(MainWindowTest, DeleteKeyAndDoubleClickStopTheCommand) {
  Start();
  AddZigzags(2);
  const QImage clean = AreaImage();
  Click("cmdVkill_0");
  ASSERT_TRUE(W().State().CommandBusy);
  Key(Qt::Key_Delete);
  EXPECT_EQ(W().State().CurCommand, Command::None);
  EXPECT_FALSE(W().State().CommandBusy);
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(AreaImage(), clean);

  Click("cmdVdraw_9");
  ASSERT_EQ(Status(), "Arrow Heads");
  QTest::mouseDClick(Find<QWidget>("picVexo"), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
  EXPECT_EQ(W().State().CurCommand, Command::None);
  EXPECT_EQ(W().State().MarkLevel, 0);
  EXPECT_EQ(AreaImage(), clean);

  // Number is not ended by a double click.
  Click("cmdVedit_6");
  Key(Qt::Key_Delete);
  EXPECT_EQ(W().State().CurCommand, Command::Number);
  EXPECT_EQ(Status(), "Number Check");
}

TEST_F(MainWindowTest, FlushRedrawsAndEndsTheCommand) {
  Start();
  AddZigzags(2);
  Click("cmdVedit_6");
  const QImage clean = AreaImage();
  // A trace left on the area goes with the redraw.
  W().AreaView()->Surface().SetMode(DrawMode::Invert);
  W().AreaView()->Surface().Circle(100, 100, 5);
  W().AreaView()->Surface().SetMode(DrawMode::Copy);
  ASSERT_NE(AreaImage(), clean);
  Click("cmdVedit_8");
  EXPECT_EQ(Status(), "Re-Drawn!");
  EXPECT_EQ(W().State().CurCommand, Command::None);
  EXPECT_EQ(AreaImage(), clean);
}

TEST_F(MainWindowTest, AltAcceleratorsClickTheButtons) {
  Start();
  AddZigzags(2);
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  const struct {
    Qt::Key key;
    const char* status;
  } keys[] = {{Qt::Key_Z, "Zigzag Lines"},
              {Qt::Key_U, "Closed Curves"},
              {Qt::Key_X, "Boxes"},
              {Qt::Key_O, "Copying"},
              {Qt::Key_D, "Editing"}};
  for (const auto& k : keys) {
    QTest::keyClick(Find<QWidget>("picVexo"), k.key, Qt::AltModifier);
    // A shortcut presses the button and lets it go a moment later.
    for (int waited = 0; waited < 2000 && Status() != k.status; waited += 10) QTest::qWait(10);
    EXPECT_EQ(Status(), k.status) << static_cast<char>(k.key);
  }
}

}  // namespace
}  // namespace vexo::test
