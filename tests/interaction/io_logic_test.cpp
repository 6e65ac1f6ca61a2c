// SPDX-License-Identifier: MIT
#include "interaction/io_logic.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "files/drawing_fixture.h"
#include "files/native_file.h"
#include "model/store.h"
#include "settings/settings.h"
#include "common/temp_dir.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;

TEST(IoNames, ForcingAndScaleBox) {
  struct Force {
    const char* typed;
    const char* ext;
    const char* name;
  };
  for (Force c :
       {Force{"figure", ".vxg", "figure.vxg"}, Force{"figure.txt", ".vxg", "figure.vxg"},
        Force{"a.b.vxg", ".vxg", "a.vxg"}, Force{"FIG.VXG", ".vxg", "FIG.vxg"},
        Force{"", ".vxg", ".vxg"}, Force{"fig.tex", ".gra", "fig.gra"},
        Force{"fig.gra", ".gra", "fig.gra"}, Force{"/tmp/a.d/fig", ".vxg", "/tmp/a.d/fig.vxg"},
        Force{"sub.d/fig.txt", ".tex", "sub.d/fig.tex"}}) {
    EXPECT_EQ(ForceExtension(c.typed, c.ext), c.name) << c.typed;
  }
  struct Scale {
    const char* text;
    int value;
  };
  for (Scale c : {Scale{"49", 49}, Scale{"150.7", 150}, Scale{"200.9", 200}, Scale{"", 0},
                  Scale{"  120 %", 120}, Scale{"abc", 0}, Scale{"1e2", 100}, Scale{"-5", -5},
                  Scale{".5", 0}, Scale{"99999999999", INT_MAX}, Scale{"0x80", 0}}) {
    EXPECT_EQ(ScaleBoxValue(c.text), c.value) << c.text;
  }
  EXPECT_EQ(JoinPath("/", "a.vxg"), "/a.vxg");
  EXPECT_EQ(JoinPath("/tmp", "a.vxg"), "/tmp/a.vxg");
  EXPECT_EQ(JoinPath("/home/u", "/tmp/a.vxg"), "/tmp/a.vxg");
}

// A path the panel sees as present but no reader can open.
TEST(IoLogicRead, ADirectoryNamedLikeADrawingCannotBeRead) {
  struct Env : IoEnv {
    std::vector<Cue> cues;
    int redraws = 0;
    void PlayCue(Cue c) override { cues.push_back(c); }
    void RedrawFigure() override { ++redraws; }
  } env;
  testing::TempDir tmp;
  fs::create_directory(tmp.File("fig.vxg"));
  Settings settings;
  settings.AppDir = tmp.Dir();
  settings.LoadingPath = tmp.Dir();
  Store store;
  store.Allocate(255, 31);
  IoMemory memory;
  IoLogic logic(store, settings, memory, env, false);
  logic.SetNativeText("fig");
  for (IoButton b : {IoButton::Load, IoButton::Append}) {
    env.cues.clear();
    logic.Press(b);
    EXPECT_EQ(logic.Message(), " Cannot read `fig.vxg'!");
    EXPECT_EQ(logic.MessageTone(), IoLogic::Tone::Red);
    EXPECT_EQ(env.cues, std::vector<Cue>{Cue::Unable});
    EXPECT_EQ(store.ObjCount, 0);
    EXPECT_FALSE(store.Dirty);
    EXPECT_EQ(env.redraws, 0);
    EXPECT_FALSE(logic.DoneFlag());
    EXPECT_TRUE(logic.Button(IoButton::Cancel).visible);
  }
}

struct QuietEnv : IoEnv {
  std::vector<Cue> cues;
  void PlayCue(Cue c) override { cues.push_back(c); }
};

struct IoLogicDir {
  testing::TempDir tmp;
  Settings settings;
  Store store;
  IoMemory memory;
  QuietEnv env;
  IoLogicDir() {
    settings.AppDir = tmp.Dir();
    settings.LoadingPath = tmp.Dir();
    store.Allocate(255, 31);
  }
};

// Names whose file part is empty or blank once forced name no file a user
// meant; names that start with ./ or ../ are names in the directory shown.
TEST(IoLogicNames, WhatANameStandsFor) {
  struct Row {
    const char* typed;
    const char* written;  // relative to the directory shown; nullptr: nothing happens
  };
  for (const Row& row :
       {Row{"fig", "fig.vxg"}, Row{"./fig", "fig.vxg"}, Row{"../fig", "../fig.vxg"},
        Row{"sub/./fig", "sub/fig.vxg"}, Row{"sub/", nullptr}, Row{"   ", nullptr},
        Row{"sub/  ", nullptr}, Row{".", nullptr}, Row{"./", nullptr}, Row{".hidden", nullptr},
        Row{" fig", " fig.vxg"}}) {
    SCOPED_TRACE(row.typed);
    IoLogicDir d;
    fs::create_directory(d.tmp.File("in"));
    fs::create_directory(d.tmp.File("in/sub"));
    d.settings.LoadingPath = d.tmp.File("in");
    testing::AddObject(d.store, {1, 1, 1, 1, 0, 0, 0}, {{1, 2}, {3, 4}});
    IoLogic save(d.store, d.settings, d.memory, d.env, true);
    save.SetNativeText(row.typed);
    save.Press(IoButton::Save);
    std::vector<std::string> written;
    for (const auto& e : fs::recursive_directory_iterator(d.tmp.Dir())) {
      if (e.is_regular_file()) written.push_back(fs::relative(e.path(), d.tmp.File("in")).string());
    }
    if (row.written == nullptr) {
      EXPECT_EQ(written, std::vector<std::string>{});
      EXPECT_EQ(save.Message(), d.tmp.File("in"));
      EXPECT_EQ(save.Question(), IoQuestion::None);
      EXPECT_EQ(d.env.cues, std::vector<Cue>{});
      continue;
    }
    EXPECT_EQ(written, std::vector<std::string>{row.written});
    EXPECT_TRUE(save.DoneFlag());
    // The same name loads the file back.
    d.store.Clear();
    IoLogic load(d.store, d.settings, d.memory, d.env, false);
    load.SetNativeText(row.typed);
    load.Press(IoButton::Load);
    EXPECT_EQ(d.store.ObjCount, 1);
  }
}

