// SPDX-License-Identifier: MIT
// frmVexo, "Vexo: Main Viewer": the drawing area, the command column, the
// status label, the read-out, the scroll selectors and the usage area. The
// window lays the controls out and forwards events; MainCommands and
// AreaGestures decide.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "interaction/main_commands.h"
#include "interaction/main_host.h"
#include "interaction/main_state.h"
#include "interaction/start_exit.h"
#include "model/store.h"
#include "program/places.h"
#include "sound/sound.h"
#include "ui/main/main_layout.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QKeyEvent;
class QTimer;

namespace vexo {

struct Program;
class SurfaceView;
class ShapeControl;
class LineControl;
class ClickLabel;
class CloseButtonPicture;
class CoordEntry;
class MovePanel;
class frmVstring;

class frmVexo : public QWidget, public MainHost, public StartExitHost, public StoreObserver {
  Q_OBJECT

 public:
  // appDir is the program's directory and ends in a separator; the settings
  // are appDir + "Vexo.ini".
  frmVexo(Program& program, std::string appDir);
  // The settings and the panel's start directory where places say.
  frmVexo(Program& program, ProgramPlaces places);
  ~frmVexo() override;

  // The start-up sequence: opening panel, settings from appDir + "Vexo.ini",
  // store, placement, colours, font probe, animation; ends with the window
  // shown and the drawing area focused.
  void Start();

  // The one way to every panel: the composition root that makes and owns
  // the panels sets these. An unset opener means the panel does not exist in
  // this program (a test's window, say) and the command stops where it
  // would open.
  enum class StartEndStep { ShowOpening, AnimateOpening, CloseOpening, RunClosing };
  struct Openers {
    std::function<void()> preview;
    std::function<void()> optionPanel;
    std::function<void(bool save)> ioPanel;
    std::function<void()> demo;
    // The panel opened for Load on a file with its Load pressed.
    std::function<void(const std::string& path)> ioPanelToLoad;
    std::function<void()> versionPanel;
    // The confirmation question of the code, answered through AlertAnswered.
    std::function<void(int alertCode)> alert;
    // A new string panel, whose hooks are StringPlacing, StringPanelGone and
    // StringEditDone; it deletes itself on closing.
    std::function<frmVstring*()> stringPanel;
    // The opening panel shown, animated and closed; the closing panel run.
    std::function<void(StartEndStep step)> startEnd;
    // Whether an open panel holds the drawing (the input and output panel
    // or a confirmation question).
    std::function<bool()> panelHoldsDrawing;
    // The window is going: the panels it opened, which play its cues and
    // reach into it, go first.
    std::function<void()> windowGoing;
  };
  Openers& openers() { return openers_; }

  MainState& State() { return state_; }
  AreaState& Gesture() { return area_; }
  MainCommands& Commands() { return commands_; }
  SoundCues& Cues() { return cues_; }
  Program& program() { return program_; }
  const LayoutSizes& Sizes() const { return sizes_; }
  SurfaceView* AreaView() const { return picVexo_; }

  // The window's outer geometry in twips as written to the settings file.
  using Twips = WindowTwips;
  Twips GeometryTwips() const;

  // The two ends of the usage area.
  void OpenUsageArea() override;
  void CloseUsageArea();
  // Applies the layout for the current outer size.
  void LayoutWindow();

  // The drawing area's zoom in percent (one of kZoomSteps), about a point of
  // the area in screen units that keeps its page point; the next step in or
  // out (dir +1 or -1) about the same kind of point.
  void ZoomTo(int percent, float anchorX, float anchorY);
  void ZoomStep(int dir, float anchorX, float anchorY);
  // The keys' zoom: about the point cursor when it is in view, else the centre.
  void ZoomStepByKey(int dir);
  int ZoomPercent() const { return zoomPercent_; }
  // Moves the view by whole page units, kept within the page.
  void ScrollBy(float dx, float dy);

  bool Unloaded() const { return startExit_.Unloaded(); }

