// SPDX-License-Identifier: MIT
// The preview, the option and colour panels and the demonstration, opened
// from a started main window.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

#include "common/legibility.h"
#include "ui/main/demo_run.h"
#include "ui/panels/color_panel.h"
#include "ui/panels/io_panel.h"
#include "ui/panels/option_panel.h"
#include "ui/panels/preview_panel.h"
#include "ui_main/main_fixture.h"

namespace vexo::test {
namespace {

class PanelsTest : public MainWindowTest {
 protected:
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      const QString n = w->objectName();
      if (n == "frmVpreview" || n == "frmVoption" || n == "frmVcolor") w->close();
    }
    MainWindowTest::TearDown();
  }

  void StartWithPanels() {
    program_.BusyPause = std::chrono::microseconds(0);
    MakeWindow();
    window_->Cues().SetRecorder([this](const CueEvent& e) { cues_.push_back(e.cue); });
    root_->AddViewPanels();
    window_->Start();
    QCoreApplication::processEvents();
  }

  // A settings file that makes the start no first run.
  void NotFirstRun() {
    WriteIni("[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]\r\nEND\r\n");
  }

  static void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  std::vector<QWidget*> Hideable() {
    std::vector<QWidget*> out;
    for (const char* name :
         {"cmdVdraw_0", "cmdVedit_8", "cmdVpre", "cmdVexoend", "lblVexoloc_3", "picVlwidth",
          "picVlstyle_2", "picVexoScale_0", "picVexoScale_3", "imgVjunk_1"}) {
      out.push_back(Find<QWidget>(name));
    }
    return out;
  }
};

TEST_F(PanelsTest, FirstStartOpensTheOptionPanelWithTheButtonEnabled) {
  StartWithPanels();
  QWidget* panel = TopLevel("frmVoption");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->findChild<QLabel*>("lblVopjunk_2")->isVisible());
  EXPECT_TRUE(Find<QPushButton>("cmdVhelp_1")->isEnabled());
  // The button brings the open panel forward instead of a second one.
  Click("cmdVhelp_1");
  int open = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) open += w->objectName() == "frmVoption";
  EXPECT_EQ(open, 1);
}

TEST_F(PanelsTest, OptionButtonDisablesItselfAndIsRefusedWhileACommandIsBusy) {
  NotFirstRun();
  StartWithPanels();
  EXPECT_EQ(TopLevel("frmVoption"), nullptr);
  AddZigzags(1);
  Click("cmdVedit_0");  // Copy holds the drawing area
  cues_.clear();
  Click("cmdVhelp_1");
  EXPECT_EQ(TopLevel("frmVoption"), nullptr);
  EXPECT_EQ(Count(Cue::Warning), 1);

  Key(Qt::Key_Delete);  // ends Copy
  Click("cmdVhelp_1");
  QWidget* panel = TopLevel("frmVoption");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Find<QPushButton>("cmdVhelp_1")->isEnabled());
  QTest::keyClick(panel, Qt::Key_Escape);
  Settle();
  EXPECT_TRUE(Find<QPushButton>("cmdVhelp_1")->isEnabled());
}

TEST_F(PanelsTest, ViewOpensOnePreviewAndItsClosingGivesTheButtonBack) {
  NotFirstRun();
  StartWithPanels();
  Click("cmdVpre");
  EXPECT_EQ(TopLevel("frmVpreview"), nullptr);  // empty drawing
  EXPECT_EQ(Count(Cue::Warning), 1);
  AddZigzags(2);
  Click("cmdVpre");
  QWidget* preview = TopLevel("frmVpreview");
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(Find<QPushButton>("cmdVpre")->isEnabled());
  EXPECT_EQ(Count(Cue::Open) + Count(Cue::Close), 1);  // only the start's cue
  W().Commands().KeyCommand('V', 7);                   // Shift+Ctrl+Alt+V while it is open
  int open = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) open += w->objectName() == "frmVpreview";
  EXPECT_EQ(open, 1);
  preview->close();
  Settle();
  EXPECT_TRUE(Find<QPushButton>("cmdVpre")->isEnabled());
}

// The option, colour and input and output panels play the window's cues and
// reach into it: none of them may be left behind when it goes.
TEST_F(PanelsTest, NoPanelOutlivesTheMainWindow) {
  NotFirstRun();
  StartWithPanels();
  root_->AddIoPanel();
  Click("cmdVhelp_1");
  QWidget* option = TopLevel("frmVoption");
  ASSERT_NE(option, nullptr);
  QTest::mouseClick(option->findChild<QPushButton*>("cmdVcolor"), Qt::LeftButton);
  ASSERT_NE(frmVcolor::Current(), nullptr);
  Click("cmdVfileload");
  ASSERT_NE(TopLevel("frmVio"), nullptr);
  window_.reset();
  Settle();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(qobject_cast<frmVoption*>(w) || qobject_cast<frmVcolor*>(w) ||
                 qobject_cast<frmVio*>(w))
        << w->objectName().toStdString();
  }
}

