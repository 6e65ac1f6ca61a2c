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

namespace {

// Walks the characters of string object obj as they are laid out and returns
// the box they fill. print(at, shift, shown, typed, low) for each character:
// at whole units right of the anchor and shift up; shown as the screen shows
// it, typed as stored, low the second half of a character beyond the basic
// plane (else 0).
template <typename Print>
StringBox LayOutString(const Store& store, const Settings& s, int obj, Print print) {
  const Tables& t = s.tables;
  const int size = store.Head(obj, Width);
  const int style = store.Head(obj, Style);
  // Tables have four style rows and two families; a bad header reads row 0.
  const int row = style >= 0 && style <= 3 ? style : 0;
  const int fam = s.PitchFamily == 1 ? 1 : 0;
  const int n = store.LastInRow(obj);
  const float fsize = static_cast<float>(size);

  StringBox box;
  float advance = 0;
  bool escape = false;
  int script = 0;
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
      print(static_cast<float>(Int(advance)),
            static_cast<float>(Int(t.ScriptShift[fam][script] * fsize)), c, c,
            StringCharAt(store, obj, i + 1));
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
        box.raise = Int(t.ScriptShift[fam][1] * fsize + 0.9f);
        continue;
      }
      if (!escape && c == u'_') {
        script = 2;
        box.drop = -Int(t.ScriptShift[fam][2] * fsize + 0.9f);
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
    print(static_cast<float>(Int(advance)),
          static_cast<float>(Int(t.ScriptShift[fam][script] * fsize)), c, typed, u'\0');
    advance = advance + w;
  }

  const float h = hasWide ? t.WideHeight[fam] : t.CapHeight[fam][row];
  box.height = static_cast<float>(Int(h * fsize * 0.3515f / 0.25f));
  box.width = static_cast<float>(Int(advance));
  return box;
}

}  // namespace

StringBox MeasureString(const Store& store, const Settings& s, int obj) {
  if (!store.InRange(obj)) return {};
  return LayOutString(store, s, obj, [](float, float, char16_t, char16_t, char16_t) {});
}

void RenderString(const Store& store, const Settings& s, Surface& surface, int obj, float x,
                  float y, StringRender what) {
  if (!store.InRange(obj)) return;
  if (what == StringRender::Outline) {
    const StringBox box = MeasureString(store, s, obj);
    surface.Box(x, y, x + box.width, y + box.height);
    return;
  }
  const int size = store.Head(obj, Width);
  const int style = store.Head(obj, Style);
  const bool bold = style == 1 || style == 3;
  const bool italic = style == 2 || style == 3;
  const float fsize = static_cast<float>(size);
  bool anyWide = false;
  for (int i = 1; i <= store.LastInRow(obj) && !anyWide; ++i)
    anyWide = StringCharAt(store, obj, i) > 0xFF;
  if (s.JapaneseFontsOK && anyWide) {
    surface.SetFont(bold ? "ＭＳ ゴシック" : "ＭＳ 明朝", fsize - 1, bold, italic);
  } else {
    surface.SetFont("MS Sans Serif", fsize - 2, bold, italic);
  }
  const bool latin1 = surface.PrintsLatin1();
  LayOutString(store, s, obj,
               [&](float at, float shift, char16_t shown, char16_t typed, char16_t low) {
                 surface.SetPrintPosition(x + at, y - shift);
                 if (low != 0) {
                   surface.Print(std::u16string{shown, low});
                 } else {
                   surface.Print(
                       std::u16string(1, latin1 && typed >= 0xA0 && typed <= 0xFF ? typed : shown));
                 }
               });
}

}  // namespace vexo
