// SPDX-License-Identifier: MIT
#include "ui/main/main_layout.h"

#include "platform/twips.h"

namespace vexo {
namespace {
// The slide moves 1480 / 30 twips per step, as a fraction.
constexpr double kSlideStep = static_cast<double>(kUsageAreaHeight) / kSlideSteps;
}  // namespace

void LayoutClosedHeights(LayoutSizes& s, int H) {
  s.screenHeight = H - 405 + kUsageAreaHeight;
  s.cmdsHeight = s.screenHeight;
  if (H > 1030) s.areaHeight = H - 2445 + kUsageAreaHeight;
}

void LayoutWindowSizes(LayoutSizes& s, int W, int H, bool usageOpen) {
  if (W > 1680) s.screenWidth = W - 1680;
  if (!usageOpen) {
    s.screenHeight = H - 405 + kUsageAreaHeight;
  } else if (H > 405) {
    s.screenHeight = H - 405;
  }
  s.cmdsHeight = s.screenHeight;
  if (W > 2465) {
    s.textWidth = W - 2400;
    s.areaWidth = W - 2400;
  }
  if (!usageOpen) {
    if (H > 1030) s.areaHeight = H - 2445 + kUsageAreaHeight;
  } else if (H > 2510) {
    s.areaHeight = H - 2445;
  }
  s.screenTop = usageOpen ? 0 : -kUsageAreaHeight;
}

SlideFrame OpeningSlideFrame(int H, int k) {
  const double moved = kSlideStep * k;
  return {static_cast<int>(-kUsageAreaHeight + moved),
          static_cast<int>(H - 2445 + kUsageAreaHeight - moved)};
}

SlideFrame ClosingSlideFrame(int H, int k) {
  const double moved = kSlideStep * k;
  return {static_cast<int>(-moved), static_cast<int>(H - 2445 + moved)};
}

WindowTwips OuterTwips(const WindowTwips& placed, const WindowPixels& atPlacing,
                       const WindowPixels& now) {
  const auto side = [](bool same, long placedTwips, int pixels) {
    return same ? placedTwips : PixelsToTwips(pixels);
  };
  return {side(now.top == atPlacing.top, placed.top, now.top),
          side(now.left == atPlacing.left, placed.left, now.left),
          side(now.height == atPlacing.height || now.clientHeight == atPlacing.clientHeight,
               placed.height, now.height),
          side(now.width == atPlacing.width || now.clientWidth == atPlacing.clientWidth,
               placed.width, now.width)};
}

}  // namespace vexo
