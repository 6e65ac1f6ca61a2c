// SPDX-License-Identifier: MIT
#include "ui/panels/io_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "export/write_export.h"
#include "files/drawing_fixture.h"
#include "files/native_file.h"
#include "model/store.h"
#include "settings/settings.h"
#include "common/temp_dir.h"
#include "ui_panels/qt_env.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The window the panel opens at.
struct FakeMain {
  QWidget window;
};

class IoPanelTest : public ::testing::Test {
 protected:
  IoPanelTest() : cues(settings) {
    log.Attach(cues);
    settings.AppDir = tmp.Dir();
    settings.LoadingPath = tmp.Dir();
    store.Allocate(255, 31);
  }
  ~IoPanelTest() override {
    if (panel) delete panel.data();
    test::Settle();
  }

  frmVio* Open(bool save) {
    if (panel) delete panel.data();
    test::Settle();
    log.events.clear();
    redraws = 0;
    frmVio::Links links{[this] { ++redraws; }, [this] { ++counts; }, {}};
    links.closed = [this] { ++closes; };
    panel = new frmVio(store, settings, memory, cues, save, &main.window, std::move(links));
    panel->show();
    return panel;
  }
  void Drawing() {
    testing::AddEveryKind(store);
    store.Dirty = true;
  }

  template <class W = QWidget>
  W* Get(const char* name) {
    W* w = panel->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QLineEdit* Box(const char* name) { return Get<QLineEdit>(name); }
  void Type(const char* box, const QString& text) {
    Box(box)->clear();
    QTest::keyClicks(Box(box), text);
  }
  void Click(IoButton b) {
    QWidget* w = Get(IoButtonName(b));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  }
  std::string Message() { return Get<QLabel>("lblVio_0")->text().toStdString(); }
  bool Red() { return panel->Logic().MessageTone() == IoLogic::Tone::Red; }
  bool Shown(IoButton b) { return Get(IoButtonName(b))->isVisible(); }
  bool Usable(IoButton b) { return Get(IoButtonName(b))->isEnabled(); }
  std::vector<Cue> Cues() { return log.Cues(); }

  TempDir tmp;
  Settings settings;
  Store store;
  IoMemory memory;
  SoundCues cues;
  test::CueLog log;
  FakeMain main;
  QPointer<frmVio> panel;
  int redraws = 0;
  int counts = 0;
  int closes = 0;  // the closed link
};

TEST_F(IoPanelTest, TypedNamesAreForcedWhileTheBoxKeepsTheText) {
  Open(true);
  for (auto [typed, name] : {std::pair{"figure", "figure.vxg"},
                             {"figure.txt", "figure.vxg"},
                             {"a.b.vxg", "a.vxg"},
                             {"FIG.VXG", "FIG.vxg"},
                             {"", ".vxg"}}) {
    Type("txtViosave", typed);
    EXPECT_EQ(panel->Logic().NativeName(), name) << typed;
    EXPECT_EQ(panel->Logic().NativePath(), JoinPath(tmp.Dir(), name));
    EXPECT_EQ(Box("txtViosave")->text(), typed);
  }
  // An extension-only name makes Save do nothing, silently.
  Drawing();
  Click(IoButton::Save);
  EXPECT_TRUE(Cues().empty());
  EXPECT_FALSE(fs::exists(tmp.File(".vxg")));
}

TEST_F(IoPanelTest, ChoosingATypeGivesNonameAndItsExtension) {
  Open(true);
  EXPECT_EQ(Box("txtVioload")->text(), "noname.tex");  // eepic.sty at program start
  EXPECT_TRUE(Get<QRadioButton>("optVio_2")->isChecked());
  Box("txtVioload")->clear();
  Get<QRadioButton>("optVio_1")->click();
  EXPECT_EQ(Box("txtVioload")->text(), "noname.tex");
  Get<QRadioButton>("optVio_0")->click();
  EXPECT_EQ(Box("txtVioload")->text(), "noname.gra");
  EXPECT_EQ(panel->Logic().ExportName(), "noname.gra");
  Type("txtVioload", "plot");
  Get<QRadioButton>("optVio_5")->click();
  EXPECT_EQ(Box("txtVioload")->text(), "plot.xbm");
  EXPECT_EQ(panel->Logic().ExportPattern(), "*.xbm");
  // The three later types, below the six, which keep their places.
  const struct {
    const char* button;
    const char* caption;
    const char* name;
  } later[] = {{"optVio_6", "TikZ", "plot.tex"},
               {"optVio_7", "SVG", "plot.svg"},
               {"optVio_8", "PDF", "plot.pdf"}};
  for (const auto& c : later) {
    QRadioButton* opt = Get<QRadioButton>(c.button);
    EXPECT_EQ(opt->text(), c.caption);
    opt->click();
    EXPECT_EQ(Box("txtVioload")->text(), c.name);
    EXPECT_GE(opt->geometry().top(), Get<QRadioButton>("optVio_5")->geometry().bottom());
    EXPECT_LE(opt->parentWidget()->mapTo(panel, opt->geometry().bottomLeft()).y(), panel->height());
  }
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Get<QRadioButton>(("optVio_" + std::to_string(i)).c_str())->geometry().top(),
              16 + 20 * i);
  }
}

