// SPDX-License-Identifier: MIT
// The recovery file: when it is written, what it holds, when it goes, and
// the question at start with its two answers.
#include "interaction/recovery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>

#include "fake_host.h"
#include "files/native_file.h"
#include "interaction/history.h"
#include "interaction/main_commands.h"
#include "program/program.h"
#include "common/temp_dir.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;
using Clock = RecoveryFile::Clock;
using std::chrono::seconds;

void AddBox(Store& s, float x) {
  const int o = s.ObjCount;
  s.Head(o, KindCode) = kBox;
  s.Head(o, LastNode) = 1;
  s.Head(o, LastPickNode) = 1;
  s.Head(o, LastEditNode) = -1;
  s.NodeX(o, 0) = x;
  s.NodeY(o, 0) = 10;
  s.NodeX(o, 1) = x + 20;
  s.NodeY(o, 1) = 30;
  s.CommitObjects(1);
}

TEST(RecoveryPath, LivesBesideTheSettingsFile) {
  EXPECT_EQ(RecoveryPathFor("/home/u/.config/vexo/Vexo.ini"), "/home/u/.config/vexo/Vexo.rcv");
  EXPECT_EQ(RecoveryPathFor("/opt/vexo/Vexo.ini"), "/opt/vexo/Vexo.rcv");
  EXPECT_EQ(RecoveryPathFor("Vexo.ini"), "Vexo.rcv");
}

class RecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override { file.SetPath(tmp.File(kRecoveryName)); }

  bool OnDisk() const { return fs::exists(file.Path()); }
  // The objects the file holds, read back as Load reads them.
  int ObjectsInFile() {
    Store back(255, 31);
    const ReadResult r = ReadNativeFile(back, file.Path(), false);
    EXPECT_EQ(r.status, ReadResult::Whole);
    return back.ObjCount;
  }
  void Change(float x) {
    AddBox(store, x);
    history.Record();
  }

  vexo::testing::TempDir tmp;
  Store store{255, 31};
  History history{store};
  RecoveryFile file{store, history};
  Clock::time_point t0 = Clock::now();
};

TEST_F(RecoveryTest, WrittenAfterAChangeAtMostEveryThirtySeconds) {
  EXPECT_FALSE(file.Tick(t0)) << "nothing unsaved";
  Change(10);
  EXPECT_TRUE(file.Tick(t0 + seconds(1))) << "the first change goes out at once";
  EXPECT_EQ(ObjectsInFile(), 1);
  EXPECT_FALSE(file.Tick(t0 + seconds(2))) << "no change since";
  Change(40);
  EXPECT_FALSE(file.Tick(t0 + seconds(20)));
  EXPECT_EQ(ObjectsInFile(), 1);
  EXPECT_TRUE(file.Tick(t0 + seconds(31)));
  EXPECT_EQ(ObjectsInFile(), 2);
  EXPECT_FALSE(file.Tick(t0 + seconds(90))) << "no change since";
  // The file is a whole drawing at every moment: no temporary is left.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(tmp.Dir())) entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1);
}

TEST_F(RecoveryTest, ADrawingNoLongerUnsavedTakesItsFileAway) {
  Change(10);
  ASSERT_TRUE(file.Tick(t0));
  // Undone back to the clean start.
  ASSERT_TRUE(history.Undo());
  ASSERT_FALSE(store.Dirty);
  file.Tick(t0 + seconds(1));
  EXPECT_FALSE(OnDisk());
}

TEST_F(RecoveryTest, AFileLeftByAnEarlierRunIsNotTakenByTheTimer) {
  vexo::testing::TempDir::Write(file.Path(), "% Output of vexo\r\n");
  file.Tick(t0);
  EXPECT_TRUE(file.Offered());
  EXPECT_TRUE(OnDisk());
}

