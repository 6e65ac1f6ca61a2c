// SPDX-License-Identifier: MIT
// Start-up and exit without a window: the order of the steps, what they leave
// in the program's state, and the settings file written at the end.
#include "interaction/start_exit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "interaction/fake_host.h"
#include "interaction/main_state.h"
#include "program/program.h"
#include "common/temp_dir.h"

namespace vexo::test {
namespace {

using vexo::testing::TempDir;

// Records the window's steps and the cues in one list, so their order shows.
class StartHost : public FakeHost, public StartExitHost, public Cues {
 public:
  StartHost(Program& program, std::string dir) : program_(program), dir_(std::move(dir)) {}

  void ShowObjectCount() override { calls.push_back("count labels"); }
  void DrawRulers() override { calls.push_back("rulers"); }
  void SamplesChanged() override { calls.push_back("samples"); }

  void ShowOpeningPanel() override { calls.push_back("opening panel"); }
  void StartProgram() override {
    calls.push_back("program");
    program_.Start(dir_ + "Vexo.ini", dir_, ScreenTwips{19200, 11520}, true);
  }
  void SeedRandom(unsigned) override { calls.push_back("seed"); }
  void ScrollLabelColours() override { calls.push_back("scroll labels"); }
  void PlaceAndLayOut() override { calls.push_back("place"); }
  void ApplyColours() override { calls.push_back("colours"); }
  void RunOpeningAnimation() override { calls.push_back("animation"); }
  void ShowWindow() override { calls.push_back("show"); }
  void ShowFirstRunOptions() override { calls.push_back("first-run options"); }
  Geometry OuterGeometry() const override { return geometry; }
  void RunClosingPanel() override {
    calls.push_back(std::filesystem::exists(dir_ + "Vexo.ini") ? "closing, file there"
                                                               : "closing, no file");
  }
  void Ended() override {
    calls.push_back(std::filesystem::exists(dir_ + "Vexo.ini") ? "ended, file there"
                                                               : "ended, no file");
  }
  void Play(Cue cue) override { calls.push_back(cue == Cue::Open ? "open cue" : "other cue"); }

  Geometry geometry{1200, 900, 6000, 9000};

 private:
  Program& program_;
  std::string dir_;
};

class StartExitTest : public ::testing::Test {
 protected:
  TempDir dir;
  Program program;
  MainState state;
  AreaState area;
  StartHost host{program, dir.Dir()};
  StartExit startExit{program, state, area, host, host, host, dir.File("Vexo.ini")};
};

TEST_F(StartExitTest, StartRunsTheStepsInOrderAndOpensOptionsOnlyOnTheFirstRun) {
  const std::vector<std::string> steps = {"opening panel", "program",       "open cue", "seed",
                                          "count labels",  "scroll labels", "place",    "colours",
                                          "animation",     "show",          "samples",  "rulers"};
  struct Case {
    const char* ini;  // nullptr: no settings file
    bool optionPanel;
  };
  const Case cases[] = {
      {nullptr, true},
      {"MaxObject=100\n", true},  // no marker line: not a file of ours
      {"[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]\nMaxObject=100\n", false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir.File("Vexo.ini"));
    if (c.ini != nullptr) TempDir::Write(dir.File("Vexo.ini"), c.ini);
    host.calls.clear();
    StartExit run{program, state, area, host, host, host, dir.File("Vexo.ini")};
    run.Start();
    std::vector<std::string> expected = steps;
    if (c.optionPanel) expected.push_back("first-run options");
    EXPECT_EQ(host.calls, expected) << (c.ini ? c.ini : "no file");
  }
}

TEST_F(StartExitTest, StartLeavesAnEmptyCleanFigureAndTheGridOff) {
  host.surface.SetBackColor(RgbOf(0, 192, 192));
  host.surface.SetForeColor(RgbOf(0, 0, 0));
  state.grid.GridOn = true;
  state.grid.GridPitch = 10;
  state.MarkLevel = 2;
  state.CurWidth = 2;
  state.CurStyle = 3;
  state.UsageMode = true;
  area.SelLast = 4;
  area.RegionDrag = true;
  startExit.Start();
  const Store& store = program.store;
  EXPECT_TRUE(store.Allocated());
  EXPECT_EQ(store.ObjCount, 0);
  EXPECT_EQ(store.NextGroup, 1);
  EXPECT_FALSE(store.Dirty);
  EXPECT_FALSE(state.grid.GridOn);
  EXPECT_EQ(state.grid.GridPitch, 2);
  // The grid pen is the complement of back or fore, so the grid shows on both.
  EXPECT_EQ(state.grid.GridPen, RgbOf(255, 63, 63));
  EXPECT_EQ(state.MarkLevel, 0);
  EXPECT_EQ(state.CurWidth, 0);
  EXPECT_EQ(state.CurStyle, 0);
  EXPECT_FALSE(state.UsageMode);
  EXPECT_EQ(area.SelLast, -1);
  EXPECT_FALSE(area.RegionDrag);
}

TEST_F(StartExitTest, UnloadKeepsTheGeometryWritesTheSettingsOnceThenEnds) {
  startExit.Start();
  host.calls.clear();
  startExit.Unload();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"closing, no file", "ended, file there"}));
  EXPECT_TRUE(startExit.Unloaded());

  Settings back;
  ReadSettings(back, dir.File("Vexo.ini"), dir.Dir(), ScreenTwips{19200, 11520});
  EXPECT_FALSE(back.FirstRun);
  EXPECT_EQ(back.MainTop, 1200);
  EXPECT_EQ(back.MainLeft, 900);
  EXPECT_EQ(back.MainHeight, 6000);
  EXPECT_EQ(back.MainWidth, 9000);

  host.calls.clear();
  startExit.Unload();
  EXPECT_TRUE(host.calls.empty());
}

// An installed program's first exit: its configuration directory is not
// there yet.
TEST_F(StartExitTest, UnloadMakesTheSettingsDirectory) {
  const std::string ini = dir.Dir() + "home/.config/vexo/Vexo.ini";
  StartExit installed{program, state, area, host, host, host, ini};
  installed.Start();
  installed.Unload();
  Settings back;
  ReadSettings(back, ini, dir.Dir(), ScreenTwips{19200, 11520});
  EXPECT_FALSE(back.FirstRun);
}

TEST_F(StartExitTest, ASettingsFileThatCannotBeWrittenIsToldOnStandardError) {
  // A directory where the file should go: no write succeeds, whoever runs.
  const std::string ini = dir.Dir() + "blocked/Vexo.ini";
  std::filesystem::create_directories(ini);
  StartExit blocked{program, state, area, host, host, host, ini};
  blocked.Start();
  ::testing::internal::CaptureStderr();
  blocked.Unload();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "vexo: " + ini + ": the settings were not written: Is a directory\n");
  EXPECT_TRUE(blocked.Unloaded());
}

}  // namespace
}  // namespace vexo::test
