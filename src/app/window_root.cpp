// SPDX-License-Identifier: MIT
#include "app/window_root.h"

#include <filesystem>

#include "program/program.h"
#include "ui/main/demo_run.h"
#include "ui/main/main_colour_target.h"
#include "ui/main/main_window.h"
#include "ui/panels/alert_panel.h"
#include "ui/panels/closing_panel.h"
#include "ui/panels/color_panel.h"
#include "ui/panels/io_panel.h"
#include "ui/panels/opening_panel.h"
#include "ui/panels/option_panel.h"
#include "ui/panels/preview_panel.h"
#include "ui/panels/string_panel.h"
#include "ui/panels/version_panel.h"
#include "ui/widgets/window_support.h"

namespace vexo {
namespace {

// An open panel brought forward instead of a second one.
template <typename Panel>
bool BroughtForward(const QPointer<Panel>& panel) {
  // One that is closing and waits for its deletion does not count.
  if (!panel || !panel->isVisible()) return false;
  panel->raise();
  panel->activateWindow();
  return true;
}

}  // namespace

template <typename Panel>
Panel* WindowRoot::Keep(Panel* panel) {
  std::erase_if(made_, [](const QPointer<QWidget>& p) { return p.isNull(); });
  if (panel != nullptr) made_.emplace_back(panel);
  return panel;
}

WindowRoot::WindowRoot(frmVexo& window)
    : window_(window), colours_(std::make_unique<MainColourTarget>(window)) {
  frmVexo::Openers& o = window_.openers();
  o.versionPanel = [this] {
    Program& program = window_.program();
    version_ = Keep(new frmVver(
        window_.Cues(), [&program] { program.BusyDelay(); }, &window_));
    version_->SetSlidInHook([this] { window_.TakeFocus(); });
    version_->SetClosedHook([this] { window_.VersionPanelClosed(); });
    version_->show();
    version_->SlideIn();
  };
  o.alert = [this](int alertCode) { AskAlert(alertCode); };
  o.stringPanel = [this] {
    frmVstring::Hooks hooks;
    hooks.placing = [this] { window_.StringPlacing(); };
    hooks.closedNew = [this] { window_.StringPanelGone(); };
    hooks.status = [this](const std::string& text) { window_.SetStatus(text); };
    hooks.editEnded = [this](bool accepted) { window_.StringEditDone(accepted); };
    return Keep(new frmVstring(window_.program(), window_.Cues(), std::move(hooks), &window_));
  };
  o.startEnd = [this](frmVexo::StartEndStep step) { StartEnd(static_cast<int>(step)); };
  o.panelHoldsDrawing = [this] { return ioOpen_ || alertOpen_; };
  o.windowGoing = [this] {
    windowGone_ = true;
    DeletePanels();
  };
}

WindowRoot::~WindowRoot() {
  DeletePanels();
  if (!windowGone_) window_.openers() = frmVexo::Openers();
}

void WindowRoot::DeletePanels() {
  // These panels play the window's cues (and the colour panel reaches into
  // its drawing area): they never outlive it. Deleting one may delete
  // another (a combo box's popup is a top-level widget of its own), hence
  // the guards.
  const std::vector<QPointer<QWidget>> made = std::move(made_);
  made_.clear();
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    if (*it) delete it->data();
  }
}

void WindowRoot::AskAlert(int alertCode) {
  alertOpen_ = true;
  frmVok* panel = Keep(frmVok::Ask(window_.Cues(), alertCode, &window_, window_.StatusLabel(),
                                   [this] { return window_.Random(); }));
  QObject::connect(panel, &frmVok::answered, &window_, [this](int code, bool yes) {
    alertOpen_ = false;
    window_.Commands().AlertAnswered(code, yes);
  });
}

