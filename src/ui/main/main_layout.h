// SPDX-License-Identifier: MIT
// The sizes LayoutWindow gives the stretched controls, in twips.
#pragma once

namespace vexo {

inline constexpr int kUsageAreaHeight = 1480;  // twips pushed above the window while closed

struct LayoutSizes {
  int screenWidth = 6320;  // picVscreen
  int screenHeight = 6675;
  int screenTop = -kUsageAreaHeight;
  int cmdsHeight = 6675;  // picVcmds
  int textWidth = 5600;   // txtVexo
  int areaWidth = 5600;   // picVexo
  int areaHeight = 4635;
};

// Steps 1 to 7 for a window of outer size W x H twips. Each size changes only
// when its condition holds, so a tiny window keeps the previous sizes.
void LayoutWindowSizes(LayoutSizes& s, int W, int H, bool usageOpen);

// The heights for the closed usage area (steps 2, 3 and 5, each under its
// condition), as after CloseUsageArea.
void LayoutClosedHeights(LayoutSizes& s, int H);

// One frame of the usage-area slide, k = 1..30: top of picVscreen and the
// height of picVexo.
struct SlideFrame {
  int screenTop;
  int areaHeight;
};
SlideFrame OpeningSlideFrame(int H, int k);
SlideFrame ClosingSlideFrame(int H, int k);
inline constexpr int kSlideSteps = 30;

// The window's outer geometry in twips, as the settings file holds it.
struct WindowTwips {
  long top, left, height, width;
};

// The window as the toolkit sees it, in pixels: the frame's position and
// size and the size of the client area inside it.
struct WindowPixels {
  int left, top, width, height;
  int clientWidth, clientHeight;
};

// The outer geometry to write back. A side that has not changed since the
// window was placed keeps the twips it was placed with, so pixel rounding
// never makes the file drift from run to run. A size counts as unchanged
// while the client area keeps its placed size: a window manager that frames
// the window only after it was placed grows the frame, not the window.
WindowTwips OuterTwips(const WindowTwips& placed, const WindowPixels& atPlacing,
                       const WindowPixels& now);

}  // namespace vexo
