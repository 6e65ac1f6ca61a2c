// SPDX-License-Identifier: MIT
// The dispatch without a window: a fake host records what the commands ask for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/store_builder.h"
#include "interaction/fake_host.h"
#include "interaction/main_commands.h"
#include "program/program.h"

namespace vexo::test {
namespace {

class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program.store.Allocate(program.settings.MaxObject, program.settings.MaxNode);
  }
  void AddZigzag() {
    vexo::testing::AddObject(program.store, {kZigzag, 1, 1, 1, 0, 0, 0}, {{10, 10}, {50, 40}});
  }
  int Warnings() const {
    int n = 0;
    for (Cue c : cues.cues) n += c == Cue::Warning ? 1 : 0;
    return n;
  }

  Program program;
  MainState state;
  AreaState area;
  CueLog cues;
  FakeHost host;
  MainCommands commands{program, state, area, cues, host};
};

TEST_F(CommandsTest, ShiftCtrlAltLettersDispatchLikeTheirButtons) {
  AddZigzag();
  const struct {
    int key;
    const char* call;
  } keys[] = {{'L', "load"}, {'S', "save"}, {'V', "preview"}, {'Z', "alert 0"}};
  for (const auto& k : keys) {
    host.calls.clear();
    commands.KeyCommand(k.key, 7);
    ASSERT_EQ(host.calls.size(), 1u) << static_cast<char>(k.key);
    EXPECT_EQ(host.calls[0], k.call);
  }
  // Only the exact mask counts.
  host.calls.clear();
  for (int shift : {0, 1, 2, 3, 4, 5, 6}) commands.KeyCommand('Z', shift);
  EXPECT_TRUE(host.calls.empty());
  // Exit with unsaved objects asks; without, it unloads at once.
  host.calls.clear();
  commands.KeyCommand('X', 7);
  EXPECT_EQ(host.calls, std::vector<std::string>{"alert 99"});
  EXPECT_FALSE(host.enabled);
  EXPECT_EQ(state.AlertCode, 99);
  commands.AlertAnswered(99, false);
  EXPECT_EQ(host.status, "Mission Continues");
  EXPECT_TRUE(host.enabled);
  program.store.Dirty = false;
  host.calls.clear();
  commands.KeyCommand('X', 7);
  EXPECT_EQ(host.calls, std::vector<std::string>{"unload"});
}

TEST_F(CommandsTest, UsageTextComesFirstButNotForRefusals) {
  state.UsageMode = true;
  commands.ViewButton();  // empty store: text, then the refusal
  EXPECT_EQ(host.calls, std::vector<std::string>{"usage 20"});
  EXPECT_EQ(Warnings(), 1);
  AddZigzag();
  commands.EditButton(0);
  ASSERT_TRUE(state.CommandBusy);
  host.calls.clear();
  cues.cues.clear();
  commands.HelpButton(0);
  commands.HelpButton(1);
  commands.KillButton(0);
  commands.KillButton(1);
  commands.LoadButton();
  commands.SaveButton();
  commands.EditButton(8);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(Warnings(), 7);
  // Query is never refused and shows its own text before opening the area.
  commands.HelpButton(2);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"usage 43", "usage area"}));
}

// Kill and Zap on an empty store end the active command first, so no command
// is left active behind the "No Object!" status.
TEST_F(CommandsTest, KillAndZapOnEmptyStoreLeaveNoCommand) {
  for (int i : {0, 1}) {
    for (int active : {-1, 2, 4}) {  // none, Curve, Circle
      if (active >= 0) commands.DrawButton(active);
      cues.cues.clear();
      host.calls.clear();
      commands.KillButton(i);
      EXPECT_EQ(host.status, "No Object!") << i << " after " << active;
      EXPECT_EQ(state.CurCommand, Command::None) << i << " after " << active;
      EXPECT_FALSE(state.CommandBusy) << i << " after " << active;
      EXPECT_TRUE(cues.cues.empty()) << i << " after " << active;
      EXPECT_TRUE(host.calls.empty()) << i << " after " << active;
    }
  }
}

TEST_F(CommandsTest, ZapClearsOnlyOnYes) {
  AddZigzag();
  AddZigzag();
  commands.KillButton(1);
  EXPECT_EQ(host.calls, std::vector<std::string>{"alert 0"});
  EXPECT_EQ(state.CurCommand, Command::None);
  commands.AlertAnswered(0, false);
  EXPECT_EQ(host.status, "Data Secured!");
  EXPECT_EQ(program.store.ObjCount, 2);
  const int16_t group = program.store.NextGroup;
  commands.AlertAnswered(0, true);
  EXPECT_EQ(host.status, "All Cleared!");
  EXPECT_EQ(program.store.ObjCount, 0);
  EXPECT_FALSE(program.store.Dirty);
  EXPECT_EQ(program.store.NextGroup, group);
  EXPECT_TRUE(host.enabled);
}

}  // namespace
}  // namespace vexo::test
