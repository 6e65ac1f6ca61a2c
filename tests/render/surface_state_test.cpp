// SPDX-License-Identifier: MIT
// The pen state every surface keeps, and the guard that gives it back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "render/surface.h"

namespace vexo {
namespace {

// A surface that keeps only the shared state and counts what reaches its setters.
class StateOnly : public Surface {
 public:
  int Width() const override { return 10; }
  int Height() const override { return 10; }
  void Clear() override {}
  void Line(float, float, float, float) override {}
  void Box(float, float, float, float) override {}
  void Circle(float, float, float) override {}
  void Arc(float, float, float, float, float) override {}
  void Ellipse(float, float, float, float) override {}
  void Pixel(float, float) override {}
  void PixelColor(float, float, Rgb) override {}
  void Print(const std::u16string&) override {}
  void NewLine() override {}
  bool SetFont(const std::string& name, float points, bool bold, bool italic) override {
    KeepFont(name, points, bold, italic);
    return true;
  }
  Rgb PixelAt(int, int) const override { return BackColor(); }
  void SetPenWidth(int w) override {
    Surface::SetPenWidth(w);
    widths.push_back(PenWidth());
  }
  std::vector<int> widths;
};

TEST(SurfaceState, TheSettersKeepWhatTheyAreGivenWithinItsRanges) {
  StateOnly s;
  EXPECT_EQ(s.BackColor(), RgbOf(255, 255, 255));
  EXPECT_EQ(s.ForeColor(), RgbOf(0, 0, 0));
  EXPECT_EQ(s.PenWidth(), 1);
  EXPECT_EQ(s.Pen(), PenStyle::Solid);
  EXPECT_EQ(s.Mode(), DrawMode::Copy);
  EXPECT_EQ(s.AskedFont().name, "MS Sans Serif");
  s.SetForeColor(0x7F102030);  // the bits above the colour are dropped
  EXPECT_EQ(s.ForeColor(), 0x102030);
  s.SetForeColor(-1);  // below zero: ignored
  s.SetBackColor(-5);
  EXPECT_EQ(s.ForeColor(), 0x102030);
  EXPECT_EQ(s.BackColor(), RgbOf(255, 255, 255));
  for (const auto& [given, kept] : {std::pair{0, 1}, {-3, 1}, {7, 7}, {1000, 1000}, {5000, 1000}}) {
    s.SetPenWidth(given);
    EXPECT_EQ(s.PenWidth(), kept) << given;
  }
  s.SetPrintPosition(3.5f, -2);
  EXPECT_EQ(s.PrintX(), 3.5f);
  EXPECT_EQ(s.PrintY(), -2);
  s.SetFont("MS Mincho", 12, true, false);
  EXPECT_EQ(s.AskedFont().name, "MS Mincho");
  EXPECT_EQ(s.AskedFont().points, 12);
  EXPECT_TRUE(s.AskedFont().bold);
}

TEST(SurfaceState, AGuardGivesThePenBackThroughTheSetters) {
  StateOnly s;
  s.SetPenWidth(3);
  s.SetPen(PenStyle::Dashed);
  s.SetForeColor(RgbOf(1, 2, 3));
  s.widths.clear();
  {
    PenGuard outer(s);
    s.SetPenWidth(9);
    s.SetPen(PenStyle::Dotted);
    s.SetMode(DrawMode::Invert);
    s.SetForeColor(RgbOf(200, 0, 0));
    {
      PenGuard inner(s);
      s.SetPenWidth(20);
    }
    EXPECT_EQ(s.PenWidth(), 9);
    EXPECT_EQ(s.Mode(), DrawMode::Invert);
  }
  EXPECT_EQ(s.PenWidth(), 3);
  EXPECT_EQ(s.Pen(), PenStyle::Dashed);
  EXPECT_EQ(s.Mode(), DrawMode::Copy);
  EXPECT_EQ(s.ForeColor(), RgbOf(1, 2, 3));
  // The surface saw every change, the restoring ones included.
  EXPECT_EQ(s.widths, (std::vector<int>{9, 20, 9, 3}));
}

}  // namespace
}  // namespace vexo