  // MainHost
  Surface& Area() override;
  void AreaChanged() override;
  int AreaWidthUnits() const override;
  int AreaHeightUnits() const override;
  void SetStatus(const std::string& text) override;
  std::string Status() const override;
  void ShowUsage(Command code) override;
  void ShowObjectCount() override;
  void DrawRulers() override;
  void BusyPointer(bool on) override;
  void FocusArea() override;
  void ShowReadout(const std::string& x, const std::string& y) override;
  void MoveStripMarkers(float x, float y) override;
  void ShowSnapModes() override;
  void SamplesChanged() override;
  void ShowAngleBox(bool shown) override;
  std::string AngleText() const override;
  void ShowNumberLabels(const std::string& first, const std::string& second) override;
  void OpenStringPanel() override;
  void CloseStringPanel() override;
  void OpenStringPanelForEdit(int objIndex) override;
  void StringPanelReady() override;
  long ScreenWidthTwips() const override;
  frmVstring* StringPanel() const;
  // What the string panel tells: a new string is being placed, a panel for a
  // new string has closed, an edit ended (accepted: the object was replaced).
  void StringPlacing();
  void StringPanelGone();
  void StringEditDone(bool accepted);
  // The panels give back what their opening took: the file buttons and the
  // command column (input and output), Who with its " Version" status,
  // Option, View.
  void IoPanelClosed();
  void VersionPanelClosed();
  void OptionPanelClosed();
  void PreviewClosed();
  // The width and style samples follow the area's colours: their background
  // and their lines.
  void SetSampleBack(Rgb back);
  void SetSampleFore(Rgb fore);
  // The window active again with the keyboard in the drawing area.
  void TakeFocus();
  // The status label, which a confirmation question writes its use into.
  QLabel* StatusLabel() const { return lblVexo_; }
  // The window's random source in [0, 1), seeded at start-up.
  float Random();
  // Told when a string edit ends, accepted (the object was replaced) or not.
  void SetStringEditEnded(std::function<void(bool accepted)> f) { stringEditEnded_ = std::move(f); }
  void OpenPreview() override;
  void OpenVersionPanel() override;
  void OpenOptionPanel() override;
  void OpenIoPanel(bool save) override;
  void AskAlert(int alertCode) override;
  void Unload() override;
  void SetWindowEnabled(bool enabled) override;
  bool PanelHoldsDrawing() const override;
  bool CommandColumnEnabled() const override;
  void DesktopCommand(DesktopKey key) override;
  void OpenIoPanelToLoad(const std::string& path) override;
  void MeasureForSave() override;

  // "Vexo: Main Viewer", followed by the current file's name with the
  // unsaved mark once there is one.
  void ShowTitle();
  // The open dialog of Ctrl+O and the list of Ctrl+R while they are shown.
  QWidget* OpenDialog() const;
  QWidget* RecentList() const;

  // StartExitHost
  void ShowOpeningPanel() override;
  void StartProgram() override;
  void SeedRandom(unsigned seed) override;
  void ScrollLabelColours() override;
  void PlaceAndLayOut() override;
  void ApplyColours() override;
  void RunOpeningAnimation() override;
  void ShowWindow() override;
  void ShowFirstRunOptions() override;
  Geometry OuterGeometry() const override;
  void RunClosingPanel() override;
  void Ended() override;

  // StoreObserver
  void NearlyFull() override;
  void CountChanged() override;
  void RedrawNeeded() override;

 signals:
  // The unload path has written the settings; the program ends now.
  void ended();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildCommandColumn();
  void BuildScreen();
  // The parts of the screen area, in the order they are stacked.
  void BuildFrame();
  void BuildUsageBox();
  void BuildStatusRow();
  void BuildStrips();
  void BuildDrawingArea();
  void BuildSideLabels();
  void BuildSelectors();
  // Hands a key of a text box to the command keys.
  std::function<void(QKeyEvent*)> KeyForwarder();
  void ApplySizes();
  void SlideUsageArea(SlideFrame (*frame)(int H, int k), int H);
  void SetUsageFont(std::u16string_view logicalName);
  void FrameOff();
  void WheelTurned(int across, int down, int shift, float x, float y);
  void ShowZoom();
  void BuildZoomKeys();
  // Where the view starts on the page at most, for the area's size now.
  float MaxScrollX() const;
  float MaxScrollY() const;
  // The scroll bars beside and below the area: placed with it, and showing
  // the view's place on the page.
  void PlaceScrollBars();
  void SyncScrollBars();
  void ScrollBarMoved();
  // The recovery file: the question at start, then the autosave timer.
  void StartRecovery();
  void PlaceWindow();
  void ShowOpenDialog();
  void ShowRecentList();
  void ExportAgain();
  // The floating selection on the system clipboard; false when it is empty.
  bool SelectionToClipboard();
  void PasteFromClipboard();
  int OuterWidthTwips() const;
  int OuterHeightTwips() const;