// Every text of the main window and of each panel it opens can be read
// against what is painted behind it.
TEST_F(PanelsTest, EveryWindowsTextsCanBeRead) {
  NotFirstRun();
  StartWithPanels();
  root_->AddIoPanel();
  Settle();
  testing::ExpectReadable(&W(), "main window");
  Click("cmdVedit_2");  // the angle box shows
  Settle();
  testing::ExpectReadable(&W(), "main window, rotating");
  Click("cmdVdraw_8");
  Settle();
  ASSERT_NE(TopLevel("frmVstring"), nullptr);
  testing::ExpectReadable(TopLevel("frmVstring"), "string panel");
  TopLevel("frmVstring")->close();
  Settle();
  Click("cmdVhelp_1");
  QWidget* option = TopLevel("frmVoption");
  ASSERT_NE(option, nullptr);
  testing::ExpectReadable(option, "option panel");
  QTest::mouseClick(option->findChild<QPushButton*>("cmdVcolor"), Qt::LeftButton);
  ASSERT_NE(frmVcolor::Current(), nullptr);
  Settle();
  testing::ExpectReadable(frmVcolor::Current(), "colour panel");
  frmVcolor::Current()->close();
  option->close();
  Settle();
  AddZigzags(1);
  Click("cmdVkill_1");  // the question of the clear
  Settle();
  ASSERT_NE(TopLevel("frmVok"), nullptr);
  testing::ExpectReadable(TopLevel("frmVok"), "confirmation panel");
  Answer(false);
  Click("cmdVhelp_0");
  Settle();
  if (QWidget* version = TopLevel("frmVver")) testing::ExpectReadable(version, "version panel");
}

TEST_F(PanelsTest, EnergizeColoursTheAreaAndTheSamplesAndRedraws) {
  NotFirstRun();
  StartWithPanels();
  AddZigzags(1);
  Click("cmdVhelp_1");
  QWidget* option = TopLevel("frmVoption");
  ASSERT_NE(option, nullptr);
  QTest::mouseClick(option->findChild<QPushButton*>("cmdVcolor"), Qt::LeftButton);
  frmVcolor* colour = frmVcolor::Current();
  ASSERT_NE(colour, nullptr);

  // Unchanged colours: nothing given, but the grid pen is set anew.
  W().State().grid.GridPen = 12345;
  QTest::mouseClick(colour->Caption(3), Qt::LeftButton);
  EXPECT_FALSE(program_.settings.ColorGiven);
  EXPECT_EQ(W().State().grid.GridPen, GridPenFor(RgbOf(0, 192, 192), 0));

  colour->SetBar(2, 255);  // background blue 0
  colour->SetBar(3, 0);    // drawing colour red
  EXPECT_EQ(W().AreaView()->Surface().BackColor(), RgbOf(0, 192, 192));
  QTest::mouseClick(colour->Caption(3), Qt::LeftButton);
  const Rgb back = RgbOf(0, 192, 0), fore = RgbOf(255, 0, 0);
  EXPECT_TRUE(program_.settings.ColorGiven);
  EXPECT_EQ(W().AreaView()->Surface().BackColor(), back);
  EXPECT_EQ(W().AreaView()->Surface().ForeColor(), fore);
  EXPECT_EQ(FromQRgb(Find<QWidget>("picVlstyle_1")->palette().color(QPalette::Window).rgb()), back);
  EXPECT_EQ(FromQRgb(Find<LineControl>("linVlwidth")->Color().rgb()), fore);
  EXPECT_EQ(W().State().grid.GridPen, GridPenFor(back, fore));
  const QImage image = AreaImage();
  EXPECT_EQ(FromQRgb(image.pixel(image.width() - 2, image.height() - 2)), back);
  EXPECT_EQ(FromQRgb(image.pixel(20, 20)), fore);  // the zigzag's first node, redrawn
}

TEST_F(PanelsTest, DemoDoesNothingWhileTheDrawingHoldsObjects) {
  NotFirstRun();
  StartWithPanels();
  AddZigzags(1);
  W().SetStatus("kept");
  const QImage before = AreaImage();
  RunDemo(W());
  EXPECT_EQ(Status(), "kept");
  EXPECT_FALSE(W().State().DemoRunning);
  EXPECT_EQ(AreaImage(), before);
}

