// SPDX-License-Identifier: MIT
#include "interaction/typed_point.h"

#include <charconv>
#include <cmath>

namespace vexo {
namespace {

constexpr double kUnitsPerMm = 4;
constexpr double kPageWidth = 840;    // units
constexpr double kPageHeight = 1188;  // units
constexpr double kDegree = 3.14159265358979323846 / 180;

constexpr const char* kForms = "Type x, y or @dx, dy or @r<a (mm, degrees)";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A plain decimal: optional sign, digits with at most one point, no exponent
// (an "e" is more likely a slip than a power of ten here).
std::optional<double> Number(std::string_view s) {
  s = Trim(s);
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      digits = true;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  std::string text(s);
  if (text[0] == '+') text.erase(0, 1);
  double v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) {
    return std::nullopt;
  }
  return v;
}

TypedPoint Fail(std::string message) {
  TypedPoint t;
  t.error = std::move(message);
  return t;
}

// Two numbers on either side of sep; a message when either is not one.
bool Pair(std::string_view body, char sep, double& a, double& b, std::string& error) {
  const std::size_t at = body.find(sep);
  if (at == std::string_view::npos || body.find(sep, at + 1) != std::string_view::npos) {
    error = kForms;
    return false;
  }
  const std::string_view left = Trim(body.substr(0, at)), right = Trim(body.substr(at + 1));
  const auto x = Number(left), y = Number(right);
  if (!x || !y) {
    const std::string_view bad = !x ? left : right;
    error = bad.empty() ? std::string(kForms) : "Not a number: " + std::string(bad);
    return false;
  }
  a = *x;
  b = *y;
  return true;
}

}  // namespace

bool OpensTypedEntry(char c) { return (c >= '0' && c <= '9') || c == '@' || c == '<'; }

TypedPoint ParseTypedPoint(std::string_view text, std::optional<PagePoint> last) {
  std::string_view s = Trim(text);
  if (s.empty()) return Fail(kForms);
  double x = 0, y = 0;
  std::string error;
  if (s.front() == '@') {
    if (!last) return Fail("No last node to go from");
    s.remove_prefix(1);
    if (s.find('<') != std::string_view::npos) {
      double r = 0, a = 0;
      if (!Pair(s, '<', r, a, error)) return Fail(error);
      x = last->x + kUnitsPerMm * r * std::cos(a * kDegree);
      y = last->y - kUnitsPerMm * r * std::sin(a * kDegree);
    } else {
      double dx = 0, dy = 0;
      if (!Pair(s, ',', dx, dy, error)) return Fail(error);
      x = last->x + kUnitsPerMm * dx;
      y = last->y + kUnitsPerMm * dy;
    }
  } else {
    if (s.front() == '<') return Fail("Polar input needs @ first: @r<a");
    double mx = 0, my = 0;
    if (!Pair(s, ',', mx, my, error)) return Fail(error);
    x = kUnitsPerMm * mx;
    y = kUnitsPerMm * my;
  }
  // The page is all the program can show and store sensibly.
  if (!(x >= 0 && x <= kPageWidth && y >= 0 && y <= kPageHeight)) {
    return Fail("Off the page (210 x 297 mm)");
  }
  TypedPoint t;
  t.ok = true;
  t.point = {static_cast<float>(x), static_cast<float>(y)};
  return t;
}

}  // namespace vexo
