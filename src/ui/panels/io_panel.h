// SPDX-License-Identifier: MIT
// frmVio, "Vexo: Input & Output Panel": the window of IoLogic. It lays out
// the lists, boxes, type buttons and picture buttons, forwards clicks and
// keys, and shows the logic's state after each of them.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interaction/io_logic.h"
#include "ui/panels/panel_support.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;

namespace vexo {

class SoundCues;
class ShapeControl;
class LineControl;

// One of the picture buttons picViold .. picViodone: drawn artwork with its
// caption, a single-line frame on demand, greyed while disabled.
class IoPictureButton : public QWidget {
  Q_OBJECT

 public:
  IoPictureButton(QWidget* parent, IoButton role);
  void SetFramed(bool framed);
  bool Framed() const { return framed_; }

 signals:
  void pressed(IoButton role);
  void hovered(IoButton role);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  IoButton role_;
  bool framed_ = false;
};

// The drives offered on Linux: the root file system, the home directory and
// the other mounted file systems that hold files (no kernel pseudo systems).
struct IoDrive {
  std::string label;
  std::string root;
};
std::vector<IoDrive> IoDrives();

class frmVio : public QWidget, public IoEnv {
  Q_OBJECT

 public:
  static constexpr int kWidthTwips = 5495;
  static constexpr int kLoadHeightTwips = 3590;
  static constexpr int kSaveHeightTwips = 7020;  // room for nine export types
  static constexpr int kSlideSteps = 30;

  struct Links {
    std::function<void()> redrawFigure;     // the main window draws the figure again
    std::function<void()> showObjectCount;  // at closing
    BusyDelayFn busyDelay;                  // one pause of the slide
    // For the undo history and the recovery file; unset in panels without them.
    std::function<void(bool replaced, bool whole)> drawingRead = nullptr;
    std::function<void()> drawingSaved = nullptr;
    std::function<void()> outOfMemory = nullptr;  // the recovery file written at once
    // At closing, first: the opener gets back the controls it took.
    std::function<void()> closed = nullptr;
  };

  // The panel configured for Save (save true) or Load, not yet shown.
  // mainWindow is the window the panel opens at.
  frmVio(Store& store, Settings& settings, IoMemory& memory, SoundCues& cues, bool save,
         QWidget* mainWindow, Links links);
  ~frmVio() override;

  // Places the panel at the main window's lower right, shows it, slides it
  // open upward, plays the opening cue and puts the keyboard focus into the
  // native name box. Returns the panel, which deletes itself on closing.
  static frmVio* Open(Store& store, Settings& settings, IoMemory& memory, SoundCues& cues,
                      bool save, QWidget* mainWindow, Links links);

  // Where the panel's lower edge and left edge go for a main window with
  // the given outer geometry (twips) on a screen of the given size.
  struct Place {
    int left;
    int bottom;
  };
  static Place Placement(int mainLeft, int mainTop, int mainWidth, int mainHeight, int screenWidth,
                         int screenHeight);

  IoLogic& Logic() { return *logic_; }
  int FinalHeightTwips() const;

  // Shows the logic's state in the controls.
  void Refresh();

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // IoEnv
  void PlayCue(Cue cue) override;
  void BusyPointer(bool on) override;
  void RedrawFigure() override;
  bool WriteExportFile(Store& store, const Settings& settings, int exportType,
                       const std::string& path, std::string& error) override;
  void FocusNameBox(bool native) override;
  void ClosePanel() override;
  void DrawingRead(bool replaced, bool whole) override;
  void DrawingSaved() override;
  void OutOfMemory() override;

  void Build();
  void BuildButtons();
  void BuildConversion();
  void ApplyFonts();
  void FillDrives();
  void SelectDrive();
  void FillLists();
  void Hover(IoButton b);
  void SlideOpen(int left, int bottom);

  Store& store_;
  Settings& settings_;
  SoundCues& cues_;
  QPointer<QWidget> mainWindow_;
  Links links_;
  std::unique_ptr<IoLogic> logic_;
  int busyDepth_ = 0;
  std::string listedDir_;
  std::string listedPattern_;
  std::array<bool, kIoButtonCount> hover_{};
  QWidget* focusTo_ = nullptr;

  QComboBox* drvVio_ = nullptr;
  QListWidget* dirVio_ = nullptr;
  QListWidget* fileViosave_ = nullptr;
  QListWidget* fileVioload_ = nullptr;
  QLineEdit* txtViosave_ = nullptr;
  QLineEdit* txtVioload_ = nullptr;
  QLineEdit* txtVioscale_ = nullptr;
  QGroupBox* fraVio_ = nullptr;
  QButtonGroup* types_ = nullptr;
  std::vector<QRadioButton*> optVio_;
  std::array<QLabel*, 3> lblVio_{};
  std::array<QLabel*, 2> lblVioscale_{};
  QLabel* lblViosave_ = nullptr;
  QLabel* lblVioload_ = nullptr;
  std::array<IoPictureButton*, kIoButtonCount> buttons_{};
  // The decoration shown and hidden with OK, Cancel and Done.
  std::array<std::vector<ShapeControl*>, kIoButtonCount> decoration_{};
};

}  // namespace vexo