TEST_F(IoPanelTest, ScaleFactorIsCheckedAndRoundedDown) {
  struct Case {
    const char* box;
    int saved;  // 0: refused
  };
  Drawing();
  for (Case c : {Case{"49", 0}, Case{"150.7", 150}, Case{"200.9", 200}, Case{"201", 0},
                 Case{"49.9", 0}, Case{"", 0}}) {
    SCOPED_TRACE(c.box);
    fs::remove(tmp.File("fig.vxg"));
    Open(true);
    Type("txtViosave", "fig");
    Type("txtVioscale", c.box);
    Click(IoButton::Save);
    if (c.saved == 0) {
      EXPECT_EQ(Message(), " Factor must be between 50 and 200%!");
      EXPECT_EQ(Cues(), std::vector<Cue>{Cue::Unable});
      EXPECT_FALSE(fs::exists(tmp.File("fig.vxg")));
      EXPECT_TRUE(Shown(IoButton::Cancel));
    } else {
      EXPECT_EQ(Message(), " Data saved onto `fig.vxg' successfully.");
      EXPECT_EQ(Cues(), std::vector<Cue>{Cue::Transfer});
      EXPECT_EQ(TempDir::Read(tmp.File("fig.vxg")), NativeFileText(store, c.saved));
      EXPECT_EQ(Box("txtVioscale")->text().toStdString(), std::to_string(c.saved));
      EXPECT_FALSE(store.Dirty);
      store.Dirty = true;
    }
  }
}

