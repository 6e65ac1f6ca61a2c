// SPDX-License-Identifier: MIT
// The editing commands through real mouse and key events on the drawing area.
// After every operation the picture must be exactly a fresh redraw with the
// command's marks: no trace of a working copy, rubber line or rectangle left.
#include <QLineEdit>

#include "ui/panels/string_panel.h"

#include "main_fixture.h"

namespace vexo::test {
namespace {

class EditingWindowTest : public MainWindowTest {
 protected:
  QWidget* AreaWidget() { return Find<QWidget>("picVexo"); }

  void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, double x, double y,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* area = AreaWidget();
    const QPointF pos(x, y);
    QMouseEvent ev(type, pos, area->mapToGlobal(pos), button, held, mods);
    QApplication::sendEvent(area, &ev);
    QCoreApplication::processEvents();
  }
  void Press(Qt::MouseButton b, double x, double y) { Mouse(QEvent::MouseButtonPress, b, b, x, y); }
  void Release(Qt::MouseButton b, double x, double y) {
    Mouse(QEvent::MouseButtonRelease, b, Qt::NoButton, x, y);
  }
  void ClickAt(Qt::MouseButton b, double x, double y) {
    Press(b, x, y);
    Release(b, x, y);
  }
  void DragTo(double x, double y) { Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, x, y); }
  void DoubleClickAt(double x, double y) {
    ClickAt(Qt::LeftButton, x, y);
    Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, x, y);
    Release(Qt::LeftButton, x, y);
  }

  int AddLine(int kindCode, std::initializer_list<std::pair<float, float>> pts) {
    const int o = S().ObjCount;
    const int kind = kindCode % 100;
    const auto n = static_cast<int16_t>(pts.size() - 1);
    const auto pick = static_cast<int16_t>((kind == kPolygon || kind == kClosedCurve) ? n - 1 : n);
    vexo::testing::AddObject(S(), {static_cast<int16_t>(kindCode), n, pick, pick, 0, 0, 0},
                             vexo::testing::Nodes(pts));
    W().RedrawNeeded();
    return o;
  }

  // The picture as a fresh redraw with the marks of the command would show it.
  void ExpectCleanPicture(const char* what) {
    const QImage shown = AreaImage();
    W().RedrawNeeded();
    W().Commands().Gestures().RestoreMarks();
    EXPECT_EQ(shown, AreaImage()) << what;
  }
};

TEST_F(EditingWindowTest, CopyAndMoveByClickAndByRectangle) {
  Start();
  AddLine(kZigzag, {{40, 40}, {80, 40}});
  AddLine(kPolygon, {{40, 100}, {80, 100}, {60, 130}, {40, 100}});
  Click("cmdVedit_0");
  ASSERT_EQ(Status(), "Copying");
  const QImage marked = AreaImage();
  ClickAt(Qt::LeftButton, 40, 40);
  EXPECT_NE(AreaImage(), marked);  // the trace replaced the marks
  MoveOnArea(60, 50);
  MoveOnArea(140, 60);
  ClickAt(Qt::RightButton, 140, 60);
  ASSERT_EQ(S().ObjCount, 3);
  EXPECT_EQ(S().NodeX(2, 0), 140);
  EXPECT_EQ(S().NodeY(2, 0), 60);
  ExpectCleanPicture("after a copy");

  // Move: a rectangle round both lower figures' nodes.
  Click("cmdVedit_1");
  ASSERT_EQ(Status(), "Moving");
  MoveOnArea(30, 90);
  Press(Qt::LeftButton, 30, 90);
  DragTo(100, 120);
  DragTo(170, 140);
  EXPECT_NE(AreaImage(), marked);
  Release(Qt::LeftButton, 170, 140);
  EXPECT_EQ(W().Gesture().SelLast, 0);  // the polygon only; the copy's nodes are higher
  MoveOnArea(200, 140);
  ClickAt(Qt::RightButton, 200, 140);
  EXPECT_EQ(S().ObjCount, 3);
  EXPECT_EQ(S().NodeX(1, 0), 70);
  EXPECT_EQ(S().NodeX(1, 3), 70);
  ExpectCleanPicture("after a move");

  // A rectangle dragged over nothing leaves no outline behind.
  Press(Qt::LeftButton, 250, 200);
  DragTo(280, 230);
  DragTo(300, 250);
  Release(Qt::LeftButton, 300, 250);
  ExpectCleanPicture("after an empty rectangle");
  DoubleClickAt(330, 280);
  EXPECT_EQ(W().State().CurCommand, Command::None);
  ExpectCleanPicture("after the end");
}

