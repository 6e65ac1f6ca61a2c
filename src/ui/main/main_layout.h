// The sizes LayoutWindow gives the stretched controls, in twips.
#pragma once

namespace vexo {

inline constexpr int kUsageAreaHeight = 1480;  // twips pushed above the window while closed

struct LayoutSizes {
  int screenWidth = 6320;    // picVscreen
  int screenHeight = 6675;
  int screenTop = -kUsageAreaHeight;
  int cmdsHeight = 6675;     // picVcmds
  int textWidth = 5600;      // txtVexo
  int areaWidth = 5600;      // picVexo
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

}  // namespace vexo
