// SPDX-License-Identifier: MIT
// A small drawing store and settings for the exporter tests, built with the
// common store builder.
#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "common/store_builder.h"
#include "export/export_context.h"
#include "export/text_encoding.h"
#include "model/store.h"
#include "settings/settings.h"

namespace vexo::testing {

using Pts = std::initializer_list<Point>;

struct Drawing {
  Store store{64, 64};
  Settings settings;

  int Begin(int kind, int last, int pick, int edit, int width, int style, int fill) {
    return BeginObject(store, kind, last, pick, edit, width, style, fill);
  }
  void Nodes(int o, Pts pts) { SetNodes(store, o, pts); }
  // Zigzag (1), polygon (2), curve (3) or closed curve (4) through the points.
  int Line(int kind, Pts pts, int width = 0, int style = 0) {
    const int last = static_cast<int>(pts.size()) - 1;
    const int pick = (kind == 2 || kind == 4) ? last - 1 : last;
    return AddObject(store, kind, pts, pick, pick, width, style, 0);
  }
  int Circle(float cx, float cy, float r, int width = 0) {
    return AddCircle(store, {cx, cy}, r, width);
  }
  // Arc around (cx, cy) from angle a0 to a1, counter-clockwise on screen.
  int Arc(float cx, float cy, float r, float a0, float a1, int width = 0) {
    return AddArc(store, {cx, cy}, r, a0, a1, width);
  }
  int Ellipse(float cx, float cy, float radius, float aspect, int width = 0) {
    if (aspect < 1) {
      return AddObject(store, 7, {{cx, cy}, {cx + radius, cy}, {radius, aspect}}, 1, -1, width);
    }
    return AddObject(store, 7, {{cx, cy}, {cx, cy - radius}, {radius, aspect}}, 1, -1, width);
  }
  int Box(float x0, float y0, float x1, float y1, int width = 0, int style = 0, int fill = 0) {
    return AddObject(store, fill ? 9 : 8, {{x0, y0}, {x1, y1}}, 1, -1, width, style, fill);
  }
  int String(float x, float y, const std::u16string& text, int size = 10, int style = 0) {
    return AddString(store, {x, y}, text, size, style);
  }
  int Arrow(int owner, int node, Pts pts, int width = 0) {
    return AddObject(store, 11, pts, -1, -2, width, owner, node);
  }
  void Extents(float minX, float maxX, float minY, float maxY) {
    store.BoxMinX = minX;
    store.BoxMaxX = maxX;
    store.BoxMinY = minY;
    store.BoxMaxY = maxY;
  }
};

// Runs an exporter that takes (ctx, out) and returns its text.
template <typename F>
std::string Run(const Drawing& d, F&& exporter, const std::string& codeset = "UTF-8") {
  TextEncoder encoder(codeset);
  const ExportContext ctx{d.store, d.settings, encoder};
  std::ostringstream out;
  exporter(ctx, out);
  return out.str();
}

// Joins lines with CR LF, each line ended.
inline std::string Lines(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// The text between the first line that starts with from (inclusive) and the
// next line that starts with "% object #" or "%\r\n" (exclusive).
inline std::string Section(const std::string& text, const std::string& from) {
  auto b = text.find("\r\n" + from);
  if (b == std::string::npos) return "<missing " + from + ">";
  b += 2;
  auto e = text.find("\r\n% object #", b);
  auto e2 = text.find("\r\n%\r\n", b);
  if (e == std::string::npos || (e2 != std::string::npos && e2 < e)) e = e2;
  return text.substr(b, e == std::string::npos ? std::string::npos : e + 2 - b);
}

// Numbers for damaged stores: mostly ordinary page values, now and then one
// that breaks careless arithmetic (signed zero, huge, subnormal, infinite,
// not a number, surrogate and 16-bit codes). The same seed gives the same run.
class RandomValues {
 public:
  explicit RandomValues(unsigned seed) : rng_(seed) {}

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  float Value() {
    static constexpr float kSpecials[] = {0.0f,
                                          -0.0f,
                                          1e30f,
                                          -1e30f,
                                          std::numeric_limits<float>::max(),
                                          std::numeric_limits<float>::denorm_min(),
                                          std::numeric_limits<float>::infinity(),
                                          std::numeric_limits<float>::quiet_NaN(),
                                          55296.0f,
                                          65535.0f,
                                          300.0f};
    constexpr int kCount = static_cast<int>(sizeof kSpecials / sizeof kSpecials[0]);
    if (Pick(0, 8) == 0) return kSpecials[Pick(0, kCount - 1)];
    return std::uniform_real_distribution<float>(-400.0f, 1600.0f)(rng_);
  }

 private:
  std::mt19937 rng_;
};

}  // namespace vexo::testing