TEST_F(RecoveryTest, AFailedWriteIsTriedAgainAfterTheInterval) {
  // A directory where the file should go: no write can succeed, whoever runs.
  fs::create_directory(file.Path());
  Change(10);
  EXPECT_FALSE(file.Tick(t0));
  EXPECT_EQ(file.TakeFailure(), "cannot write: Is a directory");
  EXPECT_FALSE(file.Tick(t0 + seconds(5)));
  EXPECT_FALSE(file.WriteNow(t0 + seconds(6)));
  EXPECT_EQ(file.TakeFailure(), "") << "a run of failures is told once";
  fs::remove(file.Path());
  EXPECT_FALSE(file.Tick(t0 + seconds(10))) << "waits for the interval";
  EXPECT_FALSE(OnDisk());
  EXPECT_TRUE(file.Tick(t0 + seconds(40)));
  EXPECT_EQ(ObjectsInFile(), 1);
  EXPECT_EQ(file.TakeFailure(), "");
}

// ------------------------------------------------------------------ the question at start

class RecoveryAtStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program.store.Allocate(255, 31);
    commands.Recovery().SetPath(tmp.File(kRecoveryName));
    commands.UndoHistory().Restart();
  }

  // A drawing of n boxes as the file holds it.
  std::string DrawingText(int n) {
    Store s(255, 31);
    for (int k = 0; k < n; ++k) AddBox(s, static_cast<float>(10 + 30 * k));
    return NativeFileText(s, 100);
  }
  void LeaveFile(const std::string& text) {
    vexo::testing::TempDir::Write(commands.Recovery().Path(), text);
  }
  bool Asked() const {
    for (const std::string& c : host.calls) {
      if (c == "alert " + std::to_string(kAlertRecover)) return true;
    }
    return false;
  }
  bool Played(Cue cue) const {
    for (Cue c : cues.cues) {
      if (c == cue) return true;
    }
    return false;
  }

  vexo::testing::TempDir tmp;
  Program program;
  MainState state;
  AreaState area;
  CueLog cues;
  FakeHost host;
  MainCommands commands{program, state, area, cues, host};
};

TEST_F(RecoveryAtStartTest, NoFileNoQuestion) {
  commands.OfferRecovery();
  EXPECT_FALSE(Asked());
}

TEST_F(RecoveryAtStartTest, EngageLoadsTheDrawingAndLeavesItUnsaved) {
  LeaveFile(DrawingText(3));
  commands.OfferRecovery();
  ASSERT_TRUE(Asked());
  EXPECT_EQ(state.AlertCode, kAlertRecover);
  commands.AlertAnswered(kAlertRecover, true);
  EXPECT_EQ(program.store.ObjCount, 3);
  EXPECT_EQ(program.store.NodeX(2, 0), 70);
  EXPECT_TRUE(program.store.Dirty);
  EXPECT_EQ(host.status, "Drawing Recovered!");
  EXPECT_TRUE(Played(Cue::Transfer));
  // Still there until the drawing is saved, cleared or the program ends.
  EXPECT_TRUE(fs::exists(commands.Recovery().Path()));
  // The recovery is a step: undone, the program is as it started.
  commands.KeyCommand('Z', kCtrlBit);
  EXPECT_EQ(program.store.ObjCount, 0);
  EXPECT_FALSE(program.store.Dirty);
}

TEST_F(RecoveryAtStartTest, ADamagedFileIsReadAsFarAsItGoesAndSaidSo) {
  struct Case {
    int boxes;
    const char* status;
  };
  for (const Case& c : {Case{3, " `Vexo.rcv' is damaged: only the first 2 objects were input."},
                        Case{2, " `Vexo.rcv' is damaged: only the first 1 objects were input."},
                        Case{1, " `Vexo.rcv' is damaged: only the first 0 objects were input."}}) {
    program.store.Reset();
    cues.cues.clear();
    std::string text = DrawingText(c.boxes);
    text.resize(text.size() - 9);  // into the last box's nodes
    LeaveFile(text);
    commands.OfferRecovery();
    commands.AlertAnswered(kAlertRecover, true);
    EXPECT_EQ(program.store.ObjCount, c.boxes - 1) << c.boxes;
    EXPECT_EQ(program.store.Dirty, c.boxes > 1) << c.boxes;
    EXPECT_EQ(host.status, c.status);
    EXPECT_TRUE(Played(Cue::Unable)) << c.boxes;
  }
}

