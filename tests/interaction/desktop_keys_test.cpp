// SPDX-License-Identifier: MIT
// The desktop keys in the core: the current file that Ctrl+S writes back,
// Ctrl+E's export again, the clipboard's drawing text, and paste and cut as
// the edit commands carry them out.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "edit_fixture.h"
#include "export/write_export.h"
#include "files/drawing_fixture.h"
#include "files/native_file.h"
#include "interaction/clipboard_text.h"
#include "interaction/io_logic.h"
#include "interaction/store_snapshot.h"

namespace vexo::test {
namespace {

namespace fs = std::filesystem;
using vexo::testing::TempDir;

constexpr int kCtrl = kCtrlBit;

struct Env : IoEnv {
  std::vector<Cue> cues;
  int saved = 0;
  bool starved = false;  // the export's allocations fail, as with no memory left
  int kept = 0;
  void PlayCue(Cue c) override { cues.push_back(c); }
  void DrawingSaved() override { ++saved; }
  void OutOfMemory() override { ++kept; }
  bool WriteExportFile(Store& store, const Settings& settings, int exportType,
                       const std::string& path, std::string& error) override {
    if (starved) throw std::bad_alloc();
    return IoEnv::WriteExportFile(store, settings, exportType, path, error);
  }
};

class CurrentFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store.Allocate(255, 31);
    settings.AppDir = tmp.Dir();
    settings.LoadingPath = tmp.Dir();
  }
  IoLogic Panel(bool save) { return IoLogic(store, settings, memory, env, save); }

  TempDir tmp;
  Settings settings;
  Store store;
  IoMemory memory;
  Env env;
};

TEST_F(CurrentFileTest, CtrlSWritesWhatThePanelWritesWithoutAskingAndTheFileIsRemembered) {
  vexo::testing::AddEveryKind(store);
  {
    IoLogic panel = Panel(true);
    panel.SetNativeText("fig");
    panel.Press(IoButton::Save);
  }
  const std::string file = tmp.File("fig.vxg");
  EXPECT_EQ(memory.CurrentFile, file);
  EXPECT_EQ(settings.RecentFiles, std::vector<std::string>{file});

  // A changed drawing goes back to the same file, as the panel would write it.
  store.NodeX(0, 0) = 11.5f;
  store.Dirty = true;
  env.cues.clear();
  EXPECT_EQ(SaveToCurrentFile(store, settings, memory, env),
            " Data saved onto `fig.vxg' successfully.");
  EXPECT_EQ(env.cues, std::vector<Cue>{Cue::Transfer});
  EXPECT_FALSE(store.Dirty);
  EXPECT_EQ(env.saved, 2);
  EXPECT_EQ(TempDir::Read(file), NativeFileText(store, 100));

  // Nowhere to write: the message says so and the drawing stays unsaved.
  memory.CurrentFile = tmp.File("gone/fig.vxg");
  store.Dirty = true;
  env.cues.clear();
  EXPECT_EQ(SaveToCurrentFile(store, settings, memory, env), " Cannot write onto `fig.vxg'!");
  EXPECT_EQ(env.cues, std::vector<Cue>{Cue::Unable});
  EXPECT_TRUE(store.Dirty);
  EXPECT_EQ(env.saved, 2);

  store.Clear();
  EXPECT_EQ(SaveToCurrentFile(store, settings, memory, env), " No object to write!");
}

