// SPDX-License-Identifier: MIT
#include "ui/panels/color_panel.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <set>

#include "sound/sound.h"
#include "settings/settings.h"
#include "ui_panels/qt_env.h"

namespace vexo {
namespace {

class RecordingArea : public ColourTarget {
 public:
  Rgb back = RgbOf(0, 192, 192), fore = 0, pen = -1;
  int redraws = 0;
  Rgb AreaBackColor() const override { return back; }
  Rgb AreaForeColor() const override { return fore; }
  void SetAreaBackColor(Rgb c) override { back = c; }
  void SetAreaForeColor(Rgb c) override { fore = c; }
  void SetGridPen(Rgb c) override { pen = c; }
  void RedrawArea() override { ++redraws; }
};

class ColourPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { log.Attach(cues); }
  void TearDown() override {
    if (panel) panel->close();
    test::Settle();
  }
  void Open() {
    panel = new frmVcolor(settings, cues, area, {}, test::Scripted({0.1f, 0.5f, 0.3f, 0.9f, 0.7f}));
    panel->show();
  }
  QScrollBar* Bar(int i) { return panel->findChild<QScrollBar*>(QString("vsbVcolor_%1").arg(i)); }

  Settings settings;
  SoundCues cues{settings};
  test::CueLog log;
  RecordingArea area;
  QPointer<frmVcolor> panel;
};

TEST_F(ColourPanelTest, OpensOnTheColoursTheAreaShows) {
  area.back = RgbOf(12, 34, 56);
  area.fore = RgbOf(200, 100, 0);
  settings.MainBackColor = -1;  // what is shown counts, not the setting
  Open();
  EXPECT_EQ(panel->windowTitle(), "Vexo: Color Setting Panel");
  const int bars[6] = {255 - 12, 255 - 34, 255 - 56, 255 - 200, 255 - 100, 255};
  const char* values[6] = {"12", "34", "56", "200", "100", "0"};
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(Bar(i), nullptr) << i;
    EXPECT_EQ(Bar(i)->minimum(), 0);
    EXPECT_EQ(Bar(i)->maximum(), 255);
    EXPECT_EQ(Bar(i)->value(), bars[i]) << i;
    EXPECT_EQ(panel->ValueLabel(i)->text(), values[i]) << i;
  }
  EXPECT_EQ(panel->Sample()->Back(), area.back);
  EXPECT_EQ(panel->Sample()->Fore(), area.fore);
  EXPECT_EQ(panel->Sample()->Lines(), GridPenFor(area.back, area.fore));
  EXPECT_EQ(panel->Caption(5)->text(), "SHIP'S  NAME");
  EXPECT_EQ(panel->Caption(3)->text(), "ENERGIZE");
}

TEST_F(ColourPanelTest, BarsMovedWithoutEnergizeChangeOnlyTheSample) {
  const Rgb back = area.back;
  Open();
  Bar(0)->setValue(0);   // full red
  Bar(4)->setValue(55);  // green 200
  EXPECT_EQ(panel->ValueLabel(0)->text(), "255");
  EXPECT_EQ(panel->ValueLabel(4)->text(), "200");
  EXPECT_EQ(panel->Sample()->Back(), RgbOf(255, 192, 192));
  EXPECT_EQ(panel->Sample()->Fore(), RgbOf(0, 200, 0));
  EXPECT_EQ(panel->Sample()->Lines(), GridPenFor(RgbOf(255, 192, 192), RgbOf(0, 200, 0)));
  QTest::keyClick(Bar(2), Qt::Key_Escape);
  test::Settle();
  EXPECT_TRUE(panel.isNull());
  EXPECT_EQ(area.back, back);
  EXPECT_EQ(area.redraws, 0);
  EXPECT_EQ(settings.MainBackColor, -1);
  EXPECT_FALSE(settings.ColorGiven);
  EXPECT_EQ(log.Cues(), std::vector<Cue>{Cue::Close});
}

TEST_F(ColourPanelTest, EnergizeAppliesTheBarsAndOtherTextsDoNothing) {
  Open();
  QTest::mouseClick(panel->Caption(0), Qt::LeftButton);  // "BACKGROUND"
  EXPECT_EQ(area.redraws, 0);
  Bar(3)->setValue(0);  // drawing colour red
  QTest::mouseClick(panel->Caption(3), Qt::LeftButton);
  EXPECT_EQ(area.fore, RgbOf(255, 0, 0));
  EXPECT_EQ(settings.MainForeColor, RgbOf(255, 0, 0));
  EXPECT_EQ(settings.MainBackColor, RgbOf(0, 192, 192));
  EXPECT_TRUE(settings.ColorGiven);
  EXPECT_EQ(area.redraws, 1);
  EXPECT_EQ(area.pen, GridPenFor(RgbOf(0, 192, 192), RgbOf(255, 0, 0)));
  EXPECT_EQ(panel->Sample()->Lines(), area.pen);
  EXPECT_TRUE(panel->isVisible());
}

TEST_F(ColourPanelTest, EnergizeIsFramedWhileTheMouseIsOverIt) {
  Open();
  QMouseEvent over(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(panel->Caption(3), &over);
  EXPECT_TRUE(panel->EnergizeFramed());
  QMouseEvent away(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(panel->Sample(), &away);
  EXPECT_FALSE(panel->EnergizeFramed());
}

TEST_F(ColourPanelTest, EveryNewPathShowsAShipsNameAfterTwentyPauses) {
  int pauses = 0;
  panel = new frmVcolor(
      settings, cues, area, [&pauses] { ++pauses; },
      test::Scripted({0.1f, 0.5f, 0.3f, 0.9f, 0.7f, 0.2f}));
  panel->show();
  const QString before = panel->Caption(5)->text();
  std::set<QString> shown;
  int paths = 0;
  for (int tick = 0; tick < 2000 && paths < 3; ++tick) {
    const int pausesBefore = pauses;
    panel->TickOnce();
    if (pauses != pausesBefore) {
      EXPECT_EQ(pauses - pausesBefore, frmVcolor::kPausesBeforePath);
      ++paths;
      shown.insert(panel->Caption(5)->text());
    }
  }
  EXPECT_EQ(paths, 3);
  EXPECT_FALSE(shown.count(before));
  for (const QString& name : shown) {
    bool listed = false;
    for (std::string_view n : ShipAnimation::Names()) listed |= name.toStdString() == n;
    EXPECT_TRUE(listed) << name.toStdString();
  }
}

}  // namespace
}  // namespace vexo
