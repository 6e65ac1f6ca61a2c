// SPDX-License-Identifier: MIT
// Stand-ins for the main window's roles that record what the interaction code
// asks of them, and a cue log instead of sound.
#pragma once

#include <string>
#include <vector>

#include "common/recording_surface.h"
#include "interaction/cues.h"
#include "interaction/main_host.h"

namespace vexo::test {

// What the fakes were asked for, in order, across the roles.
struct CallLog {
  CallLog() = default;
  CallLog(const CallLog&) = delete;
  CallLog& operator=(const CallLog&) = delete;
  std::vector<std::string> calls;
};

// The drawing area: a recording surface.
class FakeArea : public AreaHost {
 public:
  explicit FakeArea(int width = 200, int height = 150) : surface(width, height) {}

  RecordingSurface surface;

  Surface& Area() override { return surface; }
  void AreaChanged() override {}
  int AreaWidthUnits() const override { return surface.Width(); }
  int AreaHeightUnits() const override { return surface.Height(); }
  void FocusArea() override {}
  long ScreenWidthTwips() const override { return 1920L * 15; }
};

// The read-outs: the status is kept, the usage text logged.
class FakeStatus : public StatusHost, public virtual CallLog {
 public:
  std::string status;

  void SetStatus(const std::string& text) override { status = text; }
  std::string Status() const override { return status; }
  void ShowUsage(Command code) override {
    calls.push_back("usage " + std::to_string(CodeOf(code)));
  }
  void ShowObjectCount() override {}
  void DrawRulers() override {}
  void BusyPointer(bool) override {}
  void ShowReadout(const std::string&, const std::string&) override {}
  void MoveStripMarkers(float, float) override {}
  void SamplesChanged() override {}
  void ShowAngleBox(bool) override {}
  std::string AngleText() const override { return {}; }
  void ShowNumberLabels(const std::string&, const std::string&) override {}
};

// The panels: each opening logged.
class FakePanels : public PanelHost, public virtual CallLog {
 public:
  void OpenStringPanel() override { calls.push_back("string"); }
  void CloseStringPanel() override {}
  void OpenStringPanelForEdit(int) override {}
  void StringPanelReady() override {}
  void OpenPreview() override { calls.push_back("preview"); }
  void OpenVersionPanel() override { calls.push_back("version"); }
  void OpenOptionPanel() override { calls.push_back("option"); }
  void OpenUsageArea() override { calls.push_back("usage area"); }
  void OpenIoPanel(bool save) override { calls.push_back(save ? "save" : "load"); }
  void AskAlert(int code) override { calls.push_back("alert " + std::to_string(code)); }
  bool PanelHoldsDrawing() const override { return false; }
};

// The window: enabled or not, and its end logged.
class FakeWindow : public WindowHost, public virtual CallLog {
 public:
  bool enabled = true;

  void Unload() override { calls.push_back("unload"); }
  void SetWindowEnabled(bool e) override { enabled = e; }
  bool CommandColumnEnabled() const override { return true; }
};

// A main window stand-in for the dispatch, which takes every role.
class FakeHost : public FakeArea, public FakeStatus, public FakePanels, public FakeWindow {
 public:
  explicit FakeHost(int width = 200, int height = 150) : FakeArea(width, height) {}
};

// Keeps the cues in order instead of playing them.
class CueLog : public Cues {
 public:
  std::vector<Cue> cues;
  void Play(Cue cue) override { cues.push_back(cue); }
};

}  // namespace vexo::test
