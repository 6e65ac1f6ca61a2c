// SPDX-License-Identifier: MIT
// A teletype screen that keeps a transcript instead of drawing.
#pragma once

#include <string>

#include "interaction/demo_teletype.h"

namespace vexo::test {

// Every character one unit wide, every line one unit high; the transcript
// shows line breaks as "|" and cleared pages as "#".
class FakeScreen : public TeletypeScreen {
 public:
  FakeScreen(float width, float height) : width_(width), height_(height) {}
  void Put(char16_t c) override {
    transcript += c;
    x_ += 1;
  }
  void LineBreak() override {
    transcript += u'|';
    x_ = 0;
    y_ += 1;
  }
  void ClearScreen() override {
    transcript += u'#';
    x_ = y_ = 0;
  }
  float PrintX() const override { return x_; }
  float PrintY() const override { return y_; }
  float PageWidth() const override { return width_; }
  float PageHeight() const override { return height_; }
  std::u16string transcript;

 private:
  float width_, height_;
  float x_ = 0, y_ = 0;
};

}  // namespace vexo::test