TEST_F(CurrentFileTest, LoadsSetKeepOrDropTheCurrentFile) {
  Store drawing(255, 31);
  vexo::testing::AddEveryKind(drawing);
  const std::string whole = NativeFileText(drawing, 100);
  TempDir::Write(tmp.File("whole.vxg"), whole);
  TempDir::Write(tmp.File("cut.vxg"), whole.substr(0, whole.size() / 2));
  TempDir::Write(tmp.File("other.txt"), "hello\n");
  struct Step {
    const char* name;
    IoButton button;
    const char* current;  // after the step; "" = none
  };
  const Step steps[] = {
      {"whole.vxg", IoButton::Load, "whole.vxg"},
      {"absent.vxg", IoButton::Append, "whole.vxg"},
      {"whole.vxg", IoButton::Append, "whole.vxg"},  // mixed in: still that file's drawing
      {"other.txt", IoButton::Load, "whole.vxg"},    // nothing was read
      {"cut.vxg", IoButton::Load, ""},               // only part: never written back over it
  };
  for (const Step& s : steps) {
    IoLogic panel = Panel(false);
    panel.ClickNativeFile(s.name);
    panel.Press(s.button);
    if (panel.Question() == IoQuestion::Load) panel.Press(IoButton::Ok);
    EXPECT_EQ(memory.CurrentFile, *s.current ? tmp.File(s.current) : "") << s.name;
  }
  EXPECT_EQ(settings.RecentFiles, std::vector<std::string>{tmp.File("whole.vxg")});
}

TEST_F(CurrentFileTest, ExportAgainWritesTheLastExportUnderItsNameAndType) {
  vexo::testing::AddEveryKind(store);
  {
    IoLogic panel = Panel(true);
    panel.ChooseType(kExportTikz);
    panel.SetExportText("pic");
    panel.Press(IoButton::Export);
  }
  const std::string file = tmp.File("pic.tex");
  ASSERT_EQ(memory.LastExportPath, file);
  EXPECT_EQ(memory.LastExportType, kExportTikz);
  const std::string first = TempDir::Read(file);
  fs::remove(file);
  env.cues.clear();
  EXPECT_EQ(ExportAgain(store, settings, memory, env),
            " Data exported onto `pic.tex' successfully.");
  EXPECT_EQ(env.cues, std::vector<Cue>{Cue::Transfer});
  EXPECT_EQ(TempDir::Read(file), first);
}

// An export that runs out of memory stops with a message: the drawing, its
// unsaved state and the old file stay, and the window is told to keep the
// drawing in its recovery file first.
TEST_F(CurrentFileTest, AnExportOutOfMemoryIsRefusedAndKeepsTheDrawing) {
  vexo::testing::AddEveryKind(store);
  store.Dirty = true;
  const int objects = store.ObjCount;
  {
    IoLogic panel = Panel(true);
    panel.ChooseType(kExportGra);
    panel.SetExportText("pic");
    panel.Press(IoButton::Export);
  }
  const std::string file = tmp.File("pic.gra");
  const std::string old = TempDir::Read(file);
  ASSERT_FALSE(old.empty());
  env.starved = true;

  struct Case {
    const char* how;
    std::function<std::string()> run;
  };
  const Case cases[] = {
      {"panel",
       [&] {
         IoLogic panel = Panel(true);
         panel.ChooseType(kExportGra);
         panel.SetExportText("pic");
         panel.Press(IoButton::Export);
         if (panel.Question() == IoQuestion::Export) panel.Press(IoButton::Ok);
         EXPECT_FALSE(panel.Locked());
         EXPECT_EQ(panel.MessageTone(), IoLogic::Tone::Red);
         return panel.Message();
       }},
      {"Ctrl+E", [&] { return ExportAgain(store, settings, memory, env); }},
  };
  for (const Case& c : cases) {
    env.cues.clear();
    env.kept = 0;
    EXPECT_EQ(c.run(), kOutOfMemoryText) << c.how;
    EXPECT_EQ(env.kept, 1) << c.how;
    EXPECT_EQ(env.cues.back(), Cue::Unable) << c.how;
    EXPECT_EQ(store.ObjCount, objects) << c.how;
    EXPECT_TRUE(store.Dirty) << c.how;
    EXPECT_EQ(TempDir::Read(file), old) << c.how;
  }
}

// ------------------------------------------------------------------ clipboard text

