// A small drawing store and settings for the exporter tests.
#pragma once

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include "export/export_context.h"
#include "export/text_encoding.h"
#include "model/store.h"
#include "settings/settings.h"

namespace vexo::testing {

using Pts = std::initializer_list<std::pair<float, float>>;

struct Drawing {
  Store store{64, 64};
  Settings settings;

  int Begin(int kind, int last, int pick, int edit, int width, int style, int fill) {
    const int o = store.ObjCount;
    store.Head(o, KindCode) = static_cast<int16_t>(kind);
    store.Head(o, LastNode) = static_cast<int16_t>(last);
    store.Head(o, LastPickNode) = static_cast<int16_t>(pick);
    store.Head(o, LastEditNode) = static_cast<int16_t>(edit);
    store.Head(o, Width) = static_cast<int16_t>(width);
    store.Head(o, Style) = static_cast<int16_t>(style);
    store.Head(o, Fill) = static_cast<int16_t>(fill);
    ++store.ObjCount;
    return o;
  }
  void Nodes(int o, Pts pts) {
    int i = 0;
    for (const auto& p : pts) {
      store.NodeX(o, i) = p.first;
      store.NodeY(o, i) = p.second;
      ++i;
    }
  }
  // Zigzag (1), polygon (2), curve (3) or closed curve (4) through the points.
  int Line(int kind, Pts pts, int width = 0, int style = 0) {
    const int last = static_cast<int>(pts.size()) - 1;
    const int pick = (kind == 2 || kind == 4) ? last - 1 : last;
    const int o = Begin(kind, last, pick, pick, width, style, 0);
    Nodes(o, pts);
    return o;
  }
  int Circle(float cx, float cy, float r, int width = 0) {
    const int o = Begin(5, 2, 1, -1, width, 0, 0);
    Nodes(o, {{cx, cy}, {cx + r, cy}, {r, 0}});
    return o;
  }
  // Arc around (cx, cy) from angle a0 to a1, counter-clockwise on screen.
  int Arc(float cx, float cy, float r, float a0, float a1, int width = 0) {
    const int o = Begin(6, 4, 2, -1, width, 0, 0);
    Nodes(o, {{cx + r * std::cos(a0), cy - r * std::sin(a0)},
              {cx, cy},
              {cx + r * std::cos(a1), cy - r * std::sin(a1)},
              {r, a0},
              {0, a1}});
    return o;
  }
  int Ellipse(float cx, float cy, float radius, float aspect, int width = 0) {
    const int o = Begin(7, 2, 1, -1, width, 0, 0);
    if (aspect < 1) {
      Nodes(o, {{cx, cy}, {cx + radius, cy}, {radius, aspect}});
    } else {
      Nodes(o, {{cx, cy}, {cx, cy - radius}, {radius, aspect}});
    }
    return o;
  }
  int Box(float x0, float y0, float x1, float y1, int width = 0, int style = 0, int fill = 0) {
    const int o = Begin(fill ? 9 : 8, 1, 1, -1, width, style, fill);
    Nodes(o, {{x0, y0}, {x1, y1}});
    return o;
  }
  int String(float x, float y, const std::u16string& text, int size = 10, int style = 0) {
    const int o = Begin(10, static_cast<int>(text.size()), 0, -1, size, style, 0);
    store.NodeX(o, 0) = x;
    store.NodeY(o, 0) = y;
    int n = 1;
    for (char16_t c : text) {
      store.NodeX(o, n) = static_cast<float>(c & 0xFF);
      store.NodeY(o, n) = static_cast<float>(c >> 8);
      ++n;
    }
    return o;
  }
  int Arrow(int owner, int node, Pts pts, int width = 0) {
    const int o = Begin(11, 2, -1, -2, width, owner, node);
    Nodes(o, pts);
    return o;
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

}  // namespace vexo::testing
