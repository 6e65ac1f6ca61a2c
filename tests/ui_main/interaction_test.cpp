// SPDX-License-Identifier: MIT
// Grid, width and style, scrolling, keys, the read-out, the usage area and
// the version panel.
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <functional>

#include "main_fixture.h"
#include "render/render.h"
#include "platform/fonts.h"
#include "ui/main/usage_text.h"
#include "ui/panels/string_panel.h"

namespace vexo::test {
namespace {

QString Usage(Command code) {
  QString s = QString::fromStdU16String(UsageText(code, false));
  s.replace("\r\n", "\n");
  return s;
}

TEST_F(MainWindowTest, GridCyclesTwoFiveTenOff) {
  Start();
  AddZigzags(1);
  const QImage clean = AreaImage();
  const int pitches[] = {2, 5, 10};
  std::vector<QImage> shown;
  for (int pitch : pitches) {
    Click("cmdVgrid");
    EXPECT_TRUE(W().State().grid.GridOn);
    EXPECT_EQ(W().State().grid.GridPitch, pitch);
    shown.push_back(AreaImage());
    EXPECT_NE(shown.back(), clean) << pitch;
    // Exactly the grid of this pitch: a redraw with the grid on gives the same picture.
    QImage redrawn = shown.back();
    W().RedrawNeeded();
    EXPECT_EQ(AreaImage(), redrawn) << pitch;
  }
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_NE(shown[1], shown[2]);
  Click("cmdVgrid");
  EXPECT_FALSE(W().State().grid.GridOn);
  EXPECT_EQ(AreaImage(), clean);
  EXPECT_EQ(Count(Cue::Warning), 0);

  // The same through Shift+Ctrl+Alt+G.
  Key(Qt::Key_G, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(W().State().grid.GridOn);
  EXPECT_EQ(AreaImage(), shown[0]);
}

TEST_F(MainWindowTest, WidthAndStyleCycleWithTheirSamples) {
  Start();
  auto* line = Find<LineControl>("linVlwidth");
  EXPECT_EQ(line->PenWidth(), 1);
  const int widths[] = {2, 3, 1, 2};
  for (int w : widths) {
    Click("cmdVlpatten_0");
    EXPECT_EQ(line->PenWidth(), w);
    EXPECT_EQ(W().State().CurWidth, w - 1);
  }
  QWidget* cmds = Find<QWidget>("picVcmds");
  const QPoint sampleCentre = Find<QWidget>("picVlstyle_0")->geometry().center();
  EXPECT_EQ(cmds->childAt(sampleCentre)->objectName(), "picVlstyle_0");
  const int styles[] = {1, 2, 3, 0, 1};
  for (int s : styles) {
    Click("cmdVlpatten_1");
    EXPECT_EQ(W().State().CurStyle, s);
    EXPECT_EQ(cmds->childAt(sampleCentre)->objectName(), QString("picVlstyle_%1").arg(s));
  }
  EXPECT_EQ(Find<LineControl>("linVlstyle_2")->Style(), Qt::DashLine);
  // Never refused, not even during a command.
  AddZigzags(1);
  Click("cmdVedit_0");
  cues_.clear();
  Click("cmdVlpatten_0");
  EXPECT_EQ(Count(Cue::Warning), 0);
  EXPECT_EQ(Status(), "Copying");
}

TEST_F(MainWindowTest, ScrollSelectorsMoveTheViewAtAnyTime) {
  Start();
  AddZigzags(2);
  // Put the figure where the scrolled view will show it.
  for (int o = 0; o < S().ObjCount; ++o) {
    for (int i = 0; i <= 1; ++i) {
      S().NodeX(o, i) += 200;
      S().NodeY(o, i) += 400;
    }
  }
  W().RedrawNeeded();
  Click("cmdVedit_0");  // marks shown
  ClickLabel("lblVdeck_2");
  EXPECT_EQ(S().ScrollY, 400.0f);
  const auto colour = [this](const char* name) {
    return Find<QLabel>(name)->palette().color(QPalette::WindowText);
  };
  EXPECT_EQ(colour("lblVdeck_2"), QColor(192, 192, 255));
  for (const char* other : {"lblVdeck_0", "lblVdeck_1", "lblVdeck_3"}) {
    EXPECT_EQ(colour(other), QColor(100, 100, 255)) << other;  // readable on black
  }
  ClickLabel("lblVside_1");
  EXPECT_EQ(S().ScrollX, 200.0f);
  EXPECT_EQ(colour("lblVside_1"), QColor(192, 192, 255));
  EXPECT_EQ(colour("lblVside_0"), QColor(100, 100, 255));
  // The command goes on, with the marks redrawn at the new offset.
  EXPECT_EQ(W().State().CurCommand, Command::Copy);
  EXPECT_EQ(W().State().MarkLevel, 1);
  const QImage shown = AreaImage();
  W().RedrawNeeded();
  const QImage clean = AreaImage();
  EXPECT_NE(shown, clean);
  W().Commands().Gestures().RestoreMarks();
  EXPECT_EQ(AreaImage(), shown);

  ClickLabel("lblVside_0");
  ClickLabel("lblVdeck_0");
  EXPECT_EQ(S().ScrollX, 0.0f);
  EXPECT_EQ(S().ScrollY, 0.0f);
}

TEST_F(MainWindowTest, ReadOutAndStripMarkersFollowTheMouse) {
  Start();
  MoveOnArea(2, 49);
  EXPECT_EQ(Text("lblVexoloc_3"), ".50");
  EXPECT_EQ(Text("lblVexoloc_4"), "12.25");
  QWidget* m0 = Find<QWidget>("shpVscale_0");
  QWidget* m1 = Find<QWidget>("shpVscale_1");
  MoveOnArea(100, 60);
  EXPECT_EQ(m0->x(), static_cast<int>(100 - m0->width() / 2.0f + 2));
  EXPECT_EQ(m1->y(), static_cast<int>(60 - m1->height() / 2.0f + 2));
  // Ctrl snaps to whole millimetres; the scroll offset is added.
  ClickLabel("lblVside_1");
  MoveOnArea(7.9, 8, Qt::ControlModifier);
  EXPECT_EQ(Text("lblVexoloc_3"), "51.00");
  EXPECT_EQ(Text("lblVexoloc_4"), "2.00");
  EXPECT_TRUE(W().Gesture().SnapOn);
  MoveOnArea(10, 10);
  EXPECT_FALSE(W().Gesture().SnapOn);
}

// The command table names each command's button: in the usage area, every
// one of them shows its own command's text.
TEST_F(MainWindowTest, EveryCommandButtonShowsItsOwnUsageText) {
  Start();
  auto* text = Find<QPlainTextEdit>("txtVexo");
  Click("cmdVhelp_2");
  ASSERT_TRUE(W().State().UsageMode);
  for (const CommandEntry& e : kCommandTable) {
    if (e.code == Command::Query) continue;  // disabled while the area is open
    W().Commands().Gestures().CancelCommand();
    text->clear();
    Click(std::string(e.button).c_str());
    EXPECT_EQ(text->toPlainText(), Usage(e.code)) << e.name << " on " << e.button;
  }
}

TEST_F(MainWindowTest, ArrowKeysMoveThePointCursorInsideTheArea) {
  Start();
  AreaState& a = W().Gesture();
  a.CursorX = 1;
  a.CursorY = 1;
  Key(Qt::Key_Up);  // would reach 0
  Key(Qt::Key_Left);
  EXPECT_EQ(a.CursorX, 1.0f);
  EXPECT_EQ(a.CursorY, 1.0f);
  Key(Qt::Key_Down);
  Key(Qt::Key_Right);
  EXPECT_EQ(a.CursorX, 2.0f);
  EXPECT_EQ(a.CursorY, 2.0f);
  EXPECT_EQ(Text("lblVexoloc_3"), ".50");
  a.CursorX = 8;
  a.CursorY = 8;
  Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(a.CursorX, 12.0f);
  Key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(a.CursorY, 12.0f);
  // The far edge is never reached.
  const int w = W().AreaView()->Surface().Width();
  a.CursorX = static_cast<float>(w - 1);
  Key(Qt::Key_Right);
  EXPECT_EQ(a.CursorX, static_cast<float>(w - 1));
  // The cursor is drawn in invert mode and left behind as a trace.
  W().RedrawNeeded();
  const QImage clean = AreaImage();
  a.CursorX = 50;
  a.CursorY = 50;
  Key(Qt::Key_Down);
  EXPECT_NE(AreaImage(), clean);
  EXPECT_EQ(W().AreaView()->Surface().Mode(), DrawMode::Copy);

  // Esc stops the demonstration.
  W().State().DemoRunning = true;
  Key(Qt::Key_Escape);
  EXPECT_FALSE(W().State().DemoRunning);
}

TEST_F(MainWindowTest, ShiftCtrlAltLettersAndNothingElse) {
  Start();
  AddZigzags(1);
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(TopLevel("frmVok"), nullptr);
  Key(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  EXPECT_NE(TopLevel("frmVok"), nullptr);
  EXPECT_EQ(Status(), "All CLEAR?");
  Answer(false);
  EXPECT_EQ(Status(), "Data Secured!");
  // View with objects stops where the preview would open: no refusal.
  cues_.clear();
  Key(Qt::Key_V, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(Count(Cue::Warning), 0);
  Click("cmdVedit_0");
  Key(Qt::Key_L, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  Key(Qt::Key_S, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  Key(Qt::Key_X, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(Count(Cue::Warning), 3);
  EXPECT_FALSE(ended_);
}

TEST_F(MainWindowTest, QueryOpensTheUsageAreaWithTheGeneralText) {
  Start();
  auto* text = Find<QPlainTextEdit>("txtVexo");
  QWidget* screen = Find<QWidget>("picVscreen");
  QWidget* area = Find<QWidget>("picVexo");
  const int closedHeight = area->height();
  Click("cmdVhelp_2");
  EXPECT_TRUE(W().State().UsageMode);
  EXPECT_EQ(text->toPlainText(), Usage(Command::Query));
  EXPECT_FALSE(Find<QWidget>("cmdVhelp_2")->isEnabled());
  EXPECT_EQ(screen->y(), 0);
  EXPECT_EQ(area->height(), Px(5600 - 2445));
  EXPECT_LT(area->height(), closedHeight);
  EXPECT_EQ(Find<QWidget>("picVexoScale_1")->height(), area->height());
  EXPECT_EQ(Find<QWidget>("picVexoScale_3")->height(), area->height());
  EXPECT_EQ(QApplication::focusWidget(), area);

  // Every command now shows its text first, and still acts.
  Click("cmdVlpatten_0");
  EXPECT_EQ(text->toPlainText(), Usage(Command::Width));
  EXPECT_EQ(W().State().CurWidth, 1);
  Click("cmdVdraw_4");
  EXPECT_EQ(text->toPlainText(), Usage(Command::Circle));
  EXPECT_EQ(Status(), "Circles");
  Click("cmdVpre");  // empty store: text, then the refusal
  EXPECT_EQ(text->toPlainText(), Usage(Command::View));
  EXPECT_EQ(Count(Cue::Warning), 1);

  cues_.clear();
  QTest::mouseClick(Find<QWidget>("picVhlpquit"), Qt::LeftButton);
  EXPECT_FALSE(W().State().UsageMode);
  EXPECT_EQ(text->toPlainText(), "");
  EXPECT_TRUE(Find<QWidget>("cmdVhelp_2")->isEnabled());
  EXPECT_EQ(screen->y(), Px(-1480));
  EXPECT_EQ(area->height(), closedHeight);
  EXPECT_EQ(W().AreaView()->Surface().Height(), closedHeight);
  EXPECT_EQ(Count(Cue::Close), 1);
}

TEST_F(MainWindowTest, QueryDuringCopyShowsTheCopyText) {
  Start();
  AddZigzags(2);
  Click("cmdVedit_0");
  Click("cmdVhelp_2");
  auto* text = Find<QPlainTextEdit>("txtVexo");
  EXPECT_EQ(text->toPlainText(), Usage(Command::Copy));
  EXPECT_EQ(W().State().CurCommand, Command::Copy);
  // Refused commands give the warning without their text.
  cues_.clear();
  for (const char* name : {"cmdVfileload", "cmdVkill_0", "cmdVhelp_0"}) Click(name);
  EXPECT_EQ(Count(Cue::Warning), 3);
  EXPECT_EQ(text->toPlainText(), Usage(Command::Copy));
  // Closing and opening again shows the active command's text again.
  QTest::mouseClick(Find<QWidget>("picVhlpquit"), Qt::LeftButton);
  Click("cmdVhelp_2");
  EXPECT_EQ(text->toPlainText(), Usage(Command::Copy));
}

TEST_F(MainWindowTest, JapaneseOptionShowsTheJapaneseTexts) {
  Start();
  program_.settings.Japanese = true;
  Click("cmdVhelp_2");
  auto* text = Find<QPlainTextEdit>("txtVexo");
  QString expected = QString::fromStdU16String(UsageText(Command::Query, true));
  expected.replace("\r\n", "\n");
  EXPECT_EQ(text->toPlainText(), expected);
  const QString japaneseFamily = text->font().family();
  // Closing goes back to Arial and an empty box.
  QTest::mouseClick(Find<QWidget>("picVhlpquit"), Qt::LeftButton);
  EXPECT_EQ(text->toPlainText(), "");
  const QString arial = FontFamilyFor("Arial");
  ASSERT_FALSE(arial.isEmpty()) << "Arial maps to DejaVu Sans (fonts-dejavu-core)";
  EXPECT_EQ(text->font().family(), arial);
  const QString family = FontFamilyFor("ＭＳ Ｐゴシック");
  if (family.isEmpty()) GTEST_SKIP() << "no Japanese font installed (fonts-ipafont-gothic)";
  EXPECT_EQ(japaneseFamily, family);
}

TEST_F(MainWindowTest, LaterWindowsOpenThroughTheirOpeners) {
  Start();
  int demo = 0, preview = 0, option = 0;
  std::vector<bool> io;
  W().openers().demo = [&] { ++demo; };
  W().openers().preview = [&] { ++preview; };
  W().openers().optionPanel = [&] { ++option; };
  W().openers().ioPanel = [&](bool save) { io.push_back(save); };
  QTest::mouseDClick(Find<QWidget>("imgVjunk_1"), Qt::LeftButton);
  EXPECT_EQ(demo, 1);
  Click("cmdVfilesave");  // nothing to save: the panel stays shut
  EXPECT_TRUE(io.empty());
  Click("cmdVfileload");
  EXPECT_EQ(io, std::vector<bool>{false});
  EXPECT_FALSE(Find<QWidget>("cmdVfileload")->isEnabled());
  EXPECT_FALSE(Find<QWidget>("picVcmds")->isEnabled());
  // What the panel does when it closes.
  for (const char* n : {"picVcmds", "cmdVfileload", "cmdVfilesave"})
    Find<QWidget>(n)->setEnabled(true);

  AddZigzags(2);
  S().BoxMaxX = 9999;
  S().BoxMinX = -9999;
  Click("cmdVfilesave");
  EXPECT_EQ(io.size(), 2u);
  // Saving gathers the extents anew from the drawn objects.
  EXPECT_LT(S().BoxMaxX, 9999);
  EXPECT_GE(S().BoxMinX, 0);
  Find<QWidget>("picVcmds")->setEnabled(true);
  Click("cmdVpre");
  EXPECT_EQ(preview, 1);
  EXPECT_FALSE(Find<QWidget>("cmdVpre")->isEnabled());
  Click("cmdVhelp_1");
  EXPECT_EQ(option, 1);
  EXPECT_FALSE(Find<QWidget>("cmdVhelp_1")->isEnabled());
  Click("cmdVdraw_8");
  ASSERT_NE(W().StringPanel(), nullptr);
  EXPECT_TRUE(W().StringPanel()->isVisible());
  EXPECT_TRUE(W().State().CommandBusy);
}

TEST_F(MainWindowTest, CloseButtonFrameFollowsTheMouse) {
  Start();
  auto* quit = Find<CloseButtonPicture>("picVhlpquit");
  QMouseEvent over(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(quit, &over);
  EXPECT_TRUE(quit->Framed());
  QMouseEvent off(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
  QApplication::sendEvent(Find<QWidget>("cmdVdraw_3"), &off);
  EXPECT_FALSE(quit->Framed());
  // Over the screen area the read-out is blanked as well.
  MoveOnArea(8, 8);
  QMouseEvent screen(QEvent::MouseMove, QPointF(3, 200), QPointF(3, 200), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Find<QWidget>("picVscreen"), &screen);
  EXPECT_EQ(Text("lblVexoloc_3"), "");
  EXPECT_EQ(Text("lblVexoloc_4"), "");
}

TEST_F(MainWindowTest, WhoShowsTheVersionPanel) {
  Start();
  Click("cmdVhelp_0");
  QWidget* panel = TopLevel("frmVver");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Find<QWidget>("cmdVhelp_0")->isEnabled());
  QWidget* picture = panel->findChild<QWidget*>("picVversion");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->x(), Px(840));
  EXPECT_EQ(Count(Cue::Open), 2);  // start-up and the panel
  panel->close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Find<QWidget>("cmdVhelp_0")->isEnabled());
}

TEST_F(MainWindowTest, PanelsThatPlayTheWindowsCuesGoWithTheWindow) {
  Start();
  Click("cmdVhelp_0");
  QPointer<QWidget> version = TopLevel("frmVver");
  ASSERT_NE(version, nullptr);
  window_.reset();
  // Closing it now would play a cue through the destroyed window's cues.
  EXPECT_TRUE(version.isNull());
}

// Watches top-level windows being shown.
class ShowWatch : public QObject {
 public:
  std::function<void(QWidget*)> shown;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      if (w->isWindow() && shown) shown(w);
    }
    return false;
  }
};

TEST_F(MainWindowTest, VersionPanelLeavesBeforeTheClosingPanel) {
  Start();
  Click("cmdVhelp_0");
  ASSERT_NE(TopLevel("frmVver"), nullptr);
  bool versionShownAtClose = true;
  bool closingSeen = false;
  ShowWatch watch;
  watch.shown = [&](QWidget* w) {
    if (w->objectName() != "frmVclosing") return;
    closingSeen = true;
    versionShownAtClose = TopLevel("frmVver") != nullptr;
  };
  qApp->installEventFilter(&watch);
  Click("cmdVexoend");
  qApp->removeEventFilter(&watch);
  EXPECT_TRUE(ended_);
  EXPECT_TRUE(closingSeen);
  EXPECT_FALSE(versionShownAtClose);
}

TEST_F(MainWindowTest, UsageTextCannotBeTypedIntoButScrolls) {
  Start();
  Click("cmdVhelp_2");
  auto* text = Find<QPlainTextEdit>("txtVexo");
  const QString before = text->toPlainText();
  ASSERT_GT(text->verticalScrollBar()->maximum(), 0) << "the general text should need scrolling";
  text->setFocus();
  QTest::keyClicks(text, "abc");
  QTest::keyClick(text, Qt::Key_Backspace);
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_EQ(text->toPlainText(), before);
  QTest::keyClick(text, Qt::Key_PageDown);
  EXPECT_GT(text->verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace vexo::test
