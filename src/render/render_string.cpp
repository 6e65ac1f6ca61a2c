// SPDX-License-Identifier: MIT
#include <cmath>
#include <string>

#include "render/render.h"
#include "settings/settings.h"

namespace vexo {

namespace {

int ByteOf(float v) {
  if (!(v >= 0 && v <= 255)) return 0;
  return static_cast<int>(v);
}

int Int(float v) { return static_cast<int>(std::floor(v)); }

}  // namespace

char16_t StringCharAt(const Store& store, int obj, int n) {
  return static_cast<char16_t>(ByteOf(store.NodeX(obj, n)) | (ByteOf(store.NodeY(obj, n)) << 8));
}

void RenderString(Store& store, const Settings& s, Surface& surface, int obj, float x, float y,
                  StringRender what) {
  if (!store.InRange(obj)) return;
  const Tables& t = s.tables;
  const int size = store.Head(obj, Width);
  const int style = store.Head(obj, Style);
  // Tables have four style rows and two families; a bad header reads row 0.
  const int row = style >= 0 && style <= 3 ? style : 0;
  const int fam = s.PitchFamily == 1 ? 1 : 0;
  const int n = store.LastInRow(obj);
  const bool text = what == StringRender::Text;
  const float fsize = static_cast<float>(size);

  if (text) {
    const bool bold = style == 1 || style == 3;
    const bool italic = style == 2 || style == 3;
    bool anyWide = false;
    for (int i = 1; i <= n && !anyWide; ++i) anyWide = StringCharAt(store, obj, i) > 0xFF;
    if (s.JapaneseFontsOK && anyWide) {
      surface.SetFont(bold ? "ＭＳ ゴシック" : "ＭＳ 明朝", fsize - 1, bold, italic);
    } else {
      surface.SetFont("MS Sans Serif", fsize - 2, bold, italic);
    }
  }

  float advance = 0;
  bool escape = false;
  int script = 0;
  int raise = 0;
  int drop = 0;
  bool hasWide = false;
  for (int i = 1; i <= n; ++i) {
    char16_t c = StringCharAt(store, obj, i);
    const char16_t typed = c;
    float w;
    // A character beyond the basic plane is stored as its two code units;
    // drawn apart they would be two broken halves.
    const bool pair = c >= 0xD800 && c <= 0xDBFF && i < n &&
                      StringCharAt(store, obj, i + 1) >= 0xDC00 &&
                      StringCharAt(store, obj, i + 1) <= 0xDFFF;
    if (pair) {
      hasWide = true;
      w = fsize * t.WideCharWidth[fam] / 250 * 0.3515f;
      if (text) {
        surface.SetPrintPosition(x + static_cast<float>(Int(advance)),
                                 y - static_cast<float>(Int(t.ScriptShift[fam][script] * fsize)));
        surface.Print(std::u16string{c, StringCharAt(store, obj, i + 1)});
      }
      advance = advance + w;
      ++i;
      continue;
    }
    if (c > 0xFF) {
      hasWide = true;
      w = fsize * t.WideCharWidth[fam] / 250 * 0.3515f;
    } else {
      if (!escape && c == u'\\') {
        escape = true;
        continue;
      }
      if (!escape && c == u'^') {
        script = 1;
        if (text) raise = Int(t.ScriptShift[fam][1] * fsize + 0.9f);
        continue;
      }
      if (!escape && c == u'_') {
        script = 2;
        if (text) drop = -Int(t.ScriptShift[fam][2] * fsize + 0.9f);
        continue;
      }
      if (!escape && c == u'@') {
        script = 0;
        continue;
      }
      escape = false;
      if (c < 32 || c > 126) c = u' ';
      const float scale = script != 0 ? 0.7f : 1.0f;
      w = static_cast<float>(Int(scale * fsize)) * t.CharWidth[fam][row][c - 32] / 250 * 0.3515f;
    }
    if (text) {
      surface.SetPrintPosition(x + static_cast<float>(Int(advance)),
                               y - static_cast<float>(Int(t.ScriptShift[fam][script] * fsize)));
      surface.Print(
          std::u16string(1, typed >= 0xA0 && typed <= 0xFF && surface.PrintsLatin1() ? typed : c));
    }
    advance = advance + w;
  }

  const float h = hasWide ? t.WideHeight[fam] : t.CapHeight[fam][row];
  const float boxH = static_cast<float>(Int(h * fsize * 0.3515f / 0.25f));
  const float boxW = static_cast<float>(Int(advance));
  if (text) {
    store.ExtendBounds(x + store.ScrollX, y + store.ScrollY - static_cast<float>(raise));
    store.ExtendBounds(x + store.ScrollX + boxW,
                       y + store.ScrollY + boxH + static_cast<float>(drop));
  } else {
    surface.Box(x, y, x + boxW, y + boxH);
  }
}

}  // namespace vexo