// The three questions, each answered both ways.
TEST_F(IoPanelTest, QuestionsAskLockAndFollowTheAnswer) {
  struct Case {
    IoQuestion q;
    bool ok;
  };
  for (Case c : {Case{IoQuestion::Load, true}, Case{IoQuestion::Load, false},
                 Case{IoQuestion::Save, true}, Case{IoQuestion::Save, false},
                 Case{IoQuestion::Export, true}, Case{IoQuestion::Export, false}}) {
    SCOPED_TRACE(static_cast<int>(c.q) * 10 + c.ok);
    store.Clear();
    // The file on disk: one zigzag. The drawing in memory: every kind.
    Store one;
    one.Allocate(255, 31);
    testing::AddObject(one, {1, 1, 1, 1, 0, 0, 0}, {{1, 2}, {3, 4}});
    const std::string old = NativeFileText(one, 100);
    TempDir::Write(tmp.File("fig.vxg"), old);
    TempDir::Write(tmp.File("fig.tex"), "old export");
    Drawing();
    const bool save = c.q != IoQuestion::Load;
    Open(save);
    Type("txtViosave", "fig");
    if (save) Type("txtVioload", "fig");
    log.events.clear();
    const IoButton asked = c.q == IoQuestion::Load   ? IoButton::Load
                           : c.q == IoQuestion::Save ? IoButton::Save
                                                     : IoButton::Export;
    Click(asked);
    EXPECT_EQ(Message(), c.q == IoQuestion::Load   ? " May I discard objects in memory?"
                         : c.q == IoQuestion::Save ? " May I overwrite onto `fig.vxg'?"
                                                   : " May I overwrite onto `fig.tex'?");
    EXPECT_TRUE(Red());
    EXPECT_EQ(Cues(), std::vector<Cue>{Cue::Alert});
    EXPECT_TRUE(Shown(asked));
    EXPECT_FALSE(Usable(asked));
    EXPECT_TRUE(panel->Logic().Button(asked).pending);
    if (c.q == IoQuestion::Load) {
      EXPECT_FALSE(Usable(IoButton::Append));
    }
    EXPECT_TRUE(Shown(IoButton::Ok));
    EXPECT_TRUE(Shown(IoButton::Cancel));
    EXPECT_FALSE(Shown(IoButton::Done));
    for (const char* locked :
         {"drvVio", "dirVio", "fileViosave", "txtViosave", "fileVioload", "txtVioload", "fraVio"}) {
      EXPECT_FALSE(Get(locked)->isEnabled()) << locked;
    }
    // While one question waits, the other save-mode button refuses.
    if (c.q == IoQuestion::Save) Click(IoButton::Export);
    if (c.q == IoQuestion::Export) Click(IoButton::Save);
    EXPECT_EQ(Cues().size(), 1u);
    EXPECT_EQ(store.ObjCount, 11);

    log.events.clear();
    Click(c.ok ? IoButton::Ok : IoButton::Cancel);
    EXPECT_FALSE(Red());
    EXPECT_FALSE(Shown(IoButton::Ok));
    EXPECT_TRUE(Usable(asked));
    EXPECT_FALSE(panel->Logic().Button(asked).pending);
    EXPECT_TRUE(Get("dirVio")->isEnabled());
    EXPECT_EQ(Shown(IoButton::Done), c.ok);
    EXPECT_EQ(Shown(IoButton::Cancel), !c.ok);
    if (c.ok) {
      EXPECT_EQ(Cues(), std::vector<Cue>{Cue::Transfer});
    } else {
      EXPECT_TRUE(Cues().empty());
      EXPECT_EQ(Message(), "");
    }
    // OK or Cancel: typing goes on in the name box that was locked.
    EXPECT_EQ(panel->focusWidget(), Box(c.q == IoQuestion::Export ? "txtVioload" : "txtViosave"));
    switch (c.q) {
      case IoQuestion::Load:
        EXPECT_EQ(store.ObjCount, c.ok ? 1 : 11);
        EXPECT_EQ(store.Dirty, !c.ok);
        if (c.ok) {
          EXPECT_EQ(Message(), " `fig.vxg' is successfully input into memory.");
        }
        break;
      case IoQuestion::Save:
        EXPECT_EQ(TempDir::Read(tmp.File("fig.vxg")) == old, !c.ok);
        if (c.ok) {
          EXPECT_EQ(Message(), " Data saved onto `fig.vxg' successfully.");
        }
        EXPECT_EQ(store.Dirty, !c.ok);
        break;
      case IoQuestion::Export:
        EXPECT_EQ(TempDir::Read(tmp.File("fig.tex")) == "old export", !c.ok);
        if (c.ok) {
          EXPECT_EQ(Message(), " Data exported onto `fig.tex' successfully.");
        }
        break;
      case IoQuestion::None:
        break;
    }
  }
}

TEST_F(IoPanelTest, DoneStaysAfterACompletionAlsoWhenALaterLoadIsNotFound) {
  testing::AddObject(store, {1, 1, 1, 1, 0, 0, 0}, {{1, 2}, {3, 4}});
  TempDir::Write(tmp.File("part.vxg"), NativeFileText(store, 100));
  Open(false);
  Type("txtViosave", "part");
  Click(IoButton::Append);
  EXPECT_EQ(Message(), " `part.vxg' is successfully appended into memory.");
  EXPECT_EQ(store.ObjCount, 2);
  EXPECT_TRUE(store.Dirty);
  EXPECT_EQ(redraws, 1);
  EXPECT_TRUE(Shown(IoButton::Done));
  EXPECT_FALSE(Shown(IoButton::Cancel));
  Type("txtViosave", "missing");
  log.events.clear();
  Click(IoButton::Load);
  EXPECT_EQ(Message(), " `missing.vxg' is not found.");
  EXPECT_EQ(Cues(), std::vector<Cue>{Cue::Unable});
  EXPECT_TRUE(Shown(IoButton::Done));
  EXPECT_FALSE(Shown(IoButton::Cancel));
  EXPECT_EQ(panel->focusWidget(), Box("txtViosave"));
  // A question withdrawn goes back to Done as well.
  Type("txtViosave", "part");
  Click(IoButton::Load);
  EXPECT_TRUE(Shown(IoButton::Cancel));
  Click(IoButton::Cancel);
  EXPECT_TRUE(Shown(IoButton::Done));
  EXPECT_FALSE(Shown(IoButton::Cancel));
  EXPECT_TRUE(panel->isVisible());
}

