// SPDX-License-Identifier: MIT
#include "interaction/main_commands.h"

#include <array>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <string_view>

#include "files/native_file.h"
#include "interaction/clipboard_text.h"
#include "interaction/cues.h"
#include "interaction/io_logic.h"
#include "interaction/main_host.h"
#include "interaction/open_at_start.h"
#include "program/program.h"
#include "render/render.h"

namespace vexo {
namespace {

// Virtual-key codes of the keys KeyCommand knows.
constexpr int kVkReturn = 13;
constexpr int kVkEscape = 27;
constexpr int kVkSpace = 32;
constexpr int kVkLeft = 37;
constexpr int kVkUp = 38;
constexpr int kVkRight = 39;
constexpr int kVkDown = 40;
constexpr int kVkDelete = 46;
constexpr int kVkF4 = 115;
constexpr int kVkF8 = 119;

// The letters that Shift+Ctrl+Alt turns into commands of the command column.
bool IsColumnKey(int keyCode) {
  return keyCode >= 'A' && keyCode <= 'Z' &&
         std::string_view("LSXZGV").find(static_cast<char>(keyCode)) != std::string_view::npos;
}

}  // namespace

MainCommands::MainCommands(Program& program, MainState& state, AreaState& area, Cues& cues,
                           HostRoles host)
    : program_(program),
      state_(state),
      area_(area),
      cues_(cues),
      host_(host),
      history_(program.store),
      recovery_(program.store, history_),
      gestures_(program, state, area, cues, host.area, host.status, host.panels) {
  gestures_.SetHistory(&history_);
}

void MainCommands::UsageFirst(Command code) {
  if (state_.UsageMode) host_.status.ShowUsage(code);
}

void MainCommands::Refuse() { cues_.WarningCue(); }

int MainCommands::ShowMarks(int level) {
  Surface& surface = host_.area.Area();
  surface.SetMode(DrawMode::Invert);
  const int count = MarkAllNodes(program_.store, surface, level);
  host_.area.AreaChanged();
  return count;
}

void MainCommands::RedrawWithMarks() {
  gestures_.HideSnapMark();
  RedrawAll(program_.store, program_.settings, host_.area.Area(), state_.grid);
  host_.area.AreaChanged();
  gestures_.RestoreMarks();
}

void MainCommands::DrawButton(int i) {
  gestures_.HideSnapMark();
  if (i < 0 || i > 9) return;
  const Command c = CommandAt(ButtonRow::Draw, i);
  if (state_.CurCommand != Command::None) gestures_.CancelCommand();
  UsageFirst(c);
  gestures_.Start(c);
  Store& store = program_.store;
  Surface& surface = host_.area.Area();
  if (c == Command::Box) {
    host_.status.SetStatus(std::string(TraitsOf(c).status));
    area_.SavedDrawWidth = static_cast<int16_t>(surface.PenWidth());
    surface.SetPenWidth(2 * state_.CurFill + 1);
  } else if (c == Command::String) {
    host_.status.SetStatus(std::string(TraitsOf(c).status));
    host_.panels.OpenStringPanel();
    state_.CommandBusy = true;
  } else if (c != Command::Arrow) {
    host_.status.SetStatus(std::string(TraitsOf(c).status));
    if (c == Command::Zigzag || c == Command::Polygon) store.CurNode = 0;
  } else {
    if (store.ObjCount == 0) {
      gestures_.EndCommand(AreaGestures::Ending::Unstarted);
      Refuse();
      host_.status.SetStatus("Cannot Apply!");
    } else {
      surface.SetMode(DrawMode::Invert);
      int count = 0;
      gestures_.MarkArrowEnds(count);
      if (count == 0) {
        gestures_.MarkArrowEnds(count);
        gestures_.EndCommand(AreaGestures::Ending::Unstarted);
        Refuse();
        host_.status.SetStatus("Cannot Apply!");
        surface.SetMode(DrawMode::Copy);
      } else {
        state_.CommandBusy = true;
        state_.MarkLevel = -1;
        host_.status.SetStatus(std::string(TraitsOf(c).status));
      }
      host_.area.AreaChanged();
    }
  }
  // The string panel keeps the focus for typing.
  if (c != Command::String) host_.area.FocusArea();
}

void MainCommands::EditButton(int i) {
  gestures_.HideSnapMark();
  if (i < 0 || i > 8) return;
  const Command c = CommandAt(ButtonRow::Edit, i);
  if (c == Command::Flush && state_.CommandBusy) {
    Refuse();
    return;
  }
  if (state_.CurCommand != Command::None) gestures_.CancelCommand();
  UsageFirst(c);
  gestures_.Start(c);
  Store& store = program_.store;
  Surface& surface = host_.area.Area();

  const auto fail = [&](const char* status) {
    gestures_.EndCommand(AreaGestures::Ending::Unstarted);
    Refuse();
    host_.status.SetStatus(status);
  };
  // Rotate, Symmetric copy and Node need a node of level 2; the marks drawn to
  // count them are drawn once more to remove them when there is none.
  const auto level2 = [&](const char* noneStatus) {
    if (ShowMarks(2) == 0) {
      MarkAllNodes(store, surface, 2);
      state_.MarkLevel = 0;
      surface.SetMode(DrawMode::Copy);
      host_.area.AreaChanged();
      fail(noneStatus);
      return false;
    }
    state_.MarkLevel = 2;
    state_.CommandBusy = true;
    return true;
  };

  // Every edit command but Flush needs objects: Group two, the others one.
  const int needed = c == Command::Group ? 2 : 1;
  if (c != Command::Flush && store.ObjCount < needed) {
    fail("No Object!");
    host_.area.FocusArea();
    return;
  }

  switch (c) {
    case Command::Copy:
    case Command::Move:
      area_.Tracking = false;
      state_.MarkLevel = 1;
      ShowMarks(1);
      state_.CommandBusy = true;
      host_.status.SetStatus(c == Command::Copy ? "Copying" : "Moving");
      break;
    case Command::Rotate:
      if (!level2("Cannot Apply!")) break;
      host_.status.SetStatus("Rotating");
      host_.status.ShowAngleBox(true);
      break;
    case Command::Symmetric:
      if (!level2("Cannot Apply!")) break;
      host_.status.SetStatus("Symm. Copying");
      break;
    case Command::Edit:
      area_.Tracking = false;
      state_.MarkLevel = 1;
      ShowMarks(1);
      area_.EditReplace = true;
      state_.CommandBusy = true;
      host_.status.SetStatus("Editing");
      break;
    case Command::Node:
      if (!level2("No Node!")) break;
      host_.status.SetStatus("Handling Nodes");
      break;
    case Command::Number:
      host_.status.SetStatus("Number Check");
      break;
    case Command::Group: {
      area_.Tracking = false;
      state_.MarkLevel = 1;
      ShowMarks(1);
      state_.CommandBusy = true;
      const int16_t next = store.PeekGroupNumber();
      host_.status.SetStatus("Grouping #" + std::to_string(next >= 0 ? next : store.NextGroup));
      break;
    }
    case Command::Flush:
      host_.status.BusyPointer(true);
      host_.status.SetStatus("Re-Drawn!");
      gestures_.EndCommand(AreaGestures::Ending::Unstarted);
      RedrawAll(store, program_.settings, surface, state_.grid);
      host_.area.AreaChanged();
      host_.status.DrawRulers();
      host_.status.BusyPointer(false);
      break;
    default:
      break;
  }
  host_.area.FocusArea();
}

void MainCommands::KillButton(int i) {
  gestures_.HideSnapMark();
  if (i < 0 || i > 1) return;
  if (state_.CommandBusy) {
    Refuse();
    return;
  }
  if (state_.CurCommand != Command::None) gestures_.CancelCommand();
  UsageFirst(CommandAt(ButtonRow::Kill, i));
  Store& store = program_.store;
  if (store.ObjCount == 0) {
    // The command ended above stays ended.
    host_.status.SetStatus("No Object!");
    host_.area.FocusArea();
    return;
  }
  gestures_.Start(CommandAt(ButtonRow::Kill, i));
  if (i == 0) {
    state_.MarkLevel = 1;
    ShowMarks(1);
    host_.status.SetStatus("Removing Objects");
    state_.CommandBusy = true;
    host_.area.FocusArea();
    return;
  }
  // The clear-memory question; the answer comes back through AlertAnswered.
  gestures_.EndCommand(AreaGestures::Ending::Unstarted);
  area_.Tracking = false;
  state_.AlertCode = 0;
  host_.panels.AskAlert(0);
}

void MainCommands::PatternButton(int i) {
  gestures_.HideSnapMark();
  if (i < 0 || i > 1) return;
  UsageFirst(CommandAt(ButtonRow::Pattern, i));
  if (i == 0) {
    state_.CurWidth = static_cast<int16_t>(state_.CurWidth >= 2 ? 0 : state_.CurWidth + 1);
  } else {
    state_.CurStyle = static_cast<int16_t>(state_.CurStyle >= 3 ? 0 : state_.CurStyle + 1);
  }
  host_.status.SamplesChanged();
  host_.area.FocusArea();
}

void MainCommands::GridButton() {
  gestures_.HideSnapMark();
  Surface& surface = host_.area.Area();
  GridState& grid = state_.grid;
  if (!grid.GridOn) {
    grid.GridOn = true;
    grid.GridPitch = 2;
    ToggleGrid(surface, grid, program_.store.ScrollX, program_.store.ScrollY);
  } else {
    ToggleGrid(surface, grid, program_.store.ScrollX, program_.store.ScrollY);
    if (grid.GridPitch == 2) {
      grid.GridPitch = 5;
    } else if (grid.GridPitch == 5) {
      grid.GridPitch = 10;
    } else {
      grid.GridOn = false;
      grid.GridPitch = 2;
    }
    if (grid.GridOn) ToggleGrid(surface, grid, program_.store.ScrollX, program_.store.ScrollY);
  }
  host_.area.AreaChanged();
  host_.area.FocusArea();
}

void MainCommands::ViewButton() {
  gestures_.HideSnapMark();
  UsageFirst(Command::View);
  if (program_.store.ObjCount == 0 || state_.CommandBusy) {
    Refuse();
    return;
  }
  host_.panels.OpenPreview();
}

void MainCommands::HelpButton(int i) {
  gestures_.HideSnapMark();
  if (i < 0 || i > 2) return;
  if (i < 2 && state_.CommandBusy) {
    Refuse();
    return;
  }
  UsageFirst(CommandAt(ButtonRow::Help, i));
  if (i == 0) {
    host_.panels.OpenVersionPanel();
  } else if (i == 1) {
    host_.panels.OpenOptionPanel();
  } else {
    host_.panels.OpenUsageArea();
  }
}

void MainCommands::LoadButton() {
  gestures_.HideSnapMark();
  if (state_.CommandBusy) {
    Refuse();
    return;
  }
  UsageFirst(Command::Load);
  host_.panels.OpenIoPanel(false);
}

void MainCommands::SaveButton() {
  gestures_.HideSnapMark();
  if (state_.CommandBusy) {
    Refuse();
    return;
  }
  UsageFirst(Command::Save);
  Store& store = program_.store;
  if (store.ObjCount == 0) return;
  host_.panels.OpenIoPanel(true);
}

void MainCommands::ExitButton() {
  gestures_.HideSnapMark();
  if (state_.CommandBusy) {
    Refuse();
    return;
  }
  // A figure half entered is dropped as any other command would drop it, so
  // no trace stays and no node count is left for the next command to take.
  if (state_.CurCommand != Command::None) gestures_.CancelCommand();
  area_.Tracking = false;
  host_.window.SetWindowEnabled(false);
  const Store& store = program_.store;
  if (store.ObjCount != 0 && store.Dirty) {
    state_.AlertCode = 99;
    host_.panels.AskAlert(99);
    return;
  }
  host_.window.Unload();
}

void MainCommands::AlertAnswered(int alertCode, bool yes) {
  gestures_.HideSnapMark();
  if (alertCode == 0) {
    if (!yes) {
      host_.status.SetStatus("Data Secured!");
      return;
    }
    host_.status.BusyPointer(true);
    Store& store = program_.store;
    Surface& surface = host_.area.Area();
    history_.Record();  // a change made outside the area's handlers stays a step of its own
    surface.SetMode(DrawMode::Copy);
    surface.Clear();
    store.Clear();
    store.ObjCount = 0;
    store.CurNode = 0;
    store.Dirty = false;
    store.MemoryFull = false;
    // One step, so the clear can be taken back; nothing is left to recover.
    history_.Record();
    recovery_.Remove();
    host_.status.ShowObjectCount();
    host_.status.DrawRulers();
    if (state_.grid.GridOn) {
      ToggleGrid(surface, state_.grid, program_.store.ScrollX, program_.store.ScrollY);
    }
    host_.area.AreaChanged();
    host_.window.SetWindowEnabled(true);
    host_.status.SetStatus("All Cleared!");
    host_.status.BusyPointer(false);
    host_.area.FocusArea();
  } else if (alertCode == 99) {
    if (yes) {
      host_.window.Unload();
    } else {
      host_.status.SetStatus("Mission Continues");
      host_.window.SetWindowEnabled(true);
    }
  } else if (alertCode == kAlertRecover) {
    RecoveryAnswered(yes);
  }
}

void MainCommands::OfferRecovery() {
  if (!recovery_.Offered()) return;
  state_.AlertCode = kAlertRecover;
  host_.panels.AskAlert(kAlertRecover);
}

void MainCommands::RecoveryAnswered(bool yes) {
  host_.window.SetWindowEnabled(true);
  if (!yes) {
    if (recovery_.KeepAside()) {
      host_.status.SetStatus("Drawing Put Aside");
    } else {
      // Left where it is, it is offered again at the next start.
      cues_.Play(Cue::Unable);
      host_.status.SetStatus(std::string(" Cannot put `") + kRecoveryName + "' aside!");
    }
    host_.area.FocusArea();
    return;
  }
  Store& store = program_.store;
  const std::string name = std::string("`") + kRecoveryName + "'";
  host_.status.BusyPointer(true);
  history_.Record();
  const ReadResult r = recovery_.Restore(store);
  std::string status = ReadOutcomeText(r, name);
  if (status.empty()) status = "Drawing Recovered!";
  const bool whole = r.status == ReadResult::Whole && !r.stoppedFull;
  if (r.objectsRead == 0 && r.status != ReadResult::Whole && r.status != ReadResult::Damaged) {
    // Nothing came in; offering it again at every start would not help.
    recovery_.KeepAside();
  } else {
    // Not the user's file: it stays unsaved until they save it somewhere.
    store.Dirty = store.ObjCount > 0;
    history_.Record();
    FigureReplaced();
    host_.status.ShowObjectCount();
  }
  cues_.Play(whole ? Cue::Transfer : Cue::Unable);
  host_.status.SetStatus(status);
  host_.status.BusyPointer(false);
  host_.area.FocusArea();
}

bool MainCommands::HoldsDrawing() const {
  const Store& store = program_.store;
  return area_.Tracking || area_.RegionDrag || area_.SelLast >= 0 || area_.StringReady ||
         store.CurNode != 0 || state_.DemoRunning ||
         (state_.CurCommand == Command::String && state_.CommandBusy) ||
         host_.panels.PanelHoldsDrawing();
}

void MainCommands::FigureReplaced() {
  gestures_.HideSnapMark();
  Store& store = program_.store;
  RedrawAll(store, program_.settings, host_.area.Area(), state_.grid);
  host_.area.AreaChanged();
  gestures_.RestoreMarks();
}

void MainCommands::UndoRedo(bool redo) {
  gestures_.HideSnapMark();
  if (HoldsDrawing()) {
    Refuse();
    return;
  }
  const bool done = redo ? history_.Redo() : history_.Undo();
  if (!done) {
    cues_.WarningCue();
    host_.status.SetStatus(redo ? "Nothing to Redo!" : "Nothing to Undo!");
    return;
  }
  FigureReplaced();
  host_.status.ShowObjectCount();
  host_.status.SetStatus(redo ? "Redone!" : "Undone!");
}

void MainCommands::DrawingRead(bool replaced, bool whole) {
  gestures_.HideSnapMark();
  // With no slot left the figure being entered cannot go on; the command
  // stays for the next one, which says "Memory Full!".
  if (program_.store.IsFull() && (area_.Tracking || area_.StringReady)) {
    const Command c = state_.CurCommand;
    gestures_.CancelCommand();
    if (c != Command::String) gestures_.Start(c);
  }
  if (replaced && whole) {
    history_.MarkClean();
  } else if (replaced) {
    history_.ForgetClean();
  } else {
    history_.Record();
  }
}

void MainCommands::DrawingSaved() {
  history_.MarkClean();
  recovery_.Remove();
}

void MainCommands::KeepDrawing() {
  try {
    recovery_.WriteNow(RecoveryFile::Clock::now());
  } catch (const std::bad_alloc&) {
    // Still no memory: the timer tries again, as after any failed write.
  }
}

void MainCommands::MovePointCursor(float dx, float dy, int shift) {
  Surface& surface = host_.area.Area();
  const DrawMode saved = surface.Mode();
  surface.SetMode(DrawMode::Invert);
  surface.Circle(area_.CursorX, area_.CursorY, 1);
  const float x = area_.CursorX + dx;
  const float y = area_.CursorY + dy;
  surface.Circle(x, y, 1);
  surface.SetMode(saved);
  host_.area.AreaChanged();
  gestures_.AreaMouseMove(0, shift, x, y);
}

void MainCommands::ToggleSnapMode(int mode) {
  SnapModes& m = program_.settings.Snap;
  bool* const flags[] = {&m.nodes, &m.centres, &m.onObjects, &m.intersections, &m.angles};
  if (mode < 0 || mode > 4) return;
  gestures_.HideSnapMark();
  *flags[mode] = !*flags[mode];
  host_.status.ShowSnapModes();
}

void MainCommands::KeyCommand(int keyCode, int shift) {
  gestures_.HideSnapMark();
  if (keyCode >= kVkF4 && keyCode <= kVkF8 && shift == 0) {
    ToggleSnapMode(keyCode - kVkF4);
    return;
  }
  if ((shift == kCtrlBit || shift == kCtrlBit + kShiftBit) &&
      DesktopKeyCommand(keyCode, shift != kCtrlBit)) {
    return;
  }
  if (keyCode == 'Z' && (shift == kCtrlBit || shift == kCtrlBit + kShiftBit)) {
    UndoRedo(shift != kCtrlBit);
    return;
  }
  if (keyCode == 'Y' && shift == kCtrlBit) {
    UndoRedo(true);
    return;
  }
  if (shift == kShiftBit + kCtrlBit + kAltBit && IsColumnKey(keyCode)) {
    // The buttons of the column may be disabled while their keys still arrive.
    if (!host_.window.CommandColumnEnabled()) {
      Refuse();
      return;
    }
    switch (keyCode) {
      case 'L':
        LoadButton();
        return;
      case 'S':
        SaveButton();
        return;
      case 'X':
        ExitButton();
        return;
      case 'Z':
        KillButton(1);
        return;
      case 'G':
        GridButton();
        return;
      case 'V':
        ViewButton();
        return;
      default:
        break;
    }
  }
  const float step = shift == kCtrlBit ? 4.0f : 1.0f;
  switch (keyCode) {
    case kVkUp:
      if (area_.CursorY - step > 0) MovePointCursor(0, -step, shift);
      break;
    case kVkDown:
      if (area_.CursorY + step < static_cast<float>(host_.area.AreaHeightUnits())) {
        MovePointCursor(0, step, shift);
      }
      break;
    case kVkLeft:
      if (area_.CursorX - step > 0) MovePointCursor(-step, 0, shift);
      break;
    case kVkRight:
      if (area_.CursorX + step < static_cast<float>(host_.area.AreaWidthUnits())) {
        MovePointCursor(step, 0, shift);
      }
      break;
    case kVkSpace:
      // A key gives no release: without one a selection rectangle would stay open.
      gestures_.AreaMouseDown(kLeftButton, shift, area_.CursorX, area_.CursorY);
      gestures_.AreaMouseUp(kLeftButton, shift, area_.CursorX, area_.CursorY);
      break;
    case kVkReturn:
      gestures_.AreaMouseDown(kRightButton, shift, area_.CursorX, area_.CursorY);
      break;
    case kVkDelete:
      gestures_.AreaDoubleClick();
      break;
    case kVkEscape:
      if (state_.DemoRunning) state_.DemoRunning = false;
      break;
    default:
      break;
  }
}

void MainCommands::ScrollSide(int i) {
  gestures_.HideSnapMark();
  if (i < 0 || i > 1) return;
  program_.store.ScrollX = 200.0f * static_cast<float>(i);
  RedrawWithMarks();
}

void MainCommands::ScrollDeck(int i) {
  gestures_.HideSnapMark();
  if (i < 0 || i > 3) return;
  program_.store.ScrollY = 200.0f * static_cast<float>(i);
  RedrawWithMarks();
}

}  // namespace vexo