// An empty file is said to be empty and left alone; a pipe, a device or a
// directory is refused at once instead of holding the program.
// A drawing loaded whole is its file; one appended to the figure is not in
// any file yet, so the figure is unsaved and the current file stays.
TEST(IoLogicRead, LoadLeavesTheDrawingSavedAndAppendMarksItUnsaved) {
  IoLogicDir d;
  {
    Store file(40, 31);
    testing::AddObject(file, {1, 1, 1, 1, 0, 0, 0}, {{1, 2}, {3, 4}});
    std::ofstream out(d.tmp.File("fig.vxg"), std::ios::binary);
    WriteNativeFile(file, out, 100);
  }
  IoLogic logic(d.store, d.settings, d.memory, d.env, false);
  logic.SetNativeText("fig");
  logic.Press(IoButton::Load);
  ASSERT_EQ(d.store.ObjCount, 1) << logic.Message();
  EXPECT_FALSE(d.store.Dirty);
  const std::string loaded = d.memory.CurrentFile;
  EXPECT_FALSE(loaded.empty());
  logic.Press(IoButton::Append);
  ASSERT_EQ(d.store.ObjCount, 2) << logic.Message();
  EXPECT_TRUE(d.store.Dirty);
  EXPECT_EQ(d.memory.CurrentFile, loaded);
}

TEST(IoLogicRead, FilesThatHoldNoDrawingAreToldAtOnce) {
  IoLogicDir d;
  testing::TempDir::Write(d.tmp.File("empty.vxg"), "");
  ASSERT_EQ(mkfifo(d.tmp.File("pipe.vxg").c_str(), 0600), 0);
  fs::create_directory(d.tmp.File("dir.vxg"));
  fs::create_symlink("/dev/null", d.tmp.File("null.vxg"));
  struct Row {
    const char* name;
    const char* message;
    IoLogic::Tone tone;
  };
  for (const Row& row :
       {Row{"empty", " `empty.vxg' is empty: no object was input.", IoLogic::Tone::Normal},
        Row{"pipe", " Cannot read `pipe.vxg'!", IoLogic::Tone::Red},
        Row{"dir", " Cannot read `dir.vxg'!", IoLogic::Tone::Red},
        Row{"null", " Cannot read `null.vxg'!", IoLogic::Tone::Red}}) {
    for (IoButton b : {IoButton::Load, IoButton::Append}) {
      SCOPED_TRACE(std::string(row.name) + (b == IoButton::Load ? " load" : " append"));
      d.store.Clear();
      testing::AddObject(d.store, {1, 1, 1, 1, 0, 0, 0}, {{1, 2}, {3, 4}});
      d.store.Dirty = false;
      d.env.cues.clear();
      IoLogic logic(d.store, d.settings, d.memory, d.env, false);
      logic.SetNativeText(row.name);
      // Should the reader wait on the pipe after all, a writer lets it go on
      // and the test fails instead of hanging.
      std::atomic<bool> returned{false}, rescued{false};
      std::thread guard([&] {
        for (int i = 0; i < 200 && !returned; ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(25));
        if (returned) return;
        const int fd = open(d.tmp.File("pipe.vxg").c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
          rescued = true;
          close(fd);
        }
      });
      logic.Press(b);
      returned = true;
      guard.join();
      EXPECT_FALSE(rescued);
      EXPECT_EQ(logic.Message(), row.message);
      EXPECT_EQ(logic.MessageTone(), row.tone);
      EXPECT_EQ(logic.Question(), IoQuestion::None);
      EXPECT_EQ(d.env.cues, std::vector<Cue>{Cue::Unable});
      EXPECT_EQ(d.store.ObjCount, 1);
      EXPECT_FALSE(d.store.Dirty);
      EXPECT_FALSE(logic.DoneFlag());
    }
  }
  EXPECT_TRUE(fs::exists(d.tmp.File("empty.vxg")));
}

// The Load panel and the recovery offer word a read's outcome alike.
TEST(IoLogicRead, EveryReadOutcomeHasItsWords) {
  struct Case {
    ReadResult::Status status;
    int objects;
    bool full;
    const char* text;
  };
  const Case cases[] = {
      {ReadResult::Whole, 5, false, ""},
      {ReadResult::Whole, 5, true, " `f.vxg' is too big: only the first 5 objects were input."},
      {ReadResult::NotVexo, 0, false, " `f.vxg' is not a Vexo drawing."},
      {ReadResult::CannotOpen, 0, false, " Cannot read `f.vxg'!"},
      {ReadResult::CannotRead, 0, false, " Cannot read `f.vxg'!"},
      {ReadResult::CannotRead, 2, false,
       " `f.vxg' cannot be read to its end: only the first 2 objects were input."},
      {ReadResult::Damaged, 0, false, " `f.vxg' is damaged: only the first 0 objects were input."},
  };
  for (const Case& c : cases) {
    ReadResult r;
    r.status = c.status;
    r.objectsRead = c.objects;
    r.stoppedFull = c.full;
    EXPECT_EQ(ReadOutcomeText(r, "`f.vxg'"), c.text) << c.status << " " << c.objects;
  }
}

}  // namespace
}  // namespace vexo
