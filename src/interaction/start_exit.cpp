// SPDX-License-Identifier: MIT
#include "interaction/start_exit.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "interaction/cues.h"
#include "interaction/main_host.h"
#include "interaction/main_state.h"
#include "program/program.h"
#include "render/surface.h"

namespace vexo {

StartExit::StartExit(Program& program, MainState& state, AreaState& area, Cues& cues,
                     HostRoles host, StartExitHost& window, std::string settingsPath)
    : program_(program),
      state_(state),
      area_(area),
      cues_(cues),
      view_(host.area),
      status_(host.status),
      window_(window),
      settingsPath_(std::move(settingsPath)) {}

void StartExit::Start() {
  window_.ShowOpeningPanel();
  window_.StartProgram();
  cues_.OpenCue();

  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  window_.SeedRandom(static_cast<unsigned>(local != nullptr ? local->tm_sec : 0));

  Store& store = program_.store;
  store.Reset();  // empty figure, NextGroup 1, MemoryFull off, no scroll
  status_.ShowObjectCount();
  window_.ScrollLabelColours();

  state_.UsageMode = false;
  window_.PlaceAndLayOut();

  window_.ApplyColours();
  Surface& area = view_.Area();
  state_.grid.GridPen = (area.BackColor() | area.ForeColor()) ^ 0xFFFFFF;
  state_.grid.GridPitch = 2;
  state_.grid.GridOn = false;
  state_.MarkLevel = 0;

  store.Dirty = false;
  area_.RegionDrag = false;
  area_.SelLast = -1;
  state_.CurWidth = state_.CurStyle = state_.CurFill = 0;
  state_.UsageMode = false;

  window_.RunOpeningAnimation();
  window_.ShowWindow();

  status_.SamplesChanged();
  status_.DrawRulers();
  if (program_.settings.FirstRun) window_.ShowFirstRunOptions();
}

void StartExit::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Settings& s = program_.settings;
  const StartExitHost::Geometry g = window_.OuterGeometry();
  s.MainTop = static_cast<int32_t>(g.top);
  s.MainLeft = static_cast<int32_t>(g.left);
  s.MainHeight = static_cast<int32_t>(g.height);
  s.MainWidth = static_cast<int32_t>(g.width);
  window_.RunClosingPanel();
  // An installed program's settings directory is made at its first exit.
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(settingsPath_).parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  std::string reason;
  // The old file stays whole; the user learns that this run's settings are lost.
  if (!WriteSettings(s, settingsPath_, &reason)) {
    std::fprintf(stderr, "vexo: %s: the settings were not written: %s\n", settingsPath_.c_str(),
                 reason.c_str());
  }
  window_.Ended();
}

}  // namespace vexo