void WindowRoot::StartEnd(int step) {
  Program& program = window_.program();
  switch (static_cast<frmVexo::StartEndStep>(step)) {
    case frmVexo::StartEndStep::ShowOpening:
      opening_ = Keep(new frmVopen([&program] { program.BusyDelay(); }));
      opening_->show();
      LetEventsRun();
      break;
    case frmVexo::StartEndStep::AnimateOpening:
      if (opening_) opening_->RunAnimation();
      break;
    case frmVexo::StartEndStep::CloseOpening:
      if (opening_) opening_->close();
      break;
    case frmVexo::StartEndStep::RunClosing: {
      // The version panel leaves before the closing panel appears.
      if (version_ && version_->isVisible()) version_->close();
      QPointer<frmVclosing> closing = Keep(new frmVclosing([&program] { program.BusyDelay(); }));
      closing->show();
      LetEventsRun();
      window_.hide();
      if (closing) closing->RunAnimation();
      if (closing) closing->close();
      break;
    }
  }
}

void WindowRoot::AddViewPanels() {
  frmVexo::Openers& o = window_.openers();
  o.preview = [this] {
    // The keyboard's View reaches here with the button disabled: one preview only.
    if (BroughtForward(preview_)) return;
    preview_ = Keep(new frmVpreview(window_.program(), &window_));
    preview_->SetClosedHook([this] { window_.PreviewClosed(); });
    preview_->show();
  };
  o.optionPanel = [this] { ShowOptionPanel(); };
  o.demo = [this] { RunDemo(window_); };
}

void WindowRoot::ShowOptionPanel() {
  if (BroughtForward(option_)) return;
  Program& program = window_.program();
  option_ = Keep(new frmVoption(
      program.settings, window_.Cues(), colours_.get(), [&program] { program.BusyDelay(); },
      &window_));
  option_->SetClosedHook([this] { window_.OptionPanelClosed(); });
  option_->SetColourOpener([this] { OpenColourPanel(); });
  option_->show();
}

void WindowRoot::OpenColourPanel() {
  if (BroughtForward(colour_)) return;
  Program& program = window_.program();
  colour_ = Keep(new frmVcolor(program.settings, window_.Cues(), *colours_,
                               [&program] { program.BusyDelay(); }));
  colour_->show();
}

void WindowRoot::AddIoPanel() {
  frmVexo::Openers& o = window_.openers();
  o.ioPanel = [this](bool save) { OpenIoPanel(save); };
  o.ioPanelToLoad = [this](const std::string& path) { OpenIoPanelToLoad(path); };
}

frmVio* WindowRoot::IoPanel() const { return ioOpen_ ? io_.data() : nullptr; }

void WindowRoot::OpenIoPanel(bool save) {
  Program& program = window_.program();
  frmVexo& w = window_;
  frmVio::Links links{
      // With the figure being entered and the marks drawn again.
      [&w] { w.Commands().RedrawWithMarks(); },
      [&w] { w.ShowObjectCount(); },
      [&program] { program.BusyDelay(); },
      [&w](bool replaced, bool whole) { w.Commands().DrawingRead(replaced, whole); },
      [&w] { w.Commands().DrawingSaved(); },
      [&w] { w.Commands().KeepDrawing(); },
      [this] {
        ioOpen_ = false;
        window_.IoPanelClosed();
      }};
  ioOpen_ = true;
  io_ = Keep(frmVio::Open(program.store, program.settings, program.ioMemory, window_.Cues(), save,
                          &window_, std::move(links)));
}

void WindowRoot::OpenIoPanelToLoad(const std::string& path) {
  Program& program = window_.program();
  const std::filesystem::path file = std::filesystem::path(path).lexically_normal();
  program.settings.LoadingPath = file.parent_path().string();
  program.ioMemory.NativeName = file.filename().string();
  window_.OpenIoPanel(false);
  frmVio* panel = IoPanel();
  if (panel == nullptr || !panel->isVisible() || panel->Logic().SaveMode()) return;
  // The file itself, whatever its name's extension.
  panel->Logic().ClickNativeFile(file.filename().string());
  panel->Logic().Press(IoButton::Load);
  panel->Refresh();
}

}  // namespace vexo
