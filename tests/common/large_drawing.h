// SPDX-License-Identifier: MIT
// A large mixed drawing built straight into a store, for the tests and the
// benchmarks that need many objects: every kind in turn, every width class and
// line attribute, curves of up to 31 nodes, strings with markup and Japanese
// text, arrow heads on the lines, spread over the page and a little beyond it.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "model/geometry.h"
#include "model/store.h"
#include "settings/settings.h"

namespace vexo::large {

inline void Header(Store& st, int o, int kind, int last, int pick, int edit, int width, int style,
                   int fill) {
  st.Head(o, KindCode) = static_cast<int16_t>(kind);
  st.Head(o, LastNode) = static_cast<int16_t>(last);
  st.Head(o, LastPickNode) = static_cast<int16_t>(pick);
  st.Head(o, LastEditNode) = static_cast<int16_t>(edit);
  st.Head(o, Width) = static_cast<int16_t>(width);
  st.Head(o, Style) = static_cast<int16_t>(style);
  st.Head(o, Fill) = static_cast<int16_t>(fill);
}

// Fills objects 0 .. count-1 (the store needs MaxObject >= count - 1 and
// MaxNode >= 31) and sets ObjCount.
inline void Fill(Store& m, const Settings& s, int count) {
  static const std::u16string texts[] = {u"E = mc^2, H_2@O \\^", u"x^2_i@ + \u65e5\u672c\u8a9e",
                                         u"50% of a-b_{n}@ & {x}", u"\u6f22\u5b57^\u304b@ text"};
  int lastLine = -1;
  for (int o = 0; o < count; ++o) {
    const int kind = o % 11 + 1;
    const float x = static_cast<float>(-20 + (o * 71) % 880) + 0.25f * static_cast<float>(o % 4);
    const float y = static_cast<float>(-20 + (o * 97) % 1230) + 0.25f * static_cast<float>(o % 3);
    const int width = (o / 11) % 3, style = (o / 33) % 4;
    const float fo = static_cast<float>(o);
    switch (kind) {
      case kZigzag:
      case kPolygon: {
        const int n = 3 + o % 9;
        for (int i = 0; i < n; ++i) {
          m.NodeX(o, i) = x + 9.0f * static_cast<float>(i);
          m.NodeY(o, i) = y + (i % 2 ? 17.5f : 0.0f);
        }
        if (kind == kPolygon) {
          m.NodeX(o, n) = m.NodeX(o, 0);
          m.NodeY(o, n) = m.NodeY(o, 0);
          Header(m, o, kind, n, n - 1, n - 1, width, style, 0);
        } else {
          Header(m, o, kind, n - 1, n - 1, n - 1, width, style, 0);
          lastLine = o;
        }
        break;
      }
      case kCurve:
      case kClosedCurve: {
        int n = 2 * (1 + o % 15) + 1;  // odd node counts up to 31
        if (kind == kClosedCurve && n < 5) n = 5;
        for (int i = 0; i < n; ++i) {
          const float fi = static_cast<float>(i);
          m.NodeX(o, i) = x + 4.5f * fi + 15 * std::sin(0.7f * (fi + fo));
          m.NodeY(o, i) = y + 25 * std::cos(0.9f * fi + fo);
        }
        if (kind == kClosedCurve) {
          m.NodeX(o, n - 1) = m.NodeX(o, 0);
          m.NodeY(o, n - 1) = m.NodeY(o, 0);
          Header(m, o, kind, n - 1, n - 2, n - 2, width, style, 0);
        } else {
          Header(m, o, kind, n - 1, n - 1, n - 1, width, style, 0);
        }
        break;
      }
      case kCircle: {
        const float r = static_cast<float>(5 + o % 40) + 0.5f;
        m.NodeX(o, 0) = x, m.NodeY(o, 0) = y, m.NodeX(o, 2) = r, m.NodeY(o, 2) = 0;
        m.NodeX(o, 1) = x + r, m.NodeY(o, 1) = y;
        Header(m, o, kind, 2, 1, -1, width, 0, 0);
        break;
      }
      case kArc: {
        const float r = static_cast<float>(10 + o % 50);
        const float a0 = 0.3f * static_cast<float>(o % 21);
        const float a1 = std::fmod(a0 + 0.5f + 0.6f * static_cast<float>(o % 7), 2 * pi);
        m.NodeX(o, 1) = x, m.NodeY(o, 1) = y;
        m.NodeX(o, 0) = x + r * std::cos(a0), m.NodeY(o, 0) = y - r * std::sin(a0);
        m.NodeX(o, 2) = x + r * std::cos(a1), m.NodeY(o, 2) = y - r * std::sin(a1);
        m.NodeX(o, 3) = r, m.NodeY(o, 3) = a0, m.NodeX(o, 4) = 0, m.NodeY(o, 4) = a1;
        Header(m, o, kind, 4, 2, -1, width, 0, 0);
        break;
      }
      case kEllipse: {
        const float r = static_cast<float>(8 + o % 45);
        const float aspect = 0.3f + 0.15f * static_cast<float>(o % 12);
        m.NodeX(o, 0) = x, m.NodeY(o, 0) = y, m.NodeX(o, 2) = r, m.NodeY(o, 2) = aspect;
        m.NodeX(o, 1) = x + r, m.NodeY(o, 1) = y;
        Header(m, o, kind, 2, 1, -1, width, 0, 0);
        break;
      }
      case kBox:
      case kFilledBox:
        m.NodeX(o, 0) = x, m.NodeY(o, 0) = y;
        m.NodeX(o, 1) = x + static_cast<float>(20 + o % 60);
        m.NodeY(o, 1) = y + static_cast<float>(10 + o % 40);
        if (o % 5 == 0) std::swap(m.NodeX(o, 0), m.NodeX(o, 1));
        Header(m, o, kind, 1, 1, -1, width, kind == kBox ? style : 0,
               kind == kFilledBox ? 1 + (o / 11) % 3 : 0);
        break;
      case kString: {
        const std::u16string& text = texts[(o / 11) % 4];
        m.NodeX(o, 0) = x, m.NodeY(o, 0) = y;
        int i = 1;
        for (char16_t c : text) {
          m.NodeX(o, i) = static_cast<float>(c & 0xFF);
          m.NodeY(o, i) = static_cast<float>(c >> 8);
          ++i;
        }
        Header(m, o, kind, static_cast<int>(text.size()), 0, -1, (o / 11) % 2 ? 12 : 10,
               (o / 11) % 4, 0);
        break;
      }
      case kArrowHead:
        // On the end of the latest zigzag.
        Header(m, o, kind, 2, -1, -2, m.Head(lastLine, Width), lastLine,
               m.Head(lastLine, LastNode));
        PlaceArrowHead(m, s.Arrows(), lastLine, m.Head(lastLine, LastNode), o);
        break;
    }
  }
  m.ObjCount = static_cast<int16_t>(count);
}

}  // namespace vexo::large