TEST_F(EditingWindowTest, RotateReadsTheAngleBoxAndSetsTheCopyWithTheRightButton) {
  Start();
  AddLine(kZigzag, {{100, 100}, {140, 100}});
  Click("cmdVedit_2");
  ASSERT_EQ(Status(), "Rotating");
  auto* box = Find<QWidget>("picVangle");
  auto* text = Find<QLineEdit>("txtVangle");
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(text->text(), "4");
  text->clear();
  QTest::keyClicks(text, "2");
  ClickAt(Qt::LeftButton, 100, 100);
  ClickAt(Qt::RightButton, 200, 200);
  ASSERT_EQ(S().ObjCount, 2);
  EXPECT_NEAR(S().NodeX(1, 1), 100, 0.01);
  EXPECT_NEAR(S().NodeY(1, 1), 60, 0.01);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(W().State().CurCommand, Command::None);
  ExpectCleanPicture("after a rotation");
  // The divisor is kept for the next rotation.
  Click("cmdVedit_2");
  EXPECT_EQ(text->text(), "2");
}

// Keys typed into the angle box edit it and nothing else: no rotation step,
// no end of Rotate, no point cursor.
TEST_F(EditingWindowTest, TheAngleBoxKeysEditOnlyTheBox) {
  Start();
  AddLine(kZigzag, {{100, 100}, {140, 100}});
  Click("cmdVedit_2");
  ClickAt(Qt::LeftButton, 100, 100);  // the copy turns about the picked node
  const int objects = S().ObjCount;
  const QImage before = AreaImage();
  // The whole "ANGLE=Pi /" shows: the divisor is not read as degrees.
  auto* label = Find<QLabel>("lblVangle");
  EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
  auto* text = Find<QLineEdit>("txtVangle");
  text->setFocus();
  text->setText("12");
  text->setCursorPosition(0);
  for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Space, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                      Qt::Key_Down, Qt::Key_Return})
    QTest::keyClick(text, key);
  QCoreApplication::processEvents();
  EXPECT_EQ(text->text(), " 2");
  EXPECT_EQ(W().State().CurCommand, Command::Rotate);
  EXPECT_TRUE(Find<QWidget>("picVangle")->isVisible());
  EXPECT_EQ(S().ObjCount, objects);
  EXPECT_TRUE(AreaImage() == before) << "a key acted on the area";
}

TEST_F(EditingWindowTest, SymmetricCopyEditAndNodes) {
  Start();
  AddLine(kZigzag, {{100, 100}, {140, 100}, {140, 140}, {180, 160}});
  Click("cmdVedit_3");
  ClickAt(Qt::LeftButton, 100, 100);
  ClickAt(Qt::RightButton, 180, 160);
  ASSERT_EQ(S().ObjCount, 3);
  EXPECT_EQ(S().NodeY(1, 3), 40);
  EXPECT_EQ(S().NodeX(2, 0), 260);
  ExpectCleanPicture("after two mirror copies");

  Click("cmdVedit_4");
  ASSERT_EQ(Status(), "Editing");
  ClickAt(Qt::LeftButton, 100, 100);
  EXPECT_EQ(S().KindOf(0), kCurve);
  EXPECT_EQ(S().Head(0, LastNode), 4);
  ExpectCleanPicture("after an edit");

  Click("cmdVedit_5");
  ASSERT_EQ(Status(), "Handling Nodes");
  ClickAt(Qt::LeftButton, 260, 100);  // node 0 of the second copy
  MoveOnArea(250, 170);
  MoveOnArea(240, 180);
  ClickAt(Qt::LeftButton, 240, 180);
  EXPECT_EQ(S().NodeX(2, 0), 240);
  EXPECT_EQ(S().NodeY(2, 0), 180);
  ExpectCleanPicture("after a node move");
  ClickAt(Qt::RightButton, 220, 140);  // node 2 of the second copy
  EXPECT_EQ(S().Head(2, LastNode), 2);
  ExpectCleanPicture("after a node cut");
  DoubleClickAt(330, 280);
  EXPECT_EQ(W().State().CurCommand, Command::None);
}

TEST_F(EditingWindowTest, NumberGroupAndKill) {
  Start();
  AddLine(kZigzag, {{40, 40}, {80, 40}});
  AddLine(kZigzag, {{40, 100}, {80, 100}});
  AddLine(kZigzag, {{40, 160}, {80, 160}});
  Click("cmdVedit_6");
  ClickAt(Qt::LeftButton, 80, 100);
  EXPECT_EQ(Text("lblVobj_0"), "#1");
  EXPECT_EQ(Text("lblVobj_1"), "#0");

  Click("cmdVedit_7");
  ASSERT_EQ(Status(), "Grouping #1");
  ClickAt(Qt::LeftButton, 40, 40);
  ClickAt(Qt::LeftButton, 40, 100);
  ExpectCleanPicture("with group marks");
  DoubleClickAt(300, 250);
  EXPECT_EQ(S().NextGroup, 2);
  EXPECT_EQ(S().GroupOf(0), 1);
  EXPECT_EQ(S().GroupOf(1), 1);

  Click("cmdVkill_0");
  ASSERT_EQ(Status(), "Removing Objects");
  ClickAt(Qt::LeftButton, 80, 40);  // the whole group goes
  ASSERT_EQ(S().ObjCount, 1);
  EXPECT_NE(AreaWidget()->cursor().shape(), Qt::WaitCursor);
  ExpectCleanPicture("after a kill");
  cues_.clear();
  Press(Qt::LeftButton, 20, 140);
  DragTo(60, 170);
  DragTo(100, 180);
  Release(Qt::LeftButton, 100, 180);
  EXPECT_EQ(S().ObjCount, 0);
  EXPECT_EQ(Status(), "All Killed!");
  EXPECT_EQ(Count(Cue::Warning), 1);
  EXPECT_EQ(W().State().CurCommand, Command::None);
  ExpectCleanPicture("after the last kill");
}

