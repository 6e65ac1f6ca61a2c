// SPDX-License-Identifier: MIT
#include "ui/panels/ship_animation.h"

#include <algorithm>
#include <cmath>

namespace vexo {

namespace {

constexpr float kMinStep = 2.0f;
constexpr float kStepRange = 5.0f;

}  // namespace

const std::array<std::string_view, ShipAnimation::kNameCount>& ShipAnimation::Names() {
  static const std::array<std::string_view, kNameCount> names = {
      "HALCYON",    "KESTREL",  "MERIDIAN",    "TALISMAN", "VESPER",    "CORMORANT", "ARGENTA",
      "LODESTAR",   "NIGHTJAR", "SOLSTICE",    "PELLUCID", "WAYFARER",  "ORRERY",    "SEXTANT",
      "CINNABAR",   "QUILLON",  "BRIGANTINE",  "TAMARISK", "ZEPHYRINE", "MARGRAVE",  "OBSIDIAN",
      "HELIOTROPE", "CAPSTAN",  "FARTHINGALE", "DRUMLIN"};
  return names;
}

ShipAnimation::ShipAnimation(float width, float height, float markerSize, UniformRandom random)
    : width_(std::max(1.0f, width)),
      height_(std::max(1.0f, height)),
      size_(std::max(1.0f, markerSize)),
      random_(std::move(random)) {
  NewPath();
  name_ = {};
}

void ShipAnimation::Resize(float width, float height) {
  width_ = std::max(1.0f, width);
  height_ = std::max(1.0f, height);
}

bool ShipAnimation::Gone() const {
  const float margin = 2 * size_;
  return x_ > width_ + margin || x_ + size_ < -margin || y_ > height_ + margin ||
         y_ + size_ < -margin;
}

bool ShipAnimation::Tick() {
  x_ += dx_;
  y_ += dy_;
  if (!Gone()) return false;
  NewPath();
  return true;
}

void ShipAnimation::NewPath() {
  const auto r = [this] {
    const float v = random_ ? random_() : 0.5f;
    return std::clamp(v, 0.0f, 0.999999f);
  };
  // Enter from just outside one edge and head for a point inside, so the
  // path crosses the area and leaves it on the far side.
  const int edge = static_cast<int>(4 * r());
  const float along = r();
  switch (edge) {
    case 0:
      x_ = -size_;
      y_ = along * height_;
      break;
    case 1:
      x_ = width_;
      y_ = along * height_;
      break;
    case 2:
      x_ = along * width_;
      y_ = -size_;
      break;
    default:
      x_ = along * width_;
      y_ = height_;
      break;
  }
  const float tx = (0.2f + 0.6f * r()) * width_;
  const float ty = (0.2f + 0.6f * r()) * height_;
  float ux = tx - x_, uy = ty - y_;
  const float len = std::hypot(ux, uy);
  if (len > 0) {
    ux /= len;
    uy /= len;
  } else {
    ux = 1;
    uy = 0;
  }
  const float step = kMinStep + kStepRange * r();
  dx_ = ux * step;
  dy_ = uy * step;
  name_ = Names()[static_cast<size_t>(kNameCount * r())];
}

}  // namespace vexo
