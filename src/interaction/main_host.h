// SPDX-License-Identifier: MIT
// What the command dispatch and the drawing-area gestures need from the main
// window, in roles: each part of the interaction takes only the roles it
// uses. The window implements them all; tests fake the roles they stand in for.
#pragma once

#include <concepts>
#include <string>

#include "interaction/commands.h"

namespace vexo {

class Surface;

// The desktop keys that the window carries out with its dialogs and the
// system clipboard; the command dispatch has already let them through.
enum class DesktopKey { OpenDialog, ExportAgain, RecentList, Copy, Cut, Paste };

// The drawing area picVexo and the screen it is shown on.
class AreaHost {
 public:
  virtual ~AreaHost() = default;
  virtual Surface& Area() = 0;
  // The picture of the drawing area changed and must be shown again.
  virtual void AreaChanged() = 0;
  // The visible size of the drawing area in units; the picture behind it may
  // be larger while the usage area is open.
  virtual int AreaWidthUnits() const = 0;
  virtual int AreaHeightUnits() const = 0;
  virtual void FocusArea() = 0;
  // The screen's width in twips; it bounds the centre of a nearly straight arc.
  virtual long ScreenWidthTwips() const = 0;
};

// The read-outs around the drawing area: status, counts, rulers, samples,
// the coordinates, the pointer, and the angle box beside the area.
class StatusHost {
 public:
  virtual ~StatusHost() = default;
  // The status label lblVexo.
  virtual void SetStatus(const std::string& text) = 0;
  virtual std::string Status() const = 0;

  virtual void ShowUsage(Command code) = 0;
  virtual void ShowObjectCount() = 0;
  virtual void DrawRulers() = 0;
  // The hourglass pointer on (true) or the normal pointer again.
  virtual void BusyPointer(bool on) = 0;

  // The coordinate read-out lblVexoloc(3) and (4), and the strip markers.
  virtual void ShowReadout(const std::string& x, const std::string& y) = 0;
  virtual void MoveStripMarkers(float x, float y) = 0;
  // The snap indicators follow the modes in the settings.
  virtual void ShowSnapModes() {}

  // The width and style samples follow CurWidth and CurStyle.
  virtual void SamplesChanged() = 0;
  // picVangle with txtVangle showing the Rotate divisor, or hidden.
  virtual void ShowAngleBox(bool shown) = 0;
  // The text typed into txtVangle.
  virtual std::string AngleText() const = 0;
  // The Number inquiry's answer in lblVobj(0) and (1), kept until the next
  // object count refresh.
  virtual void ShowNumberLabels(const std::string& first, const std::string& second) = 0;
};

// The windows the commands open, and what they hold.
class PanelHost {
 public:
  virtual ~PanelHost() = default;
  virtual void OpenStringPanel() = 0;
  virtual void CloseStringPanel() = 0;
  // The string panel opened on string object objIndex for an edit: accepted,
  // its text replaces the object's in place.
  virtual void OpenStringPanelForEdit(int objIndex) = 0;
  // A string was placed: the string panel is enabled with its text box focused.
  virtual void StringPanelReady() = 0;
  virtual void OpenPreview() = 0;
  virtual void OpenVersionPanel() = 0;
  virtual void OpenOptionPanel() = 0;
  virtual void OpenUsageArea() = 0;
  virtual void OpenIoPanel(bool save) = 0;
  // The input and output panel opened for Load on the file at path, with its
  // Load pressed: it asks before objects in memory are discarded.
  virtual void OpenIoPanelToLoad(const std::string& path) { (void)path; }
  // The extents gathered anew before the drawing is written, as the panel's
  // Save mode does when it opens.
  virtual void MeasureForSave() {}
  // The confirmation panel; the caller has set AlertCode and the status.
  virtual void AskAlert(int alertCode) = 0;
  // A panel is working on the drawing (loading or saving it, or asking a
  // question about it), so the figure must not change under it.
  virtual bool PanelHoldsDrawing() const = 0;
};

// The main window as a whole.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // The unload path: settings written, then the end.
  virtual void Unload() = 0;
  virtual void SetWindowEnabled(bool enabled) = 0;
  // False while the command column is disabled (the input and output panel is
  // open): the key handler's commands then stay out as the buttons do.
  virtual bool CommandColumnEnabled() const = 0;
  virtual void DesktopCommand(DesktopKey) {}
};

// Every role at once, as the main window implements them.
class MainHost : public AreaHost, public StatusHost, public PanelHost, public WindowHost {};

// The roles handed to the dispatch: the window passes itself for all four, a
// test may pass a fake per role.
struct HostRoles {
  AreaHost& area;
  StatusHost& status;
  PanelHost& panels;
  WindowHost& window;

  HostRoles(AreaHost& a, StatusHost& s, PanelHost& p, WindowHost& w)
      : area(a), status(s), panels(p), window(w) {}
  // Anything that plays all four roles.
  template <class Host>
  requires std::derived_from<Host, AreaHost> && std::derived_from<Host, StatusHost> &&
      std::derived_from<Host, PanelHost> && std::derived_from<Host, WindowHost>
      HostRoles(Host& h)
      : area(h), status(h), panels(h), window(h) {}  // NOLINT: implicit on purpose
};

}  // namespace vexo
