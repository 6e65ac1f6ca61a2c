// SPDX-License-Identifier: MIT
// A main window stand-in that records what the interaction code asks of it,
// and a cue log instead of sound.
#pragma once

#include <string>
#include <vector>

#include "common/recording_surface.h"
#include "interaction/cues.h"
#include "interaction/main_host.h"

namespace vexo::test {

class FakeHost : public MainHost {
 public:
  explicit FakeHost(int width = 200, int height = 150) : surface(width, height) {}

  RecordingSurface surface;
  std::string status;
  std::vector<std::string> calls;
  bool enabled = true;

  Surface& Area() override { return surface; }
  void AreaChanged() override {}
  int AreaWidthUnits() const override { return surface.Width(); }
  int AreaHeightUnits() const override { return surface.Height(); }
  void SetStatus(const std::string& text) override { status = text; }
  std::string Status() const override { return status; }
  void ShowUsage(Command code) override {
    calls.push_back("usage " + std::to_string(CodeOf(code)));
  }
  void ShowObjectCount() override {}
  void DrawRulers() override {}
  void BusyPointer(bool) override {}
  void FocusArea() override {}
  void ShowReadout(const std::string&, const std::string&) override {}
  void MoveStripMarkers(float, float) override {}
  void SamplesChanged() override {}
  void ShowAngleBox(bool) override {}
  std::string AngleText() const override { return {}; }
  void ShowNumberLabels(const std::string&, const std::string&) override {}
  void OpenStringPanel() override { calls.push_back("string"); }
  void CloseStringPanel() override {}
  void OpenStringPanelForEdit(int) override {}
  void StringPanelReady() override {}
  long ScreenWidthTwips() const override { return 1920L * 15; }
  void OpenPreview() override { calls.push_back("preview"); }
  void OpenVersionPanel() override { calls.push_back("version"); }
  void OpenOptionPanel() override { calls.push_back("option"); }
  void OpenUsageArea() override { calls.push_back("usage area"); }
  void OpenIoPanel(bool save) override { calls.push_back(save ? "save" : "load"); }
  void AskAlert(int code) override { calls.push_back("alert " + std::to_string(code)); }
  void Unload() override { calls.push_back("unload"); }
  void SetWindowEnabled(bool e) override { enabled = e; }
  bool PanelHoldsDrawing() const override { return false; }
  bool CommandColumnEnabled() const override { return true; }
};

// Keeps the cues in order instead of playing them.
class CueLog : public Cues {
 public:
  std::vector<Cue> cues;
  void Play(Cue cue) override { cues.push_back(cue); }
};

}  // namespace vexo::test
