// SPDX-License-Identifier: MIT
// A drawing named on the command line: what the store holds, what the
// program says, and that the panel opened afterwards saves back to the file.
#include "interaction/open_at_start.h"

#include <gtest/gtest.h>

#include <filesystem>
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
using testing::TempDir;

constexpr const char* kTwoObjects =
    "% Output of vexo\r\n 10  50  20  60 \r\n"
    " 1  1  1  1  0  0  0 \r\n 10  20 \r\n 50  60 \r\n"
    " 8  1  1 -1  0  0  0 \r\n 100  100 \r\n 150  120 \r\n";
// The second object's header promises three nodes and the file ends after one.
constexpr const char* kCut =
    "% Output of vexo\r\n 10  50  20  60 \r\n"
    " 1  1  1  1  0  0  0 \r\n 10  20 \r\n 50  60 \r\n"
    " 2  2  2  2  0  0  0 \r\n 1  2 \r\n";

struct Env : IoEnv {
  std::vector<Cue> cues;
  int redraws = 0;
  void PlayCue(Cue c) override { cues.push_back(c); }
  void RedrawFigure() override { ++redraws; }
};

struct Case {
  const char* what;
  const char* content;  // nullptr: no file at all
  const char* message;
  Cue cue;
  int objects;
  bool dirty;
  int16_t maxObject = 255;
};

TEST(LoadAtStart, SaysWhatTheReaderFoundAndReadiesThePanelForTheFile) {
  const Case cases[] = {
      {"a good drawing", kTwoObjects, " `fig.vxg' is successfully input into memory.",
       Cue::Transfer, 2, false},
      {"a damaged drawing", kCut, " `fig.vxg' is damaged: only the first 1 objects were input.",
       Cue::Unable, 1, true},
      {"a foreign file", "P1\n2 2\n0 1 1 0\n", " `fig.vxg' is not a Vexo drawing.", Cue::Unable, 0,
       false},
      {"an empty file", "", " `fig.vxg' is empty: no object was input.", Cue::Unable, 0, false},
      {"no file", nullptr, " `fig.vxg' is not found.", Cue::Unable, 0, false},
      {"more than the store holds", kTwoObjects,
       " `fig.vxg' is too big: only the first 1 objects were input.", Cue::Unable, 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir tmp;
    fs::create_directory(tmp.File("figures"));
    const std::string file = tmp.Dir() + "figures/fig.vxg";
    if (c.content != nullptr) TempDir::Write(file, c.content);
    Settings settings;
    settings.AppDir = tmp.Dir();
    settings.LoadingPath = tmp.Dir();
    Store store;
    store.Allocate(c.maxObject, 31);
    IoMemory memory;
    Env env;

    EXPECT_EQ(LoadAtStart(store, settings, memory, env, file), c.message);
    EXPECT_EQ(env.cues, std::vector<Cue>{c.cue});
    EXPECT_EQ(store.ObjCount, c.objects);
    EXPECT_EQ(store.Dirty, c.dirty);
    if (c.objects > 0) {
      EXPECT_FLOAT_EQ(store.NodeX(0, 1), 50);
      EXPECT_EQ(store.KindOf(0), 1);
    }

    // The panel opened by Save shows the file's directory and name; Save
    // writes back to the file (asking first when there is one).
    EXPECT_EQ(settings.LoadingPath, tmp.Dir() + "figures");
    if (store.ObjCount == 0) testing::AddObject(store, {8, 1, 1, -1, 0, 0, 0}, {{1, 2}, {3, 4}});
    const int saved = store.ObjCount;
    IoLogic panel(store, settings, memory, env, /*save=*/true);
    EXPECT_EQ(panel.NativeText(), "fig.vxg");
    EXPECT_EQ(panel.NativePath(), file);
    panel.Press(IoButton::Save);
    if (panel.Question() == IoQuestion::Save) panel.Press(IoButton::Ok);
    EXPECT_EQ(panel.Message(), " Data saved onto `fig.vxg' successfully.");
    Store back;
    back.Allocate(255, 31);
    EXPECT_EQ(ReadNativeFile(back, file, false).status, ReadResult::Whole);
    EXPECT_EQ(back.ObjCount, saved);
  }
}

TEST(LoadAtStart, RelativeNamesAndPlacesThatAreNoDrawing) {
  TempDir tmp;
  TempDir::Write(tmp.File("fig.vxg"), kTwoObjects);
  fs::create_directory(tmp.File("dir.vxg"));
  const fs::path before = fs::current_path();
  fs::current_path(tmp.Dir());
  struct Row {
    const char* path;
    const char* message;
    int objects;
    const char* loadingPath;  // relative to the scratch directory; nullptr: unchanged
  };
  const Row rows[] = {
      {"fig.vxg", " `fig.vxg' is successfully input into memory.", 2, ""},
      {"./sub/../fig.vxg", " `fig.vxg' is successfully input into memory.", 2, ""},
      {"dir.vxg", " Cannot read `dir.vxg'!", 0, ""},
      {"gone/fig.vxg", " `fig.vxg' is not found.", 0, nullptr},
      {".hidden.vxg", " Cannot read `.hidden.vxg'!", 0, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    Settings settings;
    settings.AppDir = "/nonexistent/";
    settings.LoadingPath = "/kept/";
    Store store;
    store.Allocate(255, 31);
    IoMemory memory;
    Env env;
    EXPECT_EQ(LoadAtStart(store, settings, memory, env, r.path), r.message);
    EXPECT_EQ(store.ObjCount, r.objects);
    const std::string dir = fs::path(tmp.Dir()).lexically_normal().string();
    EXPECT_EQ(settings.LoadingPath,
              r.loadingPath == nullptr ? "/kept/" : dir.substr(0, dir.size() - 1));
  }
  fs::current_path(before);
}

// An installed program's panel falls back to the home directory, not to
// the directory of the executable.
TEST(LoadAtStart, ThePanelFallsBackToTheStartDirectory) {
  TempDir tmp;
  fs::create_directory(tmp.File("home"));
  Settings settings;
  settings.AppDir = tmp.Dir();
  settings.StartDir = tmp.Dir() + "home/";
  settings.LoadingPath = tmp.Dir() + "gone/";
  Store store;
  store.Allocate(255, 31);
  IoMemory memory;
  Env env;
  IoLogic panel(store, settings, memory, env, false);
  EXPECT_EQ(panel.Directory(), tmp.Dir() + "home");
}

}  // namespace
}  // namespace vexo
