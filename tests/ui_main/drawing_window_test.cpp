// SPDX-License-Identifier: MIT
// The drawing area of the real window, driven with Qt mouse and key events:
// every kind of object, and the string input panel.
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

#include "interaction/string_entry.h"
#include "main_fixture.h"
#include "render/render.h"
#include "ui/panels/string_panel.h"

namespace vexo::test {
namespace {

class DrawingWindowTest : public MainWindowTest {
 protected:
  QWidget* Area() { return Find<QWidget>("picVexo"); }

  void Press(Qt::MouseButton b, double x, double y) {
    const QPoint p(static_cast<int>(x), static_cast<int>(y));
    MoveOnArea(x, y);
    QTest::mousePress(Area(), b, Qt::NoModifier, p);
    QTest::mouseRelease(Area(), b, Qt::NoModifier, p);
    QCoreApplication::processEvents();
  }

  void DoubleClickArea(double x, double y) {
    const QPoint p(static_cast<int>(x), static_cast<int>(y));
    QTest::mouseDClick(Area(), Qt::LeftButton, Qt::NoModifier, p);
    QCoreApplication::processEvents();
  }

  // The area as a fresh redraw of the store would paint it.
  void ExpectNoTrace() {
    ImageSurface clean(W().AreaView()->Surface().Width(), W().AreaView()->Surface().Height());
    clean.SetBackColor(W().AreaView()->Surface().BackColor());
    clean.SetForeColor(W().AreaView()->Surface().ForeColor());
    RedrawAll(S(), program_.settings, clean, W().State().grid);
    EXPECT_TRUE(clean.Image() == AreaImage()) << "a trace was left on the area";
  }

