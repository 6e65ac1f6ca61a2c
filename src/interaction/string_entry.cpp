// SPDX-License-Identifier: MIT
#include "interaction/string_entry.h"

#include <algorithm>
#include <array>

#include "model/store.h"

namespace vexo {
namespace {

constexpr std::array<FontChoiceInfo, kFontChoices> kFonts = {{
    {"\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D", false, false, true, 0},  // ＭＳ 明朝
    {"\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", false, false,
     true, 1},  // ＭＳ ゴシック
    {"MS Sans Serif", false, false, false, 0},
    {"MS Sans Serif", true, false, false, 1},
    {"MS Sans Serif", false, true, false, 2},
    {"MS Sans Serif", true, true, false, 3},
}};

}  // namespace

const FontChoiceInfo& FontChoiceOf(int choice) {
  if (choice < 0 || choice >= kFontChoices) choice = 2;
  return kFonts[static_cast<std::size_t>(choice)];
}

int TextLimit(int fontChoice, int maxNode) {
  return FontChoiceOf(fontChoice).japanese ? 2 * maxNode : maxNode;
}

int FontOfSampleImage(int image, bool japaneseFontsOK) {
  static constexpr std::array<int, 8> kMap = {0, 1, 2, 3, 4, 5, 5, 0};
  if (image < 0 || image > 7) return -1;
  if (!japaneseFontsOK && (image == 0 || image == 1 || image == 7)) return -1;
  return kMap[static_cast<std::size_t>(image)];
}

int FontOfSelectorClick(float x, float y, float outerW, float outerH, float innerW, float innerH,
                        bool japaneseFontsOK) {
  const float cx = outerW / 2, cy = outerH / 2;
  const float a1 = innerW / 2, b1 = innerH / 2;
  const auto inside = [&](float a, float b) {
    if (!(a > 0) || !(b > 0)) return false;
    const float u = (x - cx) / a, v = (y - cy) / b;
    return u * u + v * v < 1;
  };
  if (japaneseFontsOK && inside(a1, b1)) return (y > cy && x >= cx) ? 1 : 0;
  if (inside(cx, cy)) {
    if (y < cy) return x < cx ? 2 : 3;
    return x < cx ? 4 : 5;
  }
  return -1;
}

int SizeOfSelectorClick(float x, float y, float w, float h) {
  if (!(x > w / 2)) return -1;
  return y < h / 2 ? 0 : 1;
}

int SizeOfImage(int image) { return image == 0 || image == 1 ? image : -1; }

CounterState CountRemaining(int maxNode, std::size_t codeUnits) {
  const long remaining = static_cast<long>(maxNode) - static_cast<long>(codeUnits);
  CounterState c;
  c.text = remaining <= 0 ? "NO" : std::to_string(remaining);
  c.warn = remaining < 0;
  return c;
}

std::u16string WriteStringObject(Store& store, int o, const std::u16string& text, int sizeChoice,
                                 int fontChoice, bool keepKindAndAnchor) {
  const std::size_t maxLen = store.MaxNode > 0 ? static_cast<std::size_t>(store.MaxNode) : 0;
  std::u16string kept = text.substr(0, std::min(text.size(), maxLen));
  // A pair cut in half would leave a lone surrogate behind.
  if (kept.size() < text.size() && !kept.empty() && kept.back() >= 0xD800 && kept.back() < 0xDC00) {
    kept.pop_back();
  }
  const int n = static_cast<int>(kept.size());
  const FontChoiceInfo& font = FontChoiceOf(fontChoice);
  if (keepKindAndAnchor) {
    store.Head(o, KindCode) =
        static_cast<int16_t>(store.Head(o, KindCode) - store.KindOf(o) + kString);
  } else {
    store.Head(o, KindCode) = kString;
  }
  store.Head(o, LastNode) = static_cast<int16_t>(n);
  store.Head(o, LastPickNode) = 0;
  store.Head(o, LastEditNode) = -1;
  store.Head(o, Width) = static_cast<int16_t>(10 + 2 * (sizeChoice == 1 ? 1 : 0));
  store.Head(o, Style) = font.style;
  store.Head(o, Fill) = 0;
  for (int i = 1; i <= n; ++i) {
    const char16_t u = kept[static_cast<std::size_t>(i - 1)];
    store.NodeX(o, i) = static_cast<float>(u & 0xFF);
    store.NodeY(o, i) = static_cast<float>((u >> 8) & 0xFF);
  }
  return kept;
}

StringPreset PresetFromObject(const Store& store, int o) {
  StringPreset p;
  const int n = std::clamp<int>(store.Head(o, LastNode), 0, std::max<int>(store.MaxNode, 0));
  bool wide = false;
  for (int i = 1; i <= n; ++i) {
    const int lo = static_cast<int>(store.NodeX(o, i)) & 0xFF;
    const int hi = static_cast<int>(store.NodeY(o, i)) & 0xFF;
    if (hi != 0) wide = true;
    p.text.push_back(static_cast<char16_t>(lo | (hi << 8)));
  }
  p.sizeChoice = store.Head(o, Width) == 10 ? 0 : 1;
  const int style = std::clamp<int>(store.Head(o, Style), 0, 3);
  p.fontChoice = wide ? style : style + 2;
  p.limit = wide ? 2 * store.MaxNode : store.MaxNode;
  return p;
}

}  // namespace vexo