  Program& program_;
  ProgramPlaces places_;
  MainState state_;
  AreaState area_;
  SoundCues cues_;
  MainCommands commands_;
  StartExit startExit_;
  Openers openers_;
  QPointer<frmVstring> stringPanel_;
  QPointer<QWidget> openDialog_;
  QPointer<QWidget> recentList_;
  std::function<void(bool)> stringEditEnded_;
  frmVstring* MakeStringPanel();
  std::mt19937 random_;
  LayoutSizes sizes_;
  bool started_ = false;
  bool sliding_ = false;
  QTimer* recoveryTimer_ = nullptr;
  bool keepRecovery_ = false;  // ended by the close box with unsaved changes
  bool held_ = false;          // SetWindowEnabled(false) until enabled again
  int zoomPercent_ = 100;
  int wheelZoom_ = 0;  // a turn towards the next zoom step, in 1/120 notch

  // Where the window was put at start-up: the twips asked for and the frame
  // that resulted, so an untouched window writes back the same twips.
  Twips placedTwips_{1000, 1000, 5600, 8000};
  QRect placedFrame_;
  WindowPixels placedPixels_{};
  WindowPixels Pixels() const;

  // Controls.
  MovePanel* picVcmds_ = nullptr;
  MovePanel* picVscreen_ = nullptr;
  std::array<QPushButton*, 10> cmdVdraw_{};
  std::array<QPushButton*, 9> cmdVedit_{};
  std::array<QPushButton*, 3> cmdVhelp_{};
  QPushButton* cmdVpre_ = nullptr;
  QPushButton* cmdVfileload_ = nullptr;
  QPushButton* cmdVfilesave_ = nullptr;
  QWidget* picVlwidth_ = nullptr;
  LineControl* linVlwidth_ = nullptr;
  std::array<QWidget*, 4> picVlstyle_{};
  std::array<LineControl*, 4> linVlstyle_{};
  std::array<QLabel*, 5> lblVexoloc_{};
  std::array<QLabel*, 5> lblVsnap_{};  // the snap modes that are on
  CoordEntry* coordEntry_ = nullptr;
  // A typed character in the drawing area: the entry opens for a point.
  void OpenCoordEntry(const QString& first);
  void CoordEntered(const QString& text, bool last);
  QPlainTextEdit* txtVexo_ = nullptr;
  CloseButtonPicture* picVhlpquit_ = nullptr;
  QWidget* picVangle_ = nullptr;
  QLineEdit* txtVangle_ = nullptr;
  std::array<QWidget*, 4> picVexoScale_{};
  SurfaceView* rulerH_ = nullptr;  // picVexoScale(2)
  SurfaceView* rulerV_ = nullptr;  // picVexoScale(3)
  std::array<ShapeControl*, 2> shpVscale_{};
  SurfaceView* picVexo_ = nullptr;
  QLabel* lblVexo_ = nullptr;
  QLabel* lblVzoom_ = nullptr;
  QScrollBar* scrVexo_[2] = {nullptr, nullptr};  // across, down
  bool syncingBars_ = false;
  std::array<QLabel*, 2> lblVobj_{};
  std::array<ClickLabel*, 2> lblVside_{};
  std::array<ClickLabel*, 4> lblVdeck_{};
  std::array<ShapeControl*, 10> shpVexo_{};
  std::array<ShapeControl*, 3> shpVindicator_{};
  std::array<ShapeControl*, 3> shpVhlp_{};
};

}  // namespace vexo