  frmVstring* Panel() { return W().StringPanel(); }
  QLineEdit* PanelText() {
    return Panel() != nullptr ? Panel()->findChild<QLineEdit*>("txtVstring") : nullptr;
  }
  void PanelKey(Qt::Key k) {
    QTest::keyClick(PanelText(), k);
    QCoreApplication::processEvents();
  }
  static std::u16string StoredText(const Store& s, int o) {
    std::u16string t;
    for (int i = 1; i <= s.Head(o, LastNode); ++i) {
      t.push_back(static_cast<char16_t>(static_cast<int>(s.NodeX(o, i)) |
                                        (static_cast<int>(s.NodeY(o, i)) << 8)));
    }
    return t;
  }
};

struct KindCase {
  const char* button;
  int kind;
  std::vector<std::pair<Qt::MouseButton, QPointF>> clicks;
};

class DrawEveryKindTest : public DrawingWindowTest,
                          public ::testing::WithParamInterface<KindCase> {};

TEST_P(DrawEveryKindTest, MouseEventsDrawTheKind) {
  const KindCase& c = GetParam();
  Start();
  Click(c.button);
  for (const auto& [b, p] : c.clicks) Press(b, p.x(), p.y());
  ASSERT_EQ(S().ObjCount, 1);
  EXPECT_EQ(S().KindOf(0), c.kind);
  EXPECT_TRUE(Text("lblVobj_0").endsWith("001")) << Text("lblVobj_0").toStdString();
  ExpectNoTrace();
}

const auto L = Qt::LeftButton;
const auto R = Qt::RightButton;

INSTANTIATE_TEST_SUITE_P(
    Kinds, DrawEveryKindTest,
    ::testing::Values(
        KindCase{"cmdVdraw_0", kZigzag, {{L, {20, 20}}, {L, {80, 40}}, {R, {120, 20}}}},
        KindCase{"cmdVdraw_1", kPolygon, {{L, {20, 20}}, {L, {80, 40}}, {R, {40, 90}}}},
        KindCase{"cmdVdraw_2", kCurve, {{L, {20, 20}}, {L, {80, 40}}, {R, {120, 20}}}},
        KindCase{"cmdVdraw_3", kClosedCurve, {{L, {20, 20}}, {L, {80, 40}}, {R, {40, 90}}}},
        KindCase{"cmdVdraw_4", kCircle, {{L, {100, 100}}, {R, {130, 100}}}},
        KindCase{"cmdVdraw_5", kArc, {{L, {40, 100}}, {L, {140, 100}}, {R, {90, 60}}}},
        KindCase{"cmdVdraw_6", kEllipse, {{L, {40, 40}}, {R, {140, 90}}}},
        KindCase{"cmdVdraw_7", kBox, {{L, {40, 40}}, {R, {140, 90}}}}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(DrawingWindowTest, ArrowHeadOnAZigzagEndByMouse) {
  Start();
  Click("cmdVdraw_0");
  Press(L, 20, 20);
  Press(R, 120, 20);
  Click("cmdVdraw_9");
  Press(L, 120, 20);
  ASSERT_EQ(S().ObjCount, 2);
  EXPECT_EQ(S().KindOf(1), kArrowHead);
  DoubleClickArea(200, 200);
  EXPECT_EQ(W().State().CurCommand, Command::None);
  ExpectNoTrace();
}

TEST_F(DrawingWindowTest, DoubleClickEndsAFigureWithoutAddingIt) {
  Start();
  Click("cmdVdraw_1");
  Press(L, 20, 20);
  Press(L, 80, 20);
  DoubleClickArea(60, 90);
  EXPECT_EQ(S().ObjCount, 0);
  EXPECT_EQ(W().State().CurCommand, Command::None);
  ExpectNoTrace();
}

TEST_F(DrawingWindowTest, StringTypedPlacedTwiceThenEmptyAcceptEnds) {
  Start();
  Click("cmdVdraw_8");
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->windowTitle(), "Vexo: String Input Panel");
  QTest::keyClicks(PanelText(), "x^2@ ok");
  // Alt with a letter is a command key, not text.
  for (Qt::Key key : {Qt::Key_D, Qt::Key_X}) QTest::keyClick(PanelText(), key, Qt::AltModifier);
  EXPECT_EQ(PanelText()->text(), "x^2@ ok");
  EXPECT_EQ(Panel()->findChild<QLabel*>("lblVstcount_0")->text(), "24");
  PanelKey(Qt::Key_Return);
  EXPECT_FALSE(Panel()->isEnabled());
  EXPECT_TRUE(W().Gesture().StringReady);
  MoveOnArea(50, 60);
  MoveOnArea(70, 80);
  Press(R, 70, 80);
  ASSERT_EQ(S().ObjCount, 1);
  EXPECT_EQ(StoredText(S(), 0), u"x^2@ ok");
  EXPECT_FLOAT_EQ(S().NodeX(0, 0), 70);
  EXPECT_EQ(S().Head(0, Width), 10);
  EXPECT_TRUE(Panel()->isEnabled());
  EXPECT_EQ(program_.RememberedString, u"x^2@ ok");
  ExpectNoTrace();
  // Enter again: a second copy of the same text.
  PanelKey(Qt::Key_Return);
  MoveOnArea(150, 160);
  Press(R, 150, 160);
  EXPECT_EQ(S().ObjCount, 2);
  EXPECT_EQ(StoredText(S(), 1), u"x^2@ ok");
  // An empty acceptance closes the panel and ends the command.
  PanelText()->clear();
  cues_.clear();
  PanelKey(Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(S().ObjCount, 2);
  EXPECT_EQ(W().State().CurCommand, Command::None);
  EXPECT_FALSE(W().State().CommandBusy);
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(Count(Cue::Close), 1);
  ExpectNoTrace();
}

// After Enter the keyboard goes to the drawing area, so the point cursor's
// keys place the string; the greyed panel takes no keys meanwhile.
TEST_F(DrawingWindowTest, AfterEnterTheKeysReachTheDrawingArea) {
  Start();
  W().activateWindow();
  Click("cmdVdraw_8");
  ASSERT_NE(Panel(), nullptr);
  QTest::keyClicks(PanelText(), "ab");
  PanelKey(Qt::Key_Return);
  EXPECT_FALSE(Panel()->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), Area());
  EXPECT_EQ(QApplication::activeWindow(), &W());
  // Escape to the greyed panel: nothing, the string is still being placed.
  QTest::keyClick(Panel(), Qt::Key_Escape);
  QTest::keyClick(PanelText(), Qt::Key_Escape);
  QCoreApplication::processEvents();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(W().Gesture().StringReady);
  // The point cursor's keys, typed where the keyboard now is.
  QWidget* keys = QApplication::focusWidget();
  ASSERT_NE(keys, nullptr);
  QTest::keyClick(keys, Qt::Key_Right);
  QTest::keyClick(keys, Qt::Key_Down);
  QTest::keyClick(keys, Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_EQ(S().ObjCount, 1);
  EXPECT_EQ(S().KindOf(0), kString);
}

// The string panel opens beside the main window, not over its drawing area,
// and where the user moved it once it opens again.
TEST_F(DrawingWindowTest, TheStringPanelOpensBesideTheWindowOrWhereItWasMoved) {
  Start();
  W().move(0, 0);
  W().resize(300, 300);
  QCoreApplication::processEvents();
  Click("cmdVdraw_8");
  ASSERT_NE(Panel(), nullptr);
  EXPECT_FALSE(Panel()->frameGeometry().intersects(W().frameGeometry()))
      << "the panel covers the main window";
  EXPECT_TRUE(Panel()->screen()->availableGeometry().contains(Panel()->frameGeometry()));
  Panel()->move(40, 50);
  Panel()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Click("cmdVdraw_8");
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->pos(), QPoint(40, 50));
}

TEST_F(DrawingWindowTest, JapaneseTextIsCountedInCodeUnitsAndCutToMaxNode) {
  Start();
  if (!program_.settings.JapaneseFontsOK) GTEST_SKIP() << "no Japanese font installed";
  Click("cmdVdraw_8");
  ASSERT_NE(Panel(), nullptr);
  QTest::mouseClick(Panel()->findChild<QRadioButton*>("optVfont_1"), Qt::LeftButton);
  QString text;
  for (int i = 0; i < 31; ++i) text += QChar(0x3042 + i);
  cues_.clear();
  PanelText()->setText(text);
  EXPECT_EQ(Panel()->findChild<QLabel*>("lblVstcount_0")->text(), "NO");
  EXPECT_EQ(Count(Cue::Warning), 0);
  // The 32nd character arrives the way an input method commits it.
  QInputMethodEvent composing(QString(QChar(0x4e9c)), {});
  QApplication::sendEvent(PanelText(), &composing);
  EXPECT_EQ(Count(Cue::Warning), 0);
  QInputMethodEvent commit;
  commit.setCommitString(QString(QChar(0x4e9c)));
  QApplication::sendEvent(PanelText(), &commit);
  EXPECT_EQ(PanelText()->text().size(), 32);
  EXPECT_EQ(Count(Cue::Warning), 1);
  PanelKey(Qt::Key_Return);
  MoveOnArea(40, 40);
  Press(R, 40, 40);
  ASSERT_EQ(S().ObjCount, 1);
  EXPECT_EQ(S().Head(0, LastNode), 31);
  EXPECT_EQ(S().Head(0, Style), 1);
  EXPECT_FLOAT_EQ(S().NodeX(0, 1), 0x42);
  EXPECT_FLOAT_EQ(S().NodeY(0, 1), 0x30);
  // The text box shows what was kept; the remembered text is the one typed.
  EXPECT_EQ(PanelText()->text(), text);
  EXPECT_EQ(program_.RememberedString.size(), 32u);
}

TEST_F(DrawingWindowTest, WithoutJapaneseFontsFourFontsAreOffered) {
  Start();
  program_.settings.JapaneseFontsOK = false;
  program_.StringFontChoice = 0;
  Click("cmdVdraw_8");
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->findChild<QLabel*>("lblVstmsg_3")->text(), "4  FONTS  AVAILABLE");
  EXPECT_FALSE(Panel()->findChild<QRadioButton*>("optVfont_0")->isVisible());
  EXPECT_FALSE(Panel()->findChild<QRadioButton*>("optVfont_1")->isVisible());
  EXPECT_EQ(Panel()->FontChoice(), 2);
  QTest::mouseClick(Panel()->findChild<QWidget*>("imgVstring_7"), Qt::LeftButton);
  EXPECT_EQ(Panel()->FontChoice(), 2);
  QTest::mouseClick(Panel()->findChild<QWidget*>("imgVstring_6"), Qt::LeftButton);
  EXPECT_EQ(Panel()->FontChoice(), 5);
}

TEST_F(DrawingWindowTest, FullStoreRefusesTheStringAndWritesNothing) {
  Start();
  while (!S().IsFull()) AddZigzags(1);
  // The nearly-full alert of the last commits is dismissed.
  CloseTopLevels();
  W().SetWindowEnabled(true);
  cues_.clear();
  Click("cmdVdraw_8");
  QTest::keyClicks(PanelText(), "abc");
  // A full store has no slot at ObjCount: nothing may change in the table.
  const int16_t count = S().ObjCount;
  const int last = count - 1;
  const int16_t lastKind = S().Head(last, KindCode);
  const int16_t lastNode = S().Head(last, LastNode);
  PanelKey(Qt::Key_Return);
  EXPECT_EQ(Status(), "Memory Full!");
  EXPECT_EQ(Count(Cue::Warning), 1);
  EXPECT_FALSE(W().Gesture().StringReady);
  EXPECT_TRUE(Panel()->isEnabled());
  EXPECT_EQ(S().ObjCount, count);
  EXPECT_EQ(S().Head(last, KindCode), lastKind);
  EXPECT_EQ(S().Head(last, LastNode), lastNode);
}

TEST_F(DrawingWindowTest, EditOpeningReplacesInPlaceOrLeavesTheString) {
  Start();
  Click("cmdVdraw_8");
  QTest::keyClicks(PanelText(), "old");
  QTest::mouseClick(Panel()->findChild<QRadioButton*>("optVsize_1"), Qt::LeftButton);
  QTest::mouseClick(Panel()->findChild<QRadioButton*>("optVfont_4"), Qt::LeftButton);
  PanelKey(Qt::Key_Return);
  MoveOnArea(60, 60);
  Press(R, 60, 60);
  DoubleClickArea(300, 250);
  ASSERT_EQ(S().ObjCount, 1);
  ASSERT_EQ(Panel(), nullptr);
  S().Head(0, KindCode) = 200 + kString;  // a member of group 2
  // The new-string choices now: 10 pt, bold.
  program_.StringSizeChoice = 0;
  program_.StringFontChoice = 3;
  std::vector<bool> ends;
  W().SetStringEditEnded([&](bool accepted) { ends.push_back(accepted); });

  // Escape leaves the object untouched and the choices as they were.
  W().OpenStringPanelForEdit(0);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(PanelText()->text(), "old");
  EXPECT_EQ(Panel()->SizeChoice(), 1);
  EXPECT_EQ(Panel()->FontChoice(), 4);
  PanelText()->setText("gone");
  S().Dirty = false;
  PanelKey(Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(StoredText(S(), 0), u"old");
  EXPECT_FALSE(S().Dirty);
  EXPECT_EQ(program_.StringSizeChoice, 0);
  EXPECT_EQ(program_.StringFontChoice, 3);

  // Accepting replaces text and header in place; anchor and group stay.
  W().OpenStringPanelForEdit(0);
  PanelText()->setText("new!");
  // On the indicator: the middle of the wide button lies past its short caption
  // in narrower default fonts (a Japanese locale's), where a click does nothing.
  QTest::mouseClick(Panel()->findChild<QRadioButton*>("optVfont_2"), Qt::LeftButton, {},
                    QPoint(6, 10));
  PanelKey(Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(S().ObjCount, 1);
  EXPECT_EQ(StoredText(S(), 0), u"new!");
  EXPECT_EQ(S().Head(0, KindCode), 200 + kString);
  EXPECT_EQ(S().Head(0, Style), 0);
  EXPECT_EQ(S().Head(0, Width), 12);
  EXPECT_FLOAT_EQ(S().NodeX(0, 0), 60);
  EXPECT_TRUE(S().Dirty);
  EXPECT_EQ(program_.StringSizeChoice, 0);
  EXPECT_EQ(program_.StringFontChoice, 3);
  EXPECT_EQ(ends, (std::vector<bool>{false, true}));
}

TEST_F(DrawingWindowTest, StringButtonAgainGivesAFreshPanel) {
  Start();
  Click("cmdVdraw_8");
  Click("cmdVdraw_8");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(Panel()->isVisible());
  EXPECT_EQ(W().State().CurCommand, Command::String);
  EXPECT_EQ(Status(), "Strings");
}

TEST_F(DrawingWindowTest, PanelPositionIsRememberedInTwips) {
  Start();
  Click("cmdVdraw_8");
  ASSERT_NE(Panel(), nullptr);
  Panel()->move(300, 200);
  PanelKey(Qt::Key_Escape);
  EXPECT_EQ(program_.settings.StringLeft, 300 * 15);
  EXPECT_EQ(program_.settings.StringTop, 200 * 15);
}

}  // namespace
}  // namespace vexo::test
