// SPDX-License-Identifier: MIT
#include "app/start_file.h"

#include "interaction/io_logic.h"
#include "interaction/open_at_start.h"
#include "program/program.h"
#include "ui/main/main_window.h"

namespace vexo {

namespace {

class StartFileEnv : public IoEnv {
 public:
  explicit StartFileEnv(frmVexo& window) : window_(window) {}
  void PlayCue(Cue cue) override { window_.Cues().Play(cue); }
  void BusyPointer(bool on) override { window_.BusyPointer(on); }
  void RedrawFigure() override { window_.RedrawNeeded(); }
  void DrawingRead(bool replaced, bool whole) override {
    window_.Commands().DrawingRead(replaced, whole);
  }

 private:
  frmVexo& window_;
};

}  // namespace

void OpenDrawingAtStart(frmVexo& window, const std::string& path) {
  Program& program = window.program();
  StartFileEnv env(window);
  const std::string message =
      LoadAtStart(program.store, program.settings, program.ioMemory, env, path);
  window.SetStatus(message);
  window.ShowObjectCount();
}

}  // namespace vexo
