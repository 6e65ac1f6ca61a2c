// SPDX-License-Identifier: MIT
#include "interaction/object_count_labels.h"

#include <algorithm>
#include <cmath>

namespace vexo {

namespace {

// A source that strays out of [0, 1) (some library distributions can return
// 1) still gives a capital letter and a single digit.
double Draw(const std::function<double()>& random) {
  const double r = random ? random() : 0.0;
  if (!(r >= 0)) return 0.0;
  return std::min(r, 1.0);
}

char RandomLetter(const std::function<double()>& random) {
  const double code = std::floor(65 + 26 * Draw(random));
  return static_cast<char>(std::min(code, 90.0));
}

int32_t RandomColor(const std::function<double()>& random) {
  const int32_t red = static_cast<int32_t>(std::nearbyint(255 * Draw(random)));
  return red + 256 * 0 + 65536 * 255;
}

std::string LastThreeDigits(long long n) {
  const std::string padded = "000" + std::to_string(n);
  return padded.substr(padded.size() - 3);
}

}  // namespace

ObjectCountLabels ComputeObjectCountLabels(int objCount, int curNode,
                                           const std::function<double()>& random) {
  ObjectCountLabels l;
  l.text0 = RandomLetter(random) + LastThreeDigits(objCount);
  l.color0 = RandomColor(random);
  const char letter1 = RandomLetter(random);
  const long long hundreds = static_cast<long long>(std::min(std::floor(10 * Draw(random)), 9.0));
  l.text1 = letter1 + LastThreeDigits(100 * hundreds + curNode);
  l.color1 = RandomColor(random);
  return l;
}

}  // namespace vexo
