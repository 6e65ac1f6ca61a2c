// SPDX-License-Identifier: MIT
// A surface that draws nothing and remembers every call with the pen state in
// force, for tests of the renderers and of anything that draws through them.
#pragma once

#include <string>
#include <vector>

#include "render/surface.h"

namespace vexo {

class RecordingSurface : public Surface {
 public:
  enum class Op { Clear, Line, Box, Circle, Arc, Ellipse, Pixel, PixelColor, Print, NewLine };

  struct Call {
    Op op;
    float a = 0, b = 0, c = 0, d = 0, e = 0;  // the call's numbers in argument order
    std::u16string text;                      // Print only
    DrawMode mode = DrawMode::Copy;
    int penWidth = 1;
    PenStyle pen = PenStyle::Solid;
    Rgb fore = 0;
    float printX = 0, printY = 0;  // Print: where the text starts
  };

  struct FontChoice {
    std::string name;
    float points = 0;
    bool bold = false;
    bool italic = false;
  };

  RecordingSurface(int width = 840, int height = 1188) : width_(width), height_(height) {}

  std::vector<Call> calls;
  std::vector<FontChoice> fonts;
  // What SetFont answers.
  bool fontsInstalled = true;

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  void Clear() override {
    Add(Op::Clear);
    printX_ = printY_ = 0;
  }
  void Line(float x0, float y0, float x1, float y1) override { Add(Op::Line, x0, y0, x1, y1); }
  void Box(float x0, float y0, float x1, float y1) override { Add(Op::Box, x0, y0, x1, y1); }
  void Circle(float cx, float cy, float r) override { Add(Op::Circle, cx, cy, r); }
  void Arc(float cx, float cy, float r, float a0, float a1) override {
    Add(Op::Arc, cx, cy, r, a0, a1);
  }
  void Ellipse(float cx, float cy, float r, float aspect) override {
    Add(Op::Ellipse, cx, cy, r, aspect);
  }
  void Pixel(float x, float y) override { Add(Op::Pixel, x, y); }
  void PixelColor(float x, float y, Rgb color) override {
    Add(Op::PixelColor, x, y, static_cast<float>(color));
  }
  void SetPrintPosition(float x, float y) override {
    printX_ = x;
    printY_ = y;
  }
  void Print(const std::u16string& text) override {
    Call& c = Add(Op::Print);
    c.text = text;
    c.printX = printX_;
    c.printY = printY_;
    // A nominal advance; real widths belong to the platform's fonts.
    printX_ += 8.0f * static_cast<float>(text.size());
  }
  void NewLine() override {
    Add(Op::NewLine);
    printX_ = 0;
    printY_ += 16;
  }
  bool SetFont(const std::string& name, float points, bool bold, bool italic) override {
    fonts.push_back({name, points, bold, italic});
    return fontsInstalled;
  }

  Rgb PixelAt(int, int) const override { return back_; }
  Rgb BackColor() const override { return back_; }
  Rgb ForeColor() const override { return fore_; }
  void SetBackColor(Rgb c) override { back_ = c; }
  void SetForeColor(Rgb c) override { fore_ = c; }
  DrawMode Mode() const override { return mode_; }
  void SetMode(DrawMode m) override { mode_ = m; }
  int PenWidth() const override { return penWidth_; }
  void SetPenWidth(int w) override { penWidth_ = w; }
  PenStyle Pen() const override { return pen_; }
  void SetPen(PenStyle s) override { pen_ = s; }

  // The calls of one kind, in order.
  std::vector<Call> Only(Op op) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.op == op) out.push_back(c);
    return out;
  }

 private:
  Call& Add(Op op, float a = 0, float b = 0, float c = 0, float d = 0, float e = 0) {
    Call call{op, a, b, c, d, e, {}, mode_, penWidth_, pen_, fore_, 0, 0};
    calls.push_back(call);
    return calls.back();
  }

  int width_, height_;
  float printX_ = 0, printY_ = 0;
  Rgb back_ = RgbOf(255, 255, 255);
  Rgb fore_ = 0;
  DrawMode mode_ = DrawMode::Copy;
  int penWidth_ = 1;
  PenStyle pen_ = PenStyle::Solid;
};

}  // namespace vexo