TEST_F(PanelsTest, DemoTypesOnABlackAreaAndEscRestoresTheWindow) {
  NotFirstRun();
  StartWithPanels();
  Click("cmdVgrid");  // the grid must come back afterwards
  const QImage before = AreaImage();
  const Rgb back = W().AreaView()->Surface().BackColor();
  auto* usage = Find<QPlainTextEdit>("txtVexo");
  const QString usageStyle = usage->styleSheet();

  QImage during;
  bool hiddenDuring = false;
  std::string statusDuring;
  QTimer esc;
  esc.setInterval(0);
  int ticks = 0;
  QObject::connect(&esc, &QTimer::timeout, [&] {
    if (++ticks < 40) return;
    esc.stop();
    during = AreaImage();
    statusDuring = Status();
    hiddenDuring = true;
    for (QWidget* w : Hideable()) hiddenDuring &= !w->isVisible();
    W().Commands().KeyCommand(27, 0);
  });
  esc.start();
  RunDemo(W());

  ASSERT_FALSE(during.isNull()) << "the demonstration ended before the Esc";
  EXPECT_EQ(statusDuring, "ESC to STOP");
  EXPECT_TRUE(hiddenDuring);
  EXPECT_EQ(FromQRgb(during.pixel(during.width() - 1, during.height() - 1)), RgbOf(0, 0, 0));
  bool typed = false;
  for (int y = 0; y < during.height() && !typed; ++y) {
    for (int x = 0; x < during.width() && !typed; ++x)
      typed = during.pixel(x, y) == qRgb(255, 255, 255);
  }
  EXPECT_TRUE(typed);

  EXPECT_FALSE(W().State().DemoRunning);
  EXPECT_EQ(Status(), "");
  for (QWidget* w : Hideable()) EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_EQ(W().AreaView()->Surface().BackColor(), back);
  EXPECT_EQ(AreaImage(), before);  // redrawn, grid included
  EXPECT_EQ(usage->styleSheet(), usageStyle);
  EXPECT_EQ(W().findChild<QWidget*>("picVcmdsDemo"), nullptr);
}

TEST_F(PanelsTest, ClosingTheWindowStopsTheDemo) {
  NotFirstRun();
  StartWithPanels();
  QTimer::singleShot(0, [this] { W().close(); });
  RunDemo(W());
  // Returning at all is the point: the loop must not type on for minutes.
  EXPECT_TRUE(W().Unloaded());
  EXPECT_FALSE(W().isVisible());
}

// Each panel the window opens takes its controls while it is open and gives
// them back when it closes, however it was made; only the input and output
// panel holds the drawing meanwhile.
TEST_F(PanelsTest, EveryPanelGivesBackWhatItsOpeningTook) {
  NotFirstRun();
  StartWithPanels();
  root_->AddIoPanel();
  AddZigzags(1);  // the preview refuses an empty drawing
  struct Case {
    const char* button;
    const char* panel;
    std::vector<const char*> taken;
    bool holdsDrawing;
  };
  const Case cases[] = {
      {"cmdVhelp_0", "frmVver", {"cmdVhelp_0"}, false},
      {"cmdVhelp_1", "frmVoption", {"cmdVhelp_1"}, false},
      {"cmdVpre", "frmVpreview", {"cmdVpre"}, false},
      {"cmdVfileload", "frmVio", {"picVcmds", "cmdVfileload", "cmdVfilesave"}, true},
  };
  for (const Case& c : cases) {
    Click(c.button);
    Settle();
    QWidget* panel = TopLevel(c.panel);
    ASSERT_NE(panel, nullptr) << c.panel;
    for (const char* name : c.taken) EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_EQ(W().PanelHoldsDrawing(), c.holdsDrawing) << c.panel;
    panel->close();
    Settle();
    for (const char* name : c.taken) EXPECT_TRUE(Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(W().PanelHoldsDrawing()) << c.panel;
  }
}

// The version panel's closing clears the status only when it is the panel's own.
TEST_F(PanelsTest, VersionPanelClearsOnlyItsOwnStatus) {
  NotFirstRun();
  StartWithPanels();
  struct Case {
    const char* status;
    const char* after;
  };
  for (Case c : {Case{" Version", ""}, Case{"Copying", "Copying"}}) {
    Click("cmdVhelp_0");
    QWidget* panel = TopLevel("frmVver");
    ASSERT_NE(panel, nullptr);
    W().SetStatus(c.status);
    panel->close();
    Settle();
    EXPECT_EQ(Text("lblVexo"), c.after) << c.status;
    EXPECT_TRUE(Find<QWidget>("cmdVhelp_0")->isEnabled());
  }
}

// The program's root goes before its window: the panels it made go with it,
// and the window opens nothing more.
TEST_F(PanelsTest, TheRootTakesItsPanelsWithIt) {
  NotFirstRun();
  StartWithPanels();
  root_->AddIoPanel();
  Click("cmdVhelp_0");
  Click("cmdVhelp_1");
  Click("cmdVfileload");
  std::vector<QPointer<QWidget>> panels;
  for (const char* name : {"frmVver", "frmVoption", "frmVio"}) {
    panels.emplace_back(TopLevel(name));
    ASSERT_FALSE(panels.back().isNull()) << name;
  }
  root_.reset();
  Settle();
  for (const QPointer<QWidget>& p : panels) EXPECT_TRUE(p.isNull());
  EXPECT_FALSE(W().PanelHoldsDrawing());
  W().OpenVersionPanel();
  W().OpenIoPanel(false);
  Settle();
  EXPECT_EQ(TopLevel("frmVver"), nullptr);
  EXPECT_EQ(TopLevel("frmVio"), nullptr);
}

}  // namespace
}  // namespace vexo::test
