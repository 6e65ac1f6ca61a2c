// SPDX-License-Identifier: MIT
#include "ui/panels/option_panel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "sound/sound.h"
#include "settings/settings.h"
#include "ui/panels/color_panel.h"
#include "ui_panels/qt_env.h"

namespace vexo {
namespace {

class StillArea : public ColourTarget {
 public:
  Rgb back = RgbOf(0, 192, 192), fore = 0;
  Rgb AreaBackColor() const override { return back; }
  Rgb AreaForeColor() const override { return fore; }
  void SetAreaBackColor(Rgb c) override { back = c; }
  void SetAreaForeColor(Rgb c) override { fore = c; }
  void SetGridPen(Rgb) override {}
  void RedrawArea() override {}
};

class OptionPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.SyncDerived();
    log.Attach(cues);
    option = new QPushButton("opt&Ion", &main);
    option->setObjectName("cmdVhelp_1");
    option->setEnabled(false);
  }
  void TearDown() override {
    if (panel) panel->close();
    if (frmVcolor* c = frmVcolor::Current()) c->close();
    test::Settle();
  }
  void Open() {
    panel = new frmVoption(settings, cues, &area, {}, &main);
    // As the window's opener does: the button comes back on closing.
    panel->SetClosedHook([this] { option->setEnabled(true); });
    panel->show();
  }
  template <typename T>
  T* Find(const char* name) {
    T* w = panel->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  Settings settings;
  SoundCues cues{settings};
  test::CueLog log;
  StillArea area;
  QWidget main;
  QPushButton* option = nullptr;
  QPointer<frmVoption> panel;
};

TEST_F(OptionPanelTest, EveryControlCarriesItsCaption) {
  Open();
  EXPECT_EQ(panel->windowTitle(), "Vexo: Option Setting Panel");
  const std::pair<const char*, const char*> frames[] = {
      {"fraVopbeep_0", "  Warning  "},
      {"fraVoplang", "  List && Help  "},
      {"fraVopchr", "  Character Pitch  "},
      {"fraVopfsize", "  Font Size Expression  "},
      {"fraVopjtex", "  Type of Japanese TeX  "},
      {"fraVopsty_0", "  Style File Usage  "},
  };
  for (const auto& [name, caption] : frames) EXPECT_EQ(Find<QGroupBox>(name)->title(), caption);
  const std::pair<const char*, const char*> buttons[] = {
      {"chkVopsound", "Sound"},
      {"chkVopbeep", "Voice"},
      {"chkVoplang", "Japanese"},
      {"optVopchr_0", "Ngraph"},
      {"optVopchr_1", "TeX"},
      {"optVopfsize_0", "\\xiipt"},
      {"optVopfsize_1", "\\large"},
      {"optVopjtex_0", "NTT JTeX"},
      {"optVopjtex_1", "ASCII Japanese TeX"},
      {"chkVopeep", "eepicsup.sty"},
      {"chkVopsty", "Solid Arrow Head"},
      {"cmdVopdone", "&Make it so!"},
      {"cmdVopcan", "&Disengage"},
      {"cmdVcolor", "&Color"},
  };
  for (const auto& [name, caption] : buttons) {
    EXPECT_EQ(Find<QAbstractButton>(name)->text(), caption);
  }
  EXPECT_EQ(Find<QLabel>("lblVopjunk_1")->text(), "ESC to CLOSE");
  EXPECT_EQ(Find<QLabel>("lblVopjunk_2")->text(), "CAN  BE  CHANGED  AFTERWARDS");
  // The dependent boxes sit in their own frames.
  EXPECT_EQ(Find<QCheckBox>("chkVopbeep")->parentWidget()->objectName(), "fraVopbeep_1");
  EXPECT_EQ(Find<QCheckBox>("chkVopsty")->parentWidget()->objectName(), "fraVopsty_1");
}

TEST_F(OptionPanelTest, FirstRunNoteOnlyOnTheFirstRun) {
  for (const bool first : {true, false}) {
    settings.FirstRun = first;
    Open();
    EXPECT_EQ(Find<QLabel>("lblVopjunk_2")->isVisibleTo(panel), first);
    panel->close();
    test::Settle();
  }
}

TEST_F(OptionPanelTest, UncheckingSoundClearsVoiceAndApplyingTakesEffectAtOnce) {
  settings.Sound = true;
  settings.Voice = true;
  Open();
  auto* sound = Find<QCheckBox>("chkVopsound");
  auto* voice = Find<QCheckBox>("chkVopbeep");
  EXPECT_TRUE(voice->isChecked());
  EXPECT_TRUE(voice->isEnabled());
  QTest::mouseClick(sound, Qt::LeftButton);
  EXPECT_FALSE(voice->isChecked());
  EXPECT_FALSE(voice->isEnabled());
  EXPECT_FALSE(Find<QGroupBox>("fraVopbeep_1")->isEnabled());
  EXPECT_TRUE(settings.Sound);  // nothing before the apply

  Find<QRadioButton>("optVopfsize_1")->click();
  QTest::mouseClick(Find<QPushButton>("cmdVopdone"), Qt::LeftButton);
  EXPECT_FALSE(settings.Sound);
  EXPECT_FALSE(settings.Voice);
  EXPECT_FALSE(settings.Xpt);
  EXPECT_EQ(settings.SizeDeclSet, 1);
  EXPECT_FALSE(Find<QPushButton>("cmdVopcan")->isVisibleTo(panel));
  EXPECT_FALSE(Find<QPushButton>("cmdVopcan")->isEnabled());
  EXPECT_TRUE(panel->isVisible());

  // The next cue follows the new Sound setting: a beep, not a wave file.
  log.events.clear();
  cues.WarningCue();
  ASSERT_EQ(log.events.size(), 1u);
  EXPECT_EQ(log.events[0].output, CueOutput::Beep);
}

TEST_F(OptionPanelTest, ClearedStyleFileGivesNoSolidArrowWhateverTheBoxShowed) {
  Open();
  auto* eep = Find<QCheckBox>("chkVopeep");
  auto* arrow = Find<QCheckBox>("chkVopsty");
  EXPECT_TRUE(arrow->isChecked());
  QTest::mouseClick(eep, Qt::LeftButton);
  EXPECT_FALSE(arrow->isEnabled());
  EXPECT_FALSE(arrow->isChecked());
  QTest::mouseClick(eep, Qt::LeftButton);
  EXPECT_TRUE(arrow->isEnabled());
  EXPECT_FALSE(arrow->isChecked());
  QTest::mouseClick(eep, Qt::LeftButton);
  panel->Apply();
  EXPECT_FALSE(settings.Eepicsup);
  EXPECT_FALSE(settings.Eepicarrow);
  EXPECT_EQ(settings.StyleFileIndex, 0);
}

TEST_F(OptionPanelTest, WithoutJapaneseFontsTheLanguageBoxIsOffAndDisabled) {
  settings.JapaneseFontsOK = false;
  settings.Japanese = true;
  Open();
  EXPECT_FALSE(settings.Japanese);
  EXPECT_FALSE(Find<QCheckBox>("chkVoplang")->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>("chkVoplang")->isChecked());
}

TEST_F(OptionPanelTest, EscapeAndDisengageCloseWithoutApplying) {
  for (const char* way : {"escape", "disengage"}) {
    Open();
    log.events.clear();
    option->setEnabled(false);
    Find<QCheckBox>("chkVopeep")->click();
    if (std::string(way) == "escape") {
      QTest::keyClick(Find<QCheckBox>("chkVopsound"), Qt::Key_Escape);
    } else {
      QTest::mouseClick(Find<QPushButton>("cmdVopcan"), Qt::LeftButton);
    }
    test::Settle();
    EXPECT_TRUE(panel.isNull()) << way;
    EXPECT_TRUE(settings.Eepicsup) << way;
    EXPECT_TRUE(option->isEnabled()) << way;
    EXPECT_EQ(log.Cues(), std::vector<Cue>{Cue::Close}) << way;
  }
}

TEST_F(OptionPanelTest, ColourButtonOpensOneColourPanel) {
  Open();
  QTest::mouseClick(Find<QPushButton>("cmdVcolor"), Qt::LeftButton);
  frmVcolor* first = frmVcolor::Current();
  ASSERT_NE(first, nullptr);
  QTest::mouseClick(Find<QPushButton>("cmdVcolor"), Qt::LeftButton);
  int open = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) open += w->objectName() == "frmVcolor" ? 1 : 0;
  EXPECT_EQ(open, 1);
  EXPECT_EQ(frmVcolor::Current(), first);
}

}  // namespace
}  // namespace vexo