TEST_F(RecoveryAtStartTest, AFileThatIsNoDrawingIsPutAsideAndNothingIsLoaded) {
  LeaveFile("not a drawing\r\n");
  commands.OfferRecovery();
  commands.AlertAnswered(kAlertRecover, true);
  EXPECT_EQ(program.store.ObjCount, 0);
  EXPECT_EQ(host.status, " `Vexo.rcv' is not a Vexo drawing.");
  EXPECT_FALSE(fs::exists(commands.Recovery().Path()));
  EXPECT_TRUE(fs::exists(commands.Recovery().AsidePath()));
}

TEST_F(RecoveryAtStartTest, CancelKeepsTheFileAsideAndStartsEmpty) {
  const std::string aside = commands.Recovery().AsidePath();
  // Two earlier crashes, each drawing put aside.
  vexo::testing::TempDir::Write(aside + ".1", "the first one");
  vexo::testing::TempDir::Write(aside, "the second one");
  const std::string text = DrawingText(2);
  LeaveFile(text);
  commands.OfferRecovery();
  commands.AlertAnswered(kAlertRecover, false);
  EXPECT_EQ(program.store.ObjCount, 0);
  EXPECT_FALSE(program.store.Dirty);
  EXPECT_FALSE(fs::exists(commands.Recovery().Path()));
  EXPECT_EQ(vexo::testing::TempDir::Read(aside), text);
  EXPECT_EQ(vexo::testing::TempDir::Read(aside + ".1"), "the first one");
  EXPECT_EQ(vexo::testing::TempDir::Read(aside + ".2"), "the second one");
  EXPECT_TRUE(host.enabled);
}

TEST_F(RecoveryAtStartTest, CancelSaysSoWhenTheFileCannotBePutAside) {
  // A directory in the way: no rename can replace it, whoever runs.
  fs::create_directory(commands.Recovery().AsidePath());
  vexo::testing::TempDir::Write(commands.Recovery().AsidePath() + "/keep", "x");
  LeaveFile(DrawingText(2));
  commands.OfferRecovery();
  commands.AlertAnswered(kAlertRecover, false);
  EXPECT_EQ(host.status, " Cannot put `Vexo.rcv' aside!");
  EXPECT_TRUE(Played(Cue::Unable));
  EXPECT_TRUE(fs::exists(commands.Recovery().Path()));
  EXPECT_EQ(program.store.ObjCount, 0);
  EXPECT_TRUE(host.enabled);
}

TEST_F(RecoveryAtStartTest, ZapAndSaveTakeTheFileAway) {
  for (int way = 0; way < 2; ++way) {
    AddBox(program.store, 10);
    program.store.Dirty = true;
    ASSERT_TRUE(commands.Recovery().Tick(RecoveryFile::Clock::now() + seconds(60 * way)));
    ASSERT_TRUE(fs::exists(commands.Recovery().Path()));
    if (way == 0) {
      commands.KillButton(1);
      commands.AlertAnswered(0, true);
    } else {
      program.store.Dirty = false;
      commands.DrawingSaved();
    }
    EXPECT_FALSE(fs::exists(commands.Recovery().Path())) << way;
  }
}