TEST_F(IoPanelTest, AltLettersRunOnlyUsableButtonsAndNotFromTheScaleBox) {
  Drawing();
  struct Case {
    bool save;
    const char* target;
    Qt::KeyboardModifiers mods;
    Qt::Key key;
    bool written;
  };
  for (Case c : {Case{false, "txtViosave", Qt::AltModifier, Qt::Key_S, false},
                 Case{false, "txtViosave", Qt::AltModifier, Qt::Key_E, false},
                 Case{true, "txtViosave", Qt::AltModifier | Qt::ShiftModifier, Qt::Key_S, false},
                 Case{true, "txtViosave", Qt::AltModifier | Qt::ControlModifier, Qt::Key_S, false},
                 Case{true, "txtVioscale", Qt::AltModifier, Qt::Key_S, false},
                 Case{true, "txtViosave", Qt::AltModifier, Qt::Key_S, true},
                 Case{true, "fileViosave", Qt::AltModifier, Qt::Key_S, true}}) {
    SCOPED_TRACE(std::string(c.target) + (c.save ? " save" : " load"));
    fs::remove(tmp.File("fig.vxg"));
    Open(c.save);
    Type("txtViosave", "fig");
    const std::string before = Message();
    log.events.clear();
    QTest::keyClick(Get(c.target), c.key, c.mods);
    EXPECT_EQ(fs::exists(tmp.File("fig.vxg")), c.written);
    if (!c.written) {
      EXPECT_TRUE(Cues().empty());
      EXPECT_EQ(Message(), before);
    }
  }
  // Alt+L loads in a panel opened by Load; Alt+C then closes nothing while
  // Done replaces Cancel, and Alt+D closes.
  store.Clear();
  Open(false);
  Type("txtViosave", "fig");
  QTest::keyClick(Box("txtViosave"), Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(store.ObjCount, 11);
  QTest::keyClick(Box("txtViosave"), Qt::Key_C, Qt::AltModifier);
  EXPECT_TRUE(panel && panel->isVisible());
  QTest::keyClick(Box("txtViosave"), Qt::Key_D, Qt::AltModifier);
  test::Settle();
  EXPECT_TRUE(panel.isNull());
}

TEST_F(IoPanelTest, SecondOpeningKeepsNamesAndTypeButNotTheScale) {
  Open(true);
  Type("txtViosave", "fig");
  Type("txtVioload", "plot");
  Get<QRadioButton>("optVio_4")->click();
  Type("txtVioscale", "150");
  Click(IoButton::Cancel);
  test::Settle();
  ASSERT_TRUE(panel.isNull());
  EXPECT_EQ(Cues(), std::vector<Cue>{Cue::Close});
  EXPECT_EQ(counts, 1);
  EXPECT_EQ(closes, 1);  // the opener gets back its controls

  Open(true);
  EXPECT_EQ(Box("txtViosave")->text(), "fig.vxg");
  EXPECT_EQ(Box("txtVioload")->text(), "plot.tex");
  EXPECT_TRUE(Get<QRadioButton>("optVio_4")->isChecked());
  EXPECT_EQ(Box("txtVioscale")->text(), "100");
  EXPECT_EQ(memory.ExportType, 4);
}

TEST_F(IoPanelTest, LoadModeShowsOnlyLoadAndAppend) {
  Open(false);
  for (IoButton b : {IoButton::Save, IoButton::Export, IoButton::Ok, IoButton::Done}) {
    EXPECT_FALSE(Shown(b));
    EXPECT_FALSE(Usable(b));
  }
  for (const char* off : {"fraVio", "fileVioload", "txtVioload", "txtVioscale"})
    EXPECT_FALSE(Get(off)->isEnabled()) << off;
  EXPECT_FALSE(Get("txtVioscale")->isVisible());
  EXPECT_TRUE(Usable(IoButton::Load));
  EXPECT_TRUE(Usable(IoButton::Append));
  EXPECT_EQ(panel->windowTitle(), "Vexo: Input & Output Panel");
  EXPECT_EQ(panel->FinalHeightTwips(), 3590);
  Open(true);
  EXPECT_FALSE(Shown(IoButton::Load));
  EXPECT_FALSE(Shown(IoButton::Append));
  EXPECT_EQ(panel->FinalHeightTwips(), 7020);  // the frame holds nine export types
}

// Alt with a letter never types into a box, also where no button answers it.
TEST_F(IoPanelTest, AltLettersDoNotTypeIntoTheBoxes) {
  Drawing();
  Open(true);
  for (const char* name : {"txtVioscale", "txtViosave", "txtVioload"}) {
    SCOPED_TRACE(name);
    const QString before = Box(name)->text();
    for (Qt::Key key : {Qt::Key_S, Qt::Key_L, Qt::Key_Q})
      QTest::keyClick(Box(name), key, Qt::AltModifier);
    EXPECT_EQ(Box(name)->text(), before);
    QTest::keyClick(Box(name), Qt::Key_7);  // plain keys still type
    EXPECT_EQ(Box(name)->text(), before + "7");
  }
}

// A message with a long name keeps its end in sight; the tip holds it whole.
TEST_F(IoPanelTest, ALongNameGivesWayInTheMiddleOfTheMessage) {
  Drawing();
  Open(true);
  const QString name = "a_figure_with_a_rather_long_name_for_the_second_chapter";
  Type("txtViosave", name);
  Click(IoButton::Save);
  const QString whole = " Data saved onto `" + name + ".vxg' successfully.";
  ASSERT_EQ(panel->Logic().Message(), whole.toStdString());
  auto* label = Get<QLabel>("lblVio_0");
  EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
  EXPECT_TRUE(label->text().startsWith(" Data saved onto `a_figure"))
      << label->text().toStdString();
  EXPECT_TRUE(label->text().endsWith(".vxg' successfully.")) << label->text().toStdString();
  EXPECT_EQ(label->toolTip(), whole);
  // A short one is shown as it is, without a tip.
  Type("txtViosave", "fig");
  Click(IoButton::Save);
  EXPECT_EQ(Message(), " Data saved onto `fig.vxg' successfully.");
  EXPECT_EQ(label->toolTip(), "");
}

// Files that are not what their list promised.
TEST_F(IoPanelTest, LoadReportsWhatTheFileTurnedOutToBe) {
  Store two;
  two.Allocate(255, 31);
  testing::AddEveryKind(two);
  const std::string whole = NativeFileText(two, 100);
  const auto before = [&whole](const char* header) {
    return whole.substr(0, whole.find(std::string("\n") + header) + 1);
  };
  const std::string cut = before(" 3  2  2  2  2  3  0 ");  // before the curve
  struct Case {
    const char* file;
    std::string content;
    const char* message;
    int objects;  // -1: the drawing stays as it was
    bool dirty;
  };
  for (const Case& c : {
           Case{"empty", "", " `empty.vxg' is empty: no object was input.", -1, false},
           Case{"foreign", "\\documentclass{article}\r\n", " `foreign.vxg' is not a Vexo drawing.",
                -1, false},
           Case{"damaged", cut + " 3  2  x",
                " `damaged.vxg' is damaged: only the first 2 objects "
                "were input.",
                2, true},
           // Cut inside its last number: the last object is not taken as whole.
           Case{"cut", whole.substr(0, whole.size() - 4),
                " `cut.vxg' is damaged: only the first 10 objects were input.", 10, true},
           Case{"first", before(" 1  2  2  2  1  2  0 ") + " 1  2  x",
                " `first.vxg' is damaged: only the first 0 objects were input.", 0, true},
           Case{"second", before(" 2  3  2  2  0  1  0 ") + " 2  3  x",
                " `second.vxg' is damaged: only the first 1 objects were input.", 1, true},
       }) {
    SCOPED_TRACE(c.file);
    store.Clear();
    testing::AddObject(store, {1, 1, 1, 1, 0, 0, 0}, {{1, 2}, {3, 4}});
    store.Dirty = false;
    TempDir::Write(tmp.File(std::string(c.file) + ".vxg"), c.content);
    Open(false);
    Type("txtViosave", c.file);
    Click(IoButton::Load);
    Click(IoButton::Ok);  // discarding the one zigzag, when asked
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(Cues().back(), Cue::Unable);
    EXPECT_EQ(store.ObjCount, c.objects < 0 ? 1 : c.objects);
    EXPECT_EQ(store.Dirty, c.dirty);
    // A drawing replaced, even in part, is a completion: Done, not Cancel.
    EXPECT_EQ(Shown(IoButton::Cancel), c.objects < 0);
    EXPECT_EQ(Shown(IoButton::Done), c.objects >= 0);
    EXPECT_TRUE(Usable(IoButton::Load));
  }
  EXPECT_EQ(TempDir::Read(tmp.File("empty.vxg")), "");  // left where it was
}

TEST_F(IoPanelTest, AFileBeyondTheStoreIsReportedTooBig) {
  store.Allocate(5, 31);  // full at 5 objects
  Store big;
  big.Allocate(255, 31);
  testing::AddEveryKind(big);
  TempDir::Write(tmp.File("big.vxg"), NativeFileText(big, 100));
  Open(false);
  Type("txtViosave", "big");
  Click(IoButton::Load);
  EXPECT_EQ(Message(), " `big.vxg' is too big: only the first 5 objects were input.");
  EXPECT_EQ(Cues(), std::vector<Cue>{Cue::Unable});
  EXPECT_EQ(store.ObjCount, 5);
  EXPECT_TRUE(store.Dirty);
  EXPECT_EQ(redraws, 1);
  EXPECT_TRUE(Shown(IoButton::Done));
  EXPECT_FALSE(Shown(IoButton::Cancel));
}

TEST_F(IoPanelTest, AWriteThatFailsSaysSoAndKeepsThePanelOpen) {
  struct Case {
    const char* what;
    bool exportIt;
  };
  for (Case c : {Case{"a directory of that name", false}, Case{"a directory of that name", true},
                 Case{"the directory went away", false}, Case{"the directory went away", true}}) {
    SCOPED_TRACE(std::string(c.what) + (c.exportIt ? " export" : " save"));
    store.Clear();
    Drawing();
    const std::string dir = tmp.File("sub");
    fs::remove_all(dir);
    fs::create_directory(dir);
    settings.LoadingPath = dir;
    Open(true);
    const bool vanish = std::string(c.what) == "the directory went away";
    if (vanish) {
      fs::remove_all(dir);
    } else {
      fs::create_directory(dir + (c.exportIt ? "/fig.tex" : "/fig.vxg"));
    }
    Type(c.exportIt ? "txtVioload" : "txtViosave", "fig");
    Click(c.exportIt ? IoButton::Export : IoButton::Save);
    if (!vanish) Click(IoButton::Ok);  // the directory counts as a file to overwrite
    EXPECT_EQ(Message(),
              c.exportIt ? " Cannot write onto `fig.tex'!" : " Cannot write onto `fig.vxg'!");
    EXPECT_TRUE(Red());
    EXPECT_EQ(Cues().back(), Cue::Unable);
    EXPECT_TRUE(store.Dirty);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(Shown(IoButton::Cancel));
    EXPECT_TRUE(Usable(c.exportIt ? IoButton::Export : IoButton::Save));
    EXPECT_TRUE(Get("txtViosave")->isEnabled());
  }
}

TEST_F(IoPanelTest, TheLaterTypesExportTikzSvgAndPdf) {
  Drawing();
  Open(true);
  Type("txtVioload", "fig");
  const struct {
    const char* button;
    const char* file;
    const char* start;
  } cases[] = {{"optVio_6", "fig.tex", "% Output of vexo in TikZ format"},
               {"optVio_7", "fig.svg", "<?xml version=\"1.0\" encoding=\"UTF-8\""},
               {"optVio_8", "fig.pdf", "%PDF-"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    log.events.clear();
    Get<QRadioButton>(c.button)->click();
    Click(IoButton::Export);
    if (Shown(IoButton::Ok)) Click(IoButton::Ok);  // fig.tex of an earlier round
    EXPECT_EQ(Message(), std::string(" Data exported onto `") + c.file + "' successfully.");
    EXPECT_EQ(TempDir::Read(tmp.File(c.file)).rfind(c.start, 0), 0u);
  }
}

TEST_F(IoPanelTest, NothingToWriteIsRefused) {
  Open(true);
  Type("txtViosave", "fig");
  Type("txtVioload", "fig");
  for (IoButton b : {IoButton::Save, IoButton::Export}) {
    log.events.clear();
    Click(b);
    EXPECT_EQ(Message(), " No object to write!");
    EXPECT_EQ(Cues(), std::vector<Cue>{Cue::Unable});
  }
  EXPECT_TRUE(fs::is_empty(tmp.Dir()));
}

TEST_F(IoPanelTest, ListsFollowTheDirectoryAndAVanishedFileIsNotFound) {
  fs::create_directory(tmp.File("inner"));
  for (const char* f : {"inner/b.vxg", "inner/a.vxg", "inner/c.tex", "inner/d.gra", "inner/e.VXG"})
    TempDir::Write(tmp.File(f), "% Output of vexo\r\n 0  0  0  0 \r\n");
  Open(false);
  Type("txtViosave", "typed");
  auto* dirs = Get<QListWidget>("dirVio");
  QListWidgetItem* inner = nullptr;
  for (int i = 0; i < dirs->count(); ++i) {
    if (dirs->item(i)->data(Qt::UserRole).toString().endsWith("/inner")) inner = dirs->item(i);
  }
  ASSERT_NE(inner, nullptr);
  emit dirs->itemActivated(inner);
  const std::string innerPath = tmp.File("inner");
  EXPECT_EQ(panel->Logic().Directory(), innerPath);
  EXPECT_EQ(settings.LoadingPath, innerPath);
  EXPECT_EQ(Message(), innerPath);
  EXPECT_EQ(Box("txtViosave")->text(), "");
  EXPECT_EQ(panel->Logic().NativeName(), ".vxg");
  auto names = [](QListWidget* l) {
    std::vector<std::string> out;
    for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
    return out;
  };
  auto* files = Get<QListWidget>("fileViosave");
  EXPECT_EQ(names(files), (std::vector<std::string>{"a.vxg", "b.vxg"}));
  EXPECT_EQ(names(Get<QListWidget>("fileVioload")), std::vector<std::string>{"c.tex"});

  fs::remove(tmp.File("inner/b.vxg"));
  QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::NoModifier,
                    files->visualItemRect(files->item(1)).center());
  EXPECT_EQ(Box("txtViosave")->text(), "b.vxg");
  log.events.clear();
  Click(IoButton::Load);
  EXPECT_EQ(Message(), " `b.vxg' is not found.");
  EXPECT_EQ(Cues(), std::vector<Cue>{Cue::Unable});
  EXPECT_EQ(store.ObjCount, 0);
}

TEST_F(IoPanelTest, AListedNameWithTwoDotsLoadsThatFile) {
  Store one;
  one.Allocate(255, 31);
  testing::AddObject(one, {1, 1, 1, 1, 0, 0, 0}, {{1, 2}, {3, 4}});
  TempDir::Write(tmp.File("v1.2.vxg"), NativeFileText(one, 100));
  Open(false);
  panel->Logic().ClickNativeFile("v1.2.vxg");
  panel->Refresh();
  Click(IoButton::Load);
  EXPECT_EQ(Message(), " `v1.2.vxg' is successfully input into memory.");
  EXPECT_EQ(store.ObjCount, 1);
}

TEST_F(IoPanelTest, AnUnreadableStartFallsBackToTheProgramDirectoryAndABadDriveSaysSo) {
  settings.LoadingPath = tmp.File("gone");
  Open(false);
  const std::string home = tmp.Dir().substr(0, tmp.Dir().size() - 1);
  EXPECT_EQ(panel->Logic().Directory(), home);
  EXPECT_EQ(settings.LoadingPath, home);
  log.events.clear();
  EXPECT_FALSE(panel->Logic().ChangeDrive(tmp.File("no-such-drive")));
  panel->Refresh();
  EXPECT_EQ(Message(), " Cannot access to THAT drive!");
  EXPECT_TRUE(Red());
  EXPECT_EQ(Cues(), std::vector<Cue>{Cue::Access});
  EXPECT_EQ(panel->Logic().Directory(), home);
}

TEST_F(IoPanelTest, ZeroLengthTargetIsWrittenWithoutAsking) {
  Drawing();
  TempDir::Write(tmp.File("fig.vxg"), "");
  Open(true);
  Type("txtViosave", "fig");
  Click(IoButton::Save);
  EXPECT_EQ(Message(), " Data saved onto `fig.vxg' successfully.");
  EXPECT_EQ(TempDir::Read(tmp.File("fig.vxg")), NativeFileText(store, 100));
  // The new file shows in the list at once.
  EXPECT_EQ(Get<QListWidget>("fileViosave")->count(), 1);
}

TEST_F(IoPanelTest, OpeningPlacesSlidesAndFocusesTheNameBox) {
  struct Case {
    int left, top, width, height, screenW, screenH;
    int wantLeft, wantBottom;
  };
  for (Case c : {Case{1000, 1000, 8000, 5600, 19200, 15360, 1000 + 8000 - 5495 - 65, 6485},
                 Case{1000, 1000, 5000, 5600, 19200, 15360, 1065, 6485},
                 Case{15000, 12000, 8000, 5600, 19200, 15360, 19200 - 5495, 15360}}) {
    const frmVio::Place p =
        frmVio::Placement(c.left, c.top, c.width, c.height, c.screenW, c.screenH);
    EXPECT_EQ(p.left, c.wantLeft);
    EXPECT_EQ(p.bottom, c.wantBottom);
  }
  // A low main window at the top of the screen: the panel grows down from
  // the top instead of rising above it.
  main.window.setGeometry(40, 0, 500, 200);
  main.window.show();
  log.events.clear();
  panel = frmVio::Open(store, settings, memory, cues, true, &main.window, {});
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->height(), TwipsToPixels(50 + (7020 - 50) / 30 * 30));
  EXPECT_GE(panel->geometry().top(), 0);
  EXPECT_EQ(Cues(), std::vector<Cue>{Cue::Open});
  EXPECT_EQ(panel->focusWidget(), Box("txtViosave"));
}

