// SPDX-License-Identifier: MIT
// The rules of a point typed into the one-line entry of the drawing area:
// "x, y" in millimetres from the page's top left, "@dx, dy" from the last
// node, "@r<a" a length in millimetres and an angle in degrees counter-
// clockwise from the positive x axis as the user sees it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexo {

struct PagePoint {
  float x = 0, y = 0;  // page units
};

struct TypedPoint {
  bool ok = false;
  PagePoint point;    // page units, when ok
  std::string error;  // what is wrong, when not
};

// The first characters that open the entry: a digit, '@' or '<'.
bool OpensTypedEntry(char c);

// last: the last node entered, in page units; none before the first node.
TypedPoint ParseTypedPoint(std::string_view text, std::optional<PagePoint> last);

}  // namespace vexo