TEST_F(RecoveryAtStartTest, TheFileOfAnotherRunningProgramIsLeftToIt) {
  // A program already running with an unsaved drawing, as when a second one
  // is started from a file manager.
  Store otherStore{255, 31};
  History otherHistory{otherStore};
  auto other = std::make_unique<RecoveryFile>(otherStore, otherHistory);
  other->SetPath(commands.Recovery().Path());
  AddBox(otherStore, 10);
  otherHistory.Record();
  ASSERT_TRUE(other->Tick(Clock::now()));
  const std::string kept = vexo::testing::TempDir::Read(other->Path());

  commands.OfferRecovery();
  EXPECT_FALSE(Asked()) << "a drawing in use is no crash's leftover";
  AddBox(program.store, 40);
  AddBox(program.store, 70);
  program.store.Dirty = true;
  EXPECT_FALSE(commands.Recovery().Tick(Clock::now()));
  commands.KillButton(1);
  commands.AlertAnswered(0, true);
  EXPECT_EQ(vexo::testing::TempDir::Read(other->Path()), kept);

  // Gone without a normal end: the next start offers its drawing.
  other.reset();
  commands.OfferRecovery();
  EXPECT_TRUE(Asked());
}

TEST_F(RecoveryAtStartTest, TheGroupsComeBackWithTheirOwnDrawingOnly) {
  // Boxes 0 and 2 in group 4, box 3 in group 1, box 1 alone; NextGroup 5.
  auto group = [](Store& s, int o, int g) {
    s.Head(o, KindCode) = static_cast<int16_t>(s.KindOf(o) + 100 * g);
  };
  struct Case {
    const char* what;
    bool changedAfter;  // killed between the drawing's write and its groups'
    bool groupsBack;
  };
  for (const Case& c :
       {Case{"grouped drawing", false, true}, Case{"groups of an older drawing", true, false}}) {
    SCOPED_TRACE(c.what);
    program.store.Reset();
    commands.Recovery().SetPath(commands.Recovery().Path());  // a new start: not claimed yet
    Store killed{255, 31};
    History killedHistory{killed};
    auto run = std::make_unique<RecoveryFile>(killed, killedHistory);
    run->SetPath(commands.Recovery().Path());
    for (int k = 0; k < 4; ++k) AddBox(killed, static_cast<float>(10 + 30 * k));
    killedHistory.Record();
    ASSERT_TRUE(run->Tick(Clock::now()));
    // Grouping alone changes nothing the drawing file holds; it is written too.
    group(killed, 0, 4);
    group(killed, 2, 4);
    group(killed, 3, 1);
    killed.NextGroup = 5;
    ASSERT_TRUE(run->Tick(Clock::now() + seconds(31)));
    ASSERT_TRUE(fs::exists(run->GroupsPath()));
    if (c.changedAfter) {
      killed.NodeX(1, 0) = 55;  // a box moved: as many objects as before
      fs::copy_file(run->GroupsPath(), tmp.File("groups"));
      killedHistory.Record();
      ASSERT_TRUE(run->Tick(Clock::now() + seconds(62)));
      fs::copy_file(tmp.File("groups"), run->GroupsPath(), fs::copy_options::overwrite_existing);
      fs::remove(tmp.File("groups"));
    }
    run.reset();  // killed: the files stay

    commands.OfferRecovery();
    ASSERT_TRUE(Asked());
    commands.AlertAnswered(kAlertRecover, true);
    const Store& back = program.store;
    ASSERT_EQ(back.ObjCount, killed.ObjCount);
    for (int o = 0; o < back.ObjCount; ++o) {
      EXPECT_EQ(back.KindOf(o), kBox);
      EXPECT_EQ(back.GroupOf(o), c.groupsBack ? killed.GroupOf(o) : 0) << o;
    }
    EXPECT_EQ(back.NextGroup, c.groupsBack ? 5 : 1);
    host.calls.clear();
    commands.KillButton(1);
    commands.AlertAnswered(0, true);
    EXPECT_FALSE(fs::exists(commands.Recovery().GroupsPath())) << "goes with the drawing";
  }
}

}  // namespace
}  // namespace vexo::test