TEST(ClipboardText, ASelectionGoesOutWithItsArrowHeadsAndComesBackAsItWas) {
  Settings settings;
  Store figure(255, 31);
  vexo::testing::AddEveryKind(figure);  // 0 zigzag with arrow head 10, 4 grouped circle
  const std::string text = SelectionText(figure, settings, {4, 0}, 19200, 11520);

  Store target(255, 31);
  Store back;
  ASSERT_EQ(ReadClipboardDrawing(text, target, back), ClipboardRead::Ok);
  ASSERT_EQ(back.ObjCount, 3);
  // In the order chosen, then the arrow head pointing at its owner's new
  // place; groups stay behind, as in any drawing file.
  figure.Head(4, KindCode) = kCircle;
  EXPECT_EQ(Snapshot::Of(figure).objects[4], Snapshot::Of(back).objects[0]);
  EXPECT_EQ(Snapshot::Of(figure).objects[0], Snapshot::Of(back).objects[1]);
  EXPECT_EQ(back.KindOf(2), kArrowHead);
  EXPECT_EQ(back.Head(2, Style), 1);
  EXPECT_EQ(vexo::testing::ModelFault(back), "");
}

TEST(ClipboardText, WhatIsNoDrawingOrDoesNotFitIsRefusedBeforeTheStoreIsTouched) {
  Store one(255, 31);
  vexo::testing::AddObject(one, {1, 1, 1, 1, 0, 0, 0}, {{10, 20}, {30, 40}});
  const std::string crlf = NativeFileText(one, 100);
  std::string lf;
  for (char c : crlf) {
    if (c != '\r') lf += c;
  }
  struct Case {
    const char* what;
    std::string text;
    int targetObjects;
    ClipboardRead result;
  };
  const Case cases[] = {
      {"the drawing", crlf, 0, ClipboardRead::Ok},
      {"from an editor, LF ends", lf, 0, ClipboardRead::Ok},
      {"without its last line end", crlf.substr(0, crlf.size() - 2), 0, ClipboardRead::Ok},
      {"room for exactly it", crlf, 255, ClipboardRead::Ok},
      {"no room", crlf, 256, ClipboardRead::TooMany},
      {"plain words", "hello world", 0, ClipboardRead::NotDrawing},
      {"empty", "", 0, ClipboardRead::NotDrawing},
      {"header and extents only", "% Output of vexo\r\n 0  0  0  0 \r\n", 0,
       ClipboardRead::NotDrawing},
      {"a damaged record", crlf.substr(0, crlf.size() - 8) + "x\r\n", 0, ClipboardRead::NotDrawing},
  };
  for (const Case& c : cases) {
    Store target(255, 31);
    target.ObjCount = static_cast<int16_t>(c.targetObjects);
    Store back;
    EXPECT_EQ(ReadClipboardDrawing(c.text, target, back), c.result) << c.what;
    EXPECT_EQ(target.ObjCount, c.targetObjects) << c.what;
  }
}

// ------------------------------------------------------------------ keys, paste and cut

class DesktopHost : public EditHost {
 public:
  std::vector<DesktopKey> keys;
  int measured = 0;
  void DesktopCommand(DesktopKey k) override { keys.push_back(k); }
  void MeasureForSave() override { ++measured; }
};

class DesktopKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program.store.Allocate(255, 31);
    // Extents that already cover the page: drawing does not widen them, so
    // the snapshots compare them too.
    S().BoxMinX = S().BoxMinY = -10;
    S().BoxMaxX = S().BoxMaxY = 2000;
  }
  Store& S() { return program.store; }
  void Key(char letter, int shift = kCtrl) { commands.KeyCommand(letter, shift); }
  void Down(int b, float x, float y) { commands.Gestures().AreaMouseDown(b, 0, x, y); }
  void Move(float x, float y) { commands.Gestures().AreaMouseMove(0, 0, x, y); }

  Program program;
  MainState state;
  AreaState area;
  CueLog cues;
  DesktopHost host;
  MainCommands commands{program, state, area, cues, host};
};