TEST_F(IoPanelTest, TheDriveListOffersRootAndHomeAndChangesToTheDriveRoot) {
  const std::vector<IoDrive> drives = IoDrives();
  ASSERT_GE(drives.size(), 1u);
  EXPECT_EQ(drives[0].root, "/");
  for (const IoDrive& d : drives) {
    EXPECT_FALSE(d.root.rfind("/proc", 0) == 0 || d.root.rfind("/sys", 0) == 0) << d.root;
  }
  Open(false);
  Type("txtViosave", "fig");
  auto* drv = Get<QComboBox>("drvVio");
  ASSERT_EQ(drv->count(), static_cast<int>(drives.size()));
  const std::string home = QDir::homePath().toStdString();
  const int homeIndex = drv->findData(QString::fromStdString(home));
  ASSERT_GE(homeIndex, 0);
  if (drv->currentIndex() == homeIndex)
    GTEST_SKIP() << "the scratch directory lies on the home entry, so choosing it changes nothing";
  drv->setCurrentIndex(homeIndex);
  EXPECT_EQ(panel->Logic().Directory(), home);
  EXPECT_EQ(settings.LoadingPath, home);
  EXPECT_EQ(Message(), home);
  EXPECT_EQ(Box("txtViosave")->text(), "");
  EXPECT_TRUE(Cues().empty());
}

