// SPDX-License-Identifier: MIT
// State of the main window and of its drawing area, kept in plain structs so
// the dispatch and the gestures can be driven without widgets.
#pragma once

#include <cstdint>
#include <string>

#include "interaction/commands.h"
#include "render/render.h"

namespace vexo {

// Shift mask of mouse and key events.
inline constexpr int kShiftBit = 1;
inline constexpr int kCtrlBit = 2;
inline constexpr int kAltBit = 4;

// Mouse buttons.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

// The main window's own state.
struct MainState {
  Command CurCommand = Command::None;
  bool CommandBusy = false;
  bool UsageMode = false;
  bool DemoRunning = false;
  int16_t CurWidth = 0;   // 0..2
  int16_t CurStyle = 0;   // 0..3
  int16_t CurFill = 0;    // 0..3
  GridState grid;         // GridOn, GridPitch, GridPen
  int16_t MarkLevel = 0;  // 0 none, 1 or 2 MarkAllNodes level, -1 arrow-end marks
  int AlertCode = 0;
};

// State of the gestures on the drawing area, in screen units.
struct AreaState {
  bool Tracking = false;
  float AnchorX = 0, AnchorY = 0;
  float CursorX = 0, CursorY = 0;
  bool LockX = false, LockY = false;
  bool SnapOn = false;
  bool RegionDrag = false;
  float DragX = 0, DragY = 0;
  int16_t SelLast = -1;
  int16_t SavedDrawWidth = 1;
  bool StringReady = false;
  bool StringPreviewShown = false;

  // Shared with the editing commands.
  bool EditReplace = false;
  int16_t PickObj = -1, PickNode = -1;
  int16_t SavedFill = 0;
};

// A millimetre value in the read-out pattern "####.00": two decimals, no
// leading zero below 1 mm (0.5 shows as ".50").
std::string FormatMillimetres(float mm);

// Snapping to whole millimetres: 4 * floor(v / 4) units.
float SnapToMillimetre(float v);

// Steps 1 to 3 of every mouse move: the Shift constraint (only for the first
// five draw commands), the Ctrl snap, and the flags. x and y are changed in
// place.
void ConstrainMove(AreaState& area, Command curCommand, int shift, float& x, float& y);

}  // namespace vexo
