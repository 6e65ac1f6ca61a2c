// SPDX-License-Identifier: MIT
#include "ui/panels/alert_panel.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "settings/settings.h"
#include "ui_panels/qt_env.h"

namespace vexo {
namespace {

// A stand-in for the main window: its status label and an enabled state.
struct FakeMain {
  QWidget window;
  QLabel* status = new QLabel("CURRENT JOB", &window);
  FakeMain() { status->setObjectName("lblVexo"); }
};

class AlertPanelTest : public ::testing::Test {
 protected:
  AlertPanelTest() : cues(settings) { log.Attach(cues); }
  ~AlertPanelTest() override {
    if (panel) delete panel.data();
    test::Settle();
  }

  // Opens the panel the way the callers do, with the main window reacting
  // to the answer by showing the answer's status text.
  frmVok* Open(int code, std::function<float()> random) {
    panel = frmVok::Ask(cues, code, &main.window, main.status, std::move(random));
    QObject::connect(panel, &frmVok::answered, panel, [this](int c, bool yes) {
      answers.push_back({c, yes});
      enabledAtAnswer = main.window.isEnabled();
      if (const char* s = AlertAnswerStatus(c, yes)) main.status->setText(s);
    });
    return panel;
  }

  Settings settings;
  SoundCues cues;
  test::CueLog log;
  FakeMain main;
  QPointer<frmVok> panel;
  std::vector<std::pair<int, bool>> answers;
  bool enabledAtAnswer = false;
};

TEST_F(AlertPanelTest, EachUseShowsItsQuestionAndFixedTexts) {
  struct Case {
    int code;
    const char* status;
    const char* question;
  };
  for (Case c :
       {Case{0, "All CLEAR?", "Clear All Memory?"}, Case{10, "Memory Full!", "Memory Full!"},
        Case{99, "DISCARD DATA?", "Self-Destruction?"},
        Case{20, "RECOVER DATA?", "Recover Unsaved Drawing?"}}) {
    SCOPED_TRACE(c.code);
    main.window.setEnabled(true);
    log.events.clear();
    frmVok* p = Open(c.code, test::Scripted({0.5f}));
    EXPECT_EQ(p->windowTitle(), "VEXO: [RED  ALERT]");
    EXPECT_EQ(main.status->text(), c.status);
    EXPECT_FALSE(main.window.isEnabled());
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->isEnabled());
    auto label = [p](int i) { return p->findChild<QLabel*>(QString("lblVok_%1").arg(i))->text(); };
    EXPECT_EQ(label(0), c.question);
    // The whole question shows: none of it is cut at the label's edges.
    const QLabel* q = p->findChild<QLabel*>("lblVok_0");
    EXPECT_LE(QFontMetrics(q->font()).horizontalAdvance(q->text()), q->contentsRect().width());
    EXPECT_EQ(label(12), "EMERGENCY   STATUS  REPORT");
    // clang-format off
    const char* words[] = {"STATUS", "DAMAGE", " ZAG", "ARC", " NODE",
                           "SECURE  DATA", "ABANDON", "DATA", "CUT ", "ZIG"};
    // clang-format on
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(label(i), words[i - 1]) << i;
    EXPECT_EQ(label(11), "499");  // Int(999 * 0.5)
    EXPECT_EQ(p->findChild<QPushButton*>("cmdVcancel")->text(), "&Cancel");
    EXPECT_EQ(p->findChild<QPushButton*>("cmdVok")->text(), "&Engage");
    EXPECT_NE(p->findChild<QWidget*>("imgValert"), nullptr);
    EXPECT_EQ(log.Cues(), std::vector<Cue>{Cue::Alert});
    delete p;
  }
}

TEST_F(AlertPanelTest, AnswersReachTheMainWindowAndThePanelCloses) {
  struct Case {
    int code;
    bool yes;
    const char* statusAfter;
  };
  // clang-format off
  const Case cases[] = {
      {0, true, "All Cleared!"},       {0, false, "Data Secured!"},
      {10, true, "Memory Full!"},      {10, false, "Memory Full!"},
      {99, false, "Mission Continues"}, {99, true, "DISCARD DATA?"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << (c.yes ? " yes" : " no"));
    answers.clear();
    log.events.clear();
    main.window.setEnabled(true);
    Open(c.code, test::Scripted({0.5f}));
    QTest::mouseClick(panel->findChild<QPushButton*>(c.yes ? "cmdVok" : "cmdVcancel"),
                      Qt::LeftButton);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(c.code, c.yes));
    EXPECT_TRUE(enabledAtAnswer);
    EXPECT_TRUE(main.window.isEnabled());
    EXPECT_EQ(main.status->text(), c.statusAfter);
    EXPECT_EQ(log.Cues(), (std::vector<Cue>{Cue::Alert, Cue::Close}));
    test::Settle();
    EXPECT_TRUE(panel.isNull()) << "panel should have deleted itself";
  }
}

TEST_F(AlertPanelTest, AltLettersAnswerAndClosingOtherwiseCountsAsCancel) {
  Open(0, test::Scripted({0.5f}));
  panel->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
  QTest::keyClick(panel, Qt::Key_E, Qt::AltModifier);
  // A mnemonic presses the button visibly first, so the click comes a moment later.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.empty(); }, 3000));
  EXPECT_TRUE(answers[0].second);
  test::Settle();

  answers.clear();
  Open(99, test::Scripted({0.5f}));
  panel->close();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::make_pair(99, false));
  EXPECT_TRUE(main.window.isEnabled());
  EXPECT_EQ(main.status->text(), "Mission Continues");
}