TEST_F(DesktopKeysTest, EachKeyGoesWhereItShouldAndAllWaitWhileAFigureIsEntered) {
  vexo::testing::AddObject(S(), {1, 1, 1, 1, 0, 0, 0}, {{10, 20}, {30, 40}});
  S().Dirty = false;
  struct Case {
    char letter;
    int shift;
    const char* call;  // FakeHost's record of a panel opened, or ""
    std::vector<DesktopKey> keys;
  };
  const Case cases[] = {
      {'S', kCtrl, "save", {}},  // no current file yet: the panel
      {'S', kCtrl + kShiftBit, "save", {}},
      {'E', kCtrl, "save", {}},  // nothing exported yet: the panel
      {'O', kCtrl, "", {DesktopKey::OpenDialog}},
      {'R', kCtrl, "", {DesktopKey::RecentList}},
      {'V', kCtrl, "", {DesktopKey::Paste}},
      {'Q', kCtrl, "unload", {}},  // nothing unsaved: the program ends
      {'C', kCtrl, "", {}},        // nothing floats to copy: a warning
      {'A', kCtrl, "", {}},
  };
  for (const Case& c : cases) {
    host.calls.clear();
    host.keys.clear();
    Key(c.letter, c.shift);
    EXPECT_EQ(host.calls, c.call[0] ? std::vector<std::string>{c.call} : std::vector<std::string>{})
        << c.letter;
    EXPECT_EQ(host.keys, c.keys) << c.letter;
  }

  // A zigzag half entered: every key is refused with the warning.
  commands.DrawButton(0);
  Down(kLeftButton, 100, 100);
  ASSERT_TRUE(commands.HoldsDrawing());
  for (char letter : {'S', 'O', 'E', 'Q', 'R', 'V', 'C', 'X'}) {
    host.calls.clear();
    host.keys.clear();
    cues.cues.clear();
    Key(letter);
    EXPECT_TRUE(host.calls.empty()) << letter;
    EXPECT_TRUE(host.keys.empty()) << letter;
    EXPECT_EQ(cues.cues, std::vector<Cue>{Cue::Warning}) << letter;
  }
}

TEST_F(DesktopKeysTest, CtrlSWritesTheCurrentFileAfterTheExtentsAreGathered) {
  TempDir tmp;
  vexo::testing::AddObject(S(), {1, 1, 1, 1, 0, 0, 0}, {{10, 20}, {30, 40}});
  program.ioMemory.CurrentFile = tmp.File("fig");  // a name without .vxg stays as it is
  Key('S');
  EXPECT_EQ(host.measured, 1);
  EXPECT_EQ(host.status, " Data saved onto `fig' successfully.");
  EXPECT_EQ(TempDir::Read(tmp.File("fig")), NativeFileText(S(), 100));
  EXPECT_FALSE(fs::exists(tmp.File("fig.vxg")));
}

