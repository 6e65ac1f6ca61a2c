// SPDX-License-Identifier: MIT
// The window program's composition root: it makes every panel the main window
// opens, wires the panels and the window to each other, and owns what it
// makes. Panels never see the main window's class; the window opens them
// only through its openers, which the root sets.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

namespace vexo {

class frmVexo;
class frmVcolor;
class frmVio;
class frmVok;
class frmVopen;
class frmVoption;
class frmVpreview;
class frmVver;
class MainColourTarget;

class WindowRoot {
 public:
  // The panels of every run: the opening and closing panels, the version
  // panel, the confirmation questions and the string panel. The panels it
  // still holds are deleted with it, or with the window if that goes first.
  explicit WindowRoot(frmVexo& window);
  ~WindowRoot();
  WindowRoot(const WindowRoot&) = delete;
  WindowRoot& operator=(const WindowRoot&) = delete;

  // The preview, the option panel with the colour panel behind it, and the
  // text demonstration.
  void AddViewPanels();
  // Load and Save open the input and output panel, which keeps its names and
  // export type from one opening to the next in the program's ioMemory.
  void AddIoPanel();

  // The open input and output panel, or null.
  frmVio* IoPanel() const;

 private:
  void ShowOptionPanel();
  void OpenColourPanel();
  void OpenIoPanel(bool save);
  void OpenIoPanelToLoad(const std::string& path);
  void AskAlert(int alertCode);
  void StartEnd(int step);
  void DeletePanels();
  // Takes a made panel into the root's keeping.
  template <typename Panel>
  Panel* Keep(Panel* panel);

  frmVexo& window_;
  bool windowGone_ = false;
  std::unique_ptr<MainColourTarget> colours_;
  std::vector<QPointer<QWidget>> made_;
  QPointer<frmVopen> opening_;
  QPointer<frmVver> version_;
  QPointer<frmVoption> option_;
  QPointer<frmVcolor> colour_;
  QPointer<frmVpreview> preview_;
  QPointer<frmVio> io_;
  bool ioOpen_ = false;     // from the opening until the panel's closing
  bool alertOpen_ = false;  // from the question until its answer
};

}  // namespace vexo