TEST_F(AlertPanelTest, TimerTicksRecolourTheStatusWordsAndBlankSmallNumbers) {
  // Every chance taken, every random value 0: colour 255 (pure red) and the
  // number Int(0) = 0, which the animation shows as an empty label.
  Open(0, test::Scripted({0.0f}));
  EXPECT_EQ(panel->Label(11)->text(), "0");  // on load a small number stands
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel->Animation().ticks > 0; }, 3000));
  EXPECT_EQ(panel->Label(11)->text(), "");
  for (int i = 1; i <= 5; ++i) {
    EXPECT_TRUE(panel->Label(i)->styleSheet().contains("#ff0000")) << i;
  }
  for (int i = 6; i <= 10; ++i) {
    EXPECT_FALSE(panel->Label(i)->styleSheet().contains("#ff0000")) << i;
  }
}

TEST(AlertAnimation, ChancesColoursAndNumbers) {
  // No chance taken: nothing but the bars changes.
  AlertAnimation quiet(5400);
  quiet.Start(test::Scripted({0.25f}));
  ASSERT_EQ(quiet.number, "249");
  quiet.Tick(test::Scripted({0.9f}));
  EXPECT_EQ(quiet.number, "249");
  for (int32_t c : quiet.labelColor) EXPECT_EQ(c, -1);

  // The chance is taken below 0.05 only; each taken chance draws the value next.
  AlertAnimation a(5400);
  a.Start(test::Scripted({0.5f}));
  a.Tick(test::Scripted({0.049f, 0.5f, 0.05f, 0.01f, 1.0f - 1e-7f, 0.9f, 0.9f, 0.0f, 0.9999f}));
  EXPECT_EQ(a.labelColor[0], AlertAnimation::RandomColour(0.5f));
  EXPECT_EQ(a.labelColor[1], -1);
  EXPECT_EQ(a.labelColor[2], AlertAnimation::RandomColour(1.0f - 1e-7f));
  EXPECT_EQ(a.labelColor[3], -1);
  EXPECT_EQ(a.labelColor[4], -1);
  EXPECT_EQ(a.number, "998");

  EXPECT_EQ(AlertAnimation::RandomColour(0.0f), 255);
  EXPECT_EQ(AlertAnimation::RandomColour(0.5f), 255 + 8388480);
  EXPECT_LT(AlertAnimation::RandomColour(1.0f - 1e-7f), 16777216);
  struct N {
    float r;
    const char* shown;
  };
  for (N n : {N{0.0f, ""}, N{0.01f, ""}, N{0.0101f, "10"}, N{0.5f, "499"}, N{0.99999f, "998"}}) {
    EXPECT_EQ(AlertAnimation::NumberText(n.r, true), n.shown) << n.r;
  }
  EXPECT_EQ(AlertAnimation::NumberText(0.005f, false), "4");
}

TEST(AlertAnimation, BarsSweepInOppositeDirectionsAndRestartPastTheMiddle) {
  AlertAnimation a(3000);
  const int startB = a.barB;
  int restartsA = 0, restartsB = 0;
  int prevA = a.barA, prevB = a.barB;
  for (int t = 0; t < 60; ++t) {
    a.Tick(test::Scripted({0.9f}));
    if (a.barA < prevA) {
      EXPECT_EQ(a.barA, 0);
      ++restartsA;
    } else {
      EXPECT_EQ(a.barA - prevA, AlertAnimation::kBarStep);
    }
    if (a.barB > prevB) {
      EXPECT_EQ(a.barB, startB);
      ++restartsB;
    } else {
      EXPECT_EQ(prevB - a.barB, AlertAnimation::kBarStep);
    }
    EXPECT_LE(a.barA, 1500);
    EXPECT_GE(a.barB, 0);
    prevA = a.barA;
    prevB = a.barB;
  }
  EXPECT_GE(restartsA, 5);
  EXPECT_GE(restartsB, 5);
}

TEST(AlertAnimation, QuestionBlinks) {
  AlertAnimation a(5400);
  std::string seen;
  for (int t = 0; t < 8; ++t) {
    a.Tick(test::Scripted({0.9f}));
    seen += a.questionShown ? '1' : '0';
  }
  EXPECT_EQ(seen, "11011101");
}

TEST(AlertUses, TextsOfTheThreeUses) {
  ASSERT_NE(FindAlertUse(0), nullptr);
  EXPECT_STREQ(FindAlertUse(0)->question, "Clear All Memory?");
  EXPECT_STREQ(FindAlertUse(10)->status, "Memory Full!");
  EXPECT_STREQ(FindAlertUse(99)->question, "Self-Destruction?");
  EXPECT_EQ(FindAlertUse(5), nullptr);
  EXPECT_EQ(AlertAnswerStatus(10, false), nullptr);
  EXPECT_EQ(AlertAnswerStatus(10, true), nullptr);
  EXPECT_EQ(AlertAnswerStatus(99, true), nullptr);
}

}  // namespace
}  // namespace vexo
