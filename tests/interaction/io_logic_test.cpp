// SPDX-License-Identifier: MIT
#include "interaction/io_logic.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "files/drawing_fixture.h"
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

}  // namespace
}  // namespace vexo