TEST_F(IoPanelTest, PointerFramesFollowTheMouse) {
  Open(false);
  auto move = [](QWidget* w) {
    QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  auto framed = [this](IoButton b) {
    return static_cast<IoPictureButton*>(Get(IoButtonName(b)))->Framed();
  };
  move(Get(IoButtonName(IoButton::Load)));
  EXPECT_TRUE(framed(IoButton::Load));
  move(Get(IoButtonName(IoButton::Cancel)));
  EXPECT_TRUE(framed(IoButton::Load));
  EXPECT_TRUE(framed(IoButton::Cancel));
  move(Get(IoButtonName(IoButton::Append)));
  EXPECT_FALSE(framed(IoButton::Load));
  EXPECT_TRUE(framed(IoButton::Append));
  move(panel);
  for (IoButton b : {IoButton::Load, IoButton::Append, IoButton::Cancel}) EXPECT_FALSE(framed(b));
  // A pending question keeps its frame whatever the pointer does.
  testing::AddObject(store, {1, 1, 1, 1, 0, 0, 0}, {{1, 2}, {3, 4}});
  TempDir::Write(tmp.File("fig.vxg"), NativeFileText(store, 100));
  Type("txtViosave", "fig");
  Click(IoButton::Load);
  move(panel);
  EXPECT_TRUE(framed(IoButton::Load));
  EXPECT_TRUE(framed(IoButton::Append));
}

TEST_F(IoPanelTest, HugeFilledBoxesExportAsASmallPdf) {
  // Three boxes of the finest fill as large as the frame allows: the panel's
  // PDF once grew past the machine's memory, one rectangle per fill dot.
  for (int i = 0; i < 3; ++i)
    testing::AddObject(store, {9, 1, 1, -1, 0, 0, 3}, {{5, 5}, {19995, 19995}});
  store.Dirty = true;
  Open(true);
  Type("txtVioload", "boxes");
  Get<QRadioButton>("optVio_8")->click();
  Click(IoButton::Export);
  EXPECT_EQ(Message(), " Data exported onto `boxes.pdf' successfully.");
  EXPECT_EQ(TempDir::Read(tmp.File("boxes.pdf")).rfind("%PDF-", 0), 0u);
  EXPECT_LT(std::filesystem::file_size(tmp.File("boxes.pdf")), 1u << 20);
}

}  // namespace
}  // namespace vexo
