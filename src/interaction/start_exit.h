// SPDX-License-Identifier: MIT
// The main window's start-up and exit as plain steps; the window supplies the
// parts that need the window system through StartExitHost.
#pragma once

#include <string>

#include "interaction/main_host.h"

namespace vexo {

struct Program;
struct MainState;
struct AreaState;
class Cues;

// What start-up and exit need of the main window beyond MainHost.
class StartExitHost {
 public:
  virtual ~StartExitHost() = default;

  virtual void ShowOpeningPanel() = 0;
  // Settings, store and tables, and the Japanese font probe.
  virtual void StartProgram() = 0;
  virtual void SeedRandom(unsigned seed) = 0;
  virtual void ScrollLabelColours() = 0;
  // Puts the window at the saved place and size and lays it out.
  virtual void PlaceAndLayOut() = 0;
  // The saved colours on the drawing area and the samples.
  virtual void ApplyColours() = 0;
  virtual void RunOpeningAnimation() = 0;
  // Shows the window at its saved place, focuses the drawing area and closes
  // the opening panel.
  virtual void ShowWindow() = 0;
  // The option panel at the end of a first start; unlike the option command
  // it leaves the option button enabled.
  virtual void ShowFirstRunOptions() = 0;

  // The window's outer geometry in twips, as the settings keep it.
  struct Geometry {
    long top, left, height, width;
  };
  virtual Geometry OuterGeometry() const = 0;
  // Shows the closing panel, hides the window and runs the animation.
  virtual void RunClosingPanel() = 0;
  // The settings are written; the program ends now.
  virtual void Ended() = 0;
};

class StartExit {
 public:
  StartExit(Program& program, MainState& state, AreaState& area, Cues& cues, HostRoles host,
            StartExitHost& window, std::string settingsPath);

  // The start-up sequence, ending with the window shown and, on the first run,
  // the option panel open.
  void Start();

  // The unload path: the window's geometry into the settings, the closing
  // panel, the settings file written, the end. Runs once.
  void Unload();
  bool Unloaded() const { return unloaded_; }
  // The settings file; the recovery file lives beside it.
  const std::string& SettingsPath() const { return settingsPath_; }

 private:
  Program& program_;
  MainState& state_;
  AreaState& area_;
  Cues& cues_;
  AreaHost& view_;
  StatusHost& status_;
  StartExitHost& window_;
  std::string settingsPath_;
  bool unloaded_ = false;
};

}  // namespace vexo