TEST_F(EditingWindowTest, EditReentersACircleAndAStringAndComesBack) {
  Start();
  AddLine(kZigzag, {{40, 40}, {80, 40}});
  Store& s = S();
  // A circle of radius 20 about (150, 100), and the string "ab" at (60, 200).
  s.Head(1, KindCode) = kCircle;
  s.Head(1, LastNode) = 2;
  s.Head(1, LastPickNode) = 1;
  s.Head(1, LastEditNode) = -1;
  s.Head(1, Width) = s.Head(1, Style) = s.Head(1, Fill) = 0;
  s.NodeX(1, 0) = 150;
  s.NodeY(1, 0) = 100;
  s.NodeX(1, 1) = 170;
  s.NodeY(1, 1) = 100;
  s.NodeX(1, 2) = 20;
  s.Head(2, KindCode) = kString;
  s.Head(2, LastNode) = 2;
  s.Head(2, LastPickNode) = 0;
  s.Head(2, LastEditNode) = -1;
  s.Head(2, Width) = 10;
  s.Head(2, Style) = s.Head(2, Fill) = 0;
  s.NodeX(2, 0) = 60;
  s.NodeY(2, 0) = 200;
  s.NodeX(2, 1) = 'a';
  s.NodeY(2, 1) = 0;
  s.NodeX(2, 2) = 'b';
  s.NodeY(2, 2) = 0;
  s.CommitObjects(2);
  W().RedrawNeeded();

  Click("cmdVedit_4");
  ClickAt(Qt::LeftButton, 170, 100);
  EXPECT_EQ(W().State().CurCommand, Command::Circle);
  MoveOnArea(180, 100);
  MoveOnArea(190, 100);
  ClickAt(Qt::RightButton, 190, 100);
  EXPECT_EQ(s.ObjCount, 3);
  EXPECT_FLOAT_EQ(s.NodeX(1, 2), 40);
  EXPECT_EQ(W().State().CurCommand, Command::Edit);
  ExpectCleanPicture("after a circle was re-entered");

  // A double-click during a re-entry leaves the circle as it was.
  ClickAt(Qt::LeftButton, 190, 100);
  MoveOnArea(250, 100);
  DoubleClickAt(250, 100);
  EXPECT_EQ(W().State().CurCommand, Command::None);
  EXPECT_FLOAT_EQ(s.NodeX(1, 2), 40);
  ExpectCleanPicture("after a dropped re-entry");

  Click("cmdVedit_4");
  ClickAt(Qt::LeftButton, 60, 200);
  frmVstring* panel = W().StringPanel();
  ASSERT_NE(panel, nullptr);
  auto* text = panel->findChild<QLineEdit*>("txtVstring");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "ab");
  text->setText("xyz");
  QTest::keyClick(text, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(W().StringPanel(), nullptr);
  EXPECT_EQ(s.ObjCount, 3);
  EXPECT_EQ(s.Head(2, LastNode), 3);
  EXPECT_EQ(s.NodeX(2, 3), 'z');
  EXPECT_EQ(s.NodeX(2, 0), 60);
  EXPECT_EQ(W().State().CurCommand, Command::Edit);
  ExpectCleanPicture("after a string was edited");
}

TEST_F(EditingWindowTest, ScrollingWhileACopyFloatsOrRotatesLeavesNoTrace) {
  Start();
  AddLine(kZigzag, {{40, 440}, {80, 440}});
  AddLine(kPolygon, {{140, 440}, {180, 440}, {160, 470}, {140, 440}});
  ClickLabel("lblVdeck_1");  // the view starts 200 units down
  Click("cmdVedit_0");
  ClickAt(Qt::LeftButton, 40, 240);
  MoveOnArea(60, 250);
  ClickLabel("lblVdeck_2");
  ClickLabel("lblVdeck_1");
  MoveOnArea(70, 260);
  ClickAt(Qt::RightButton, 70, 260);
  ASSERT_EQ(S().ObjCount, 3);
  EXPECT_EQ(S().NodeY(2, 0), 460);
  ExpectCleanPicture("after a copy across a scroll");

  Click("cmdVedit_2");
  ClickAt(Qt::LeftButton, 140, 240);
  ClickLabel("lblVside_1");
  ClickLabel("lblVside_0");
  ClickAt(Qt::LeftButton, 140, 240);
  ClickAt(Qt::RightButton, 300, 100);
  ASSERT_EQ(S().ObjCount, 4);
  EXPECT_EQ(W().State().MarkLevel, 0);
  ExpectCleanPicture("after a rotation across a scroll");
}

}  // namespace
}  // namespace vexo::test
