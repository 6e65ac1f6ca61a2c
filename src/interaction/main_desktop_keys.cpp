// SPDX-License-Identifier: MIT
// The desktop keys of the dispatch: Ctrl+S, Ctrl+O and the other letters the
// window carries out, and the clipboard's cut and paste.
#include "interaction/main_commands.h"

#include <filesystem>
#include <functional>
#include <string>

#include "files/native_file.h"
#include "interaction/clipboard_text.h"
#include "interaction/cues.h"
#include "interaction/io_logic.h"
#include "interaction/main_host.h"
#include "interaction/open_at_start.h"
#include "program/program.h"

namespace vexo {

namespace {

// The panel's cues and hooks for what Ctrl+S and Ctrl+O do without the panel.
class CommandIoEnv : public IoEnv {
 public:
  CommandIoEnv(Cues& cues, StatusHost& host, std::function<void()> redraw,
               std::function<void(bool, bool)> read, std::function<void()> saved,
               std::function<void()> keep)
      : cues_(cues),
        host_(host),
        redraw_(std::move(redraw)),
        read_(std::move(read)),
        saved_(std::move(saved)),
        keep_(std::move(keep)) {}
  void PlayCue(Cue cue) override { cues_.Play(cue); }
  void BusyPointer(bool on) override { host_.BusyPointer(on); }
  void RedrawFigure() override { redraw_(); }
  void DrawingRead(bool replaced, bool whole) override { read_(replaced, whole); }
  void DrawingSaved() override { saved_(); }
  void OutOfMemory() override { keep_(); }

 private:
  Cues& cues_;
  StatusHost& host_;
  std::function<void()> redraw_;
  std::function<void(bool, bool)> read_;
  std::function<void()> saved_;
  std::function<void()> keep_;
};

}  // namespace

bool MainCommands::DesktopKeyCommand(int keyCode, bool shifted) {
  if (shifted && keyCode != 'S') return false;
  switch (keyCode) {
    case 'S':
    case 'O':
    case 'E':
    case 'Q':
    case 'R':
    case 'V':
      break;
    case 'C':
    case 'X':
      // They take the floating selection, which holds the drawing by design.
      if (!SelectionFloats() || host_.panels.PanelHoldsDrawing()) {
        Refuse();
        return true;
      }
      host_.window.DesktopCommand(keyCode == 'C' ? DesktopKey::Copy : DesktopKey::Cut);
      return true;
    default:
      return false;
  }
  if (HoldsDrawing()) {
    Refuse();
    return true;
  }
  const IoMemory& memory = program_.ioMemory;
  switch (keyCode) {
    case 'S':
      if (shifted || memory.CurrentFile.empty()) {
        SaveButton();
      } else {
        SaveToCurrentFile();
      }
      break;
    case 'O':
      host_.window.DesktopCommand(DesktopKey::OpenDialog);
      break;
    case 'E':
      if (memory.LastExportPath.empty() || memory.LastExportType < 0) {
        SaveButton();
      } else {
        host_.window.DesktopCommand(DesktopKey::ExportAgain);
      }
      break;
    case 'Q':
      ExitButton();
      break;
    case 'R':
      host_.window.DesktopCommand(DesktopKey::RecentList);
      break;
    case 'V':
      host_.window.DesktopCommand(DesktopKey::Paste);
      break;
    default:
      break;
  }
  return true;
}

void MainCommands::SaveToCurrentFile() {
  host_.panels.MeasureForSave();
  CommandIoEnv env(
      cues_, host_.status, [] {}, [](bool, bool) {}, [this] { DrawingSaved(); },
      [this] { KeepDrawing(); });
  const std::string message =
      vexo::SaveToCurrentFile(program_.store, program_.settings, program_.ioMemory, env);
  host_.status.SetStatus(message);
}

void MainCommands::OpenDrawing(const std::string& path) {
  if (HoldsDrawing()) {
    Refuse();
    return;
  }
  const std::string name = std::filesystem::path(path).filename().string();
  if (!StartsAsNativeFile(path)) {
    cues_.UnableCue();
    host_.status.SetStatus(std::filesystem::exists(path) ? " `" + name + "' is not a Vexo drawing."
                                                         : " `" + name + "' is not found.");
    return;
  }
  if (program_.store.ObjCount != 0) {
    host_.panels.OpenIoPanelToLoad(path);
    return;
  }
  // A command left on would keep marks or a trace over the new figure.
  if (state_.CurCommand != Command::None) gestures_.CancelCommand();
  CommandIoEnv env(
      cues_, host_.status, [this] { FigureReplaced(); },
      [this](bool replaced, bool whole) { DrawingRead(replaced, whole); }, [] {},
      [this] { KeepDrawing(); });
  const std::string message =
      LoadAtStart(program_.store, program_.settings, program_.ioMemory, env, path);
  host_.status.SetStatus(message);
  host_.status.ShowObjectCount();
}

bool MainCommands::SelectionFloats() const {
  return (state_.CurCommand == Command::Copy || state_.CurCommand == Command::Move) &&
         area_.SelLast >= 0 && !area_.RegionDrag && !gestures_.Pasting();
}

void MainCommands::CutSelection() {
  if (!SelectionFloats()) return;
  const StepScope step(&history_);
  gestures_.Edit().KillSelection();
  host_.status.ShowObjectCount();
  if (program_.store.ObjCount != 0) host_.status.SetStatus("Cut!");
}

void MainCommands::PasteText(const std::string& text) {
  if (HoldsDrawing()) {
    Refuse();
    return;
  }
  Store& store = program_.store;
  Store source;
  switch (ReadClipboardDrawing(text, store, source)) {
    case ClipboardRead::NotDrawing:
      Refuse();
      host_.status.SetStatus("No Vexo Drawing to Paste!");
      return;
    case ClipboardRead::TooMany:
      Refuse();
      host_.status.SetStatus("No Room to Paste!");
      return;
    case ClipboardRead::Ok:
      break;
  }
  if (state_.CurCommand != Command::Copy) {
    if (state_.CurCommand != Command::None) gestures_.CancelCommand();
    UsageFirst(Command::Copy);
    gestures_.Start(Command::Copy);
    area_.Tracking = false;
    state_.MarkLevel = 1;
    ShowMarks(1);
    state_.CommandBusy = true;
  }
  gestures_.Edit().FloatPasted(std::move(source));
  host_.area.AreaChanged();
  host_.status.SetStatus("Pasting");
  host_.area.FocusArea();
}

}  // namespace vexo
