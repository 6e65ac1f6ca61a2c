// SPDX-License-Identifier: MIT
// The decoration of the colour panel: a marker crossing the sample area on
// straight random paths, a ship's name for every new path. Plain values, so
// the stepping can be driven without a window.
#pragma once

#include <array>
#include <functional>
#include <string_view>

namespace vexo {

// A uniform random number in [0, 1).
using UniformRandom = std::function<float()>;

class ShipAnimation {
 public:
  static constexpr int kNameCount = 25;
  static const std::array<std::string_view, kNameCount>& Names();

  // An area of width x height with a square marker of the given size, all in
  // pixels. The first path starts at once.
  ShipAnimation(float width, float height, float markerSize, UniformRandom random);

  // One timer tick: the marker moves one step. Once it is out of the area by
  // more than twice its size, a new path begins with a new name, and Tick
  // returns true (the panel pauses before showing it).
  bool Tick();

  float X() const { return x_; }  // top left of the marker
  float Y() const { return y_; }
  float StepX() const { return dx_; }
  float StepY() const { return dy_; }
  // The name of the current path; empty on the first path.
  std::string_view Name() const { return name_; }
  bool Gone() const;

  void Resize(float width, float height);

 private:
  void NewPath();

  float width_, height_, size_;
  UniformRandom random_;
  float x_ = 0, y_ = 0, dx_ = 0, dy_ = 0;
  std::string_view name_;
};

}  // namespace vexo
