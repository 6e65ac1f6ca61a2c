// SPDX-License-Identifier: MIT
#include "platform/twips.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace vexo {
namespace {

TEST(Twips, ToPixelsRoundsToTheNearest) {
  struct Case {
    int twips, pixels;
  };
  const Case cases[] = {{0, 0},  {7, 0},   {8, 1},      {15, 1},     {22, 1},     {23, 2},
                        {-7, 0}, {-8, -1}, {1920, 128}, {6675, 445}, {8000, 533}, {5600, 373}};
  for (const Case& c : cases) EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
}

TEST(Twips, ScreenSizeIsThePrimaryScreenWithoutAWidget) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const ScreenTwips twips = ScreenSizeTwips();
  EXPECT_EQ(twips.width, 15L * screen->size().width());
  EXPECT_EQ(twips.height, 15L * screen->size().height());
  EXPECT_GT(twips.width, 0);
}

}  // namespace
}  // namespace vexo