TEST_F(DesktopKeysTest, APasteFloatsUntilTheRightClickAndUndoTakesItBackInOneStep) {
  vexo::testing::AddObject(S(), {1, 1, 1, 1, 0, 0, 0}, {{10, 20}, {30, 40}});
  S().Dirty = false;
  commands.UndoHistory().Restart();
  const Snapshot before = Snapshot::Of(S());

  Store pasted(255, 31);
  vexo::testing::AddEveryKind(pasted);
  const std::string text = NativeFileText(pasted, 100);
  commands.PasteText(text);
  EXPECT_EQ(host.status, "Pasting");
  EXPECT_EQ(state.CurCommand, Command::Copy);
  EXPECT_EQ(S().ObjCount, 1);  // nothing is in the figure while it floats

  Move(100, 100);  // from the cursor's start at the origin
  Move(104, 92);
  Down(kRightButton, 104, 92);
  ASSERT_EQ(S().ObjCount, 12);
  EXPECT_EQ(host.status, "Copying");  // Copy goes on as after its own copies
  EXPECT_EQ(vexo::testing::ModelFault(S()), "");
  // Every object's nodes moved by the mouse's way, exactly; the arrow head
  // points at its owner's new index.
  for (int o = 0; o < 10; ++o) {
    const int kind = pasted.KindOf(o);
    int last = pasted.Head(o, LastPickNode);
    if (kind == kPolygon || kind == kClosedCurve) ++last;
    for (int i = 0; i <= pasted.Head(o, LastNode); ++i) {
      const bool moved = i <= last;
      const float x = moved ? pasted.NodeX(o, i) + 100.0f + 4.0f : pasted.NodeX(o, i);
      const float y = moved ? pasted.NodeY(o, i) + 100.0f - 8.0f : pasted.NodeY(o, i);
      EXPECT_EQ(S().NodeX(1 + o, i), x) << o << "," << i;
      EXPECT_EQ(S().NodeY(1 + o, i), y) << o << "," << i;
    }
  }
  EXPECT_EQ(S().KindOf(11), kArrowHead);
  EXPECT_EQ(S().Head(11, Style), 1);
  EXPECT_TRUE(S().Dirty);

  commands.Gestures().AreaDoubleClick();
  commands.UndoRedo(false);
  EXPECT_EQ(Snapshot::Of(S()), before);
}

TEST_F(DesktopKeysTest, PastesThatCannotBeAreRefusedWithAMessage) {
  struct Case {
    std::string text;
    int objects;
    const char* status;
  };
  Store one(255, 31);
  vexo::testing::AddObject(one, {1, 1, 1, 1, 0, 0, 0}, {{10, 20}, {30, 40}});
  const Case cases[] = {
      {"Dear all, the figure is attached.", 0, "No Vexo Drawing to Paste!"},
      {NativeFileText(one, 100), 256, "No Room to Paste!"},
  };
  for (const Case& c : cases) {
    S().ObjCount = static_cast<int16_t>(c.objects);
    cues.cues.clear();
    commands.PasteText(c.text);
    EXPECT_EQ(host.status, c.status);
    EXPECT_EQ(cues.cues, std::vector<Cue>{Cue::Warning});
    EXPECT_EQ(S().ObjCount, c.objects);
    EXPECT_EQ(state.CurCommand, Command::None);
  }
}

TEST_F(DesktopKeysTest, CutRemovesTheFloatingSelectionAsOneUndoStep) {
  vexo::testing::AddObject(S(), {1, 1, 1, 1, 0, 0, 0}, {{10, 20}, {30, 40}});
  vexo::testing::AddObject(S(), {1, 1, 1, 1, 0, 0, 0}, {{100, 20}, {130, 40}});
  S().Dirty = false;
  commands.UndoHistory().Restart();
  const Snapshot before = Snapshot::Of(S());
  commands.EditButton(0);
  Down(kLeftButton, 100, 20);
  Down(kLeftButton, 100, 20);
  commands.Gestures().AreaMouseUp(kLeftButton, 0, 100, 20);
  ASSERT_TRUE(commands.SelectionFloats());
  EXPECT_EQ(commands.Gestures().Edit().FloatingSelection(), std::vector<int>{1});
  Key('X');
  EXPECT_EQ(host.keys, std::vector<DesktopKey>{DesktopKey::Cut});
  commands.CutSelection();  // what the window does once the clipboard holds it
  EXPECT_EQ(S().ObjCount, 1);
  EXPECT_EQ(host.status, "Cut!");
  commands.Gestures().AreaDoubleClick();
  commands.UndoRedo(false);
  EXPECT_EQ(Snapshot::Of(S()), before);
}

}  // namespace
}  // namespace vexo::test
