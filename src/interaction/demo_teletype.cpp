// SPDX-License-Identifier: MIT
#include "interaction/demo_teletype.h"

namespace vexo {

namespace {

constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';
constexpr float kPageFull = 0.9f;

// A screen with its page-full mark.
struct Page {
  TeletypeScreen& screen;
  bool full = false;

  void Type(char16_t c) {
    if (c == kCr) return;
    if (c == kLf) {
      screen.LineBreak();
    } else {
      screen.Put(c);
    }
  }
  void MarkWhenFull() {
    if (screen.PrintY() > kPageFull * screen.PageHeight()) full = true;
  }
  // A new line, or a new page when this one is full.
  void NextLine() {
    if (full) {
      screen.ClearScreen();
      full = false;
    } else {
      screen.LineBreak();
    }
  }
  void NewPageAtLineFeed(char16_t c) {
    if (c == kLf && full) {
      screen.ClearScreen();
      full = false;
    }
  }
};

}  // namespace

char16_t DemoUpper(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
  if (c >= u'ａ' && c <= u'ｚ') return static_cast<char16_t>(c - u'ａ' + u'Ａ');
  return c;
}

bool DemoWraps(int language, const TeletypeScreen& screen, char16_t c, float englishShare,
               float japaneseShare) {
  if (language == kDemoEnglish) {
    return screen.PrintX() > englishShare * screen.PageWidth() && c == u' ';
  }
  return screen.PrintX() > japaneseShare * screen.PageWidth();
}

bool TypeDemo(int language, TeletypeScreen& area, TeletypeScreen& column, const DemoHooks& hooks) {
  static const std::u16string kNone;
  const auto text = [&](int code) -> const std::u16string& {
    return hooks.text ? hooks.text(code) : kNone;
  };
  const std::u16string general = text(kDemoGeneralText);
  Page areaPage{area};
  Page columnPage{column};
  size_t generalPos = 0;  // characters of the general text typed in this round
  for (int code = kDemoFirstCode; code <= kDemoLastCode; ++code) {
    const std::u16string usage = text(code);
    if (usage.empty()) continue;
    area.LineBreak();
    area.LineBreak();
    if (hooks.showText) hooks.showText(usage);
    for (const char16_t c : usage) {
      if (hooks.running && !hooks.running()) return false;
      if (c != kCr) areaPage.Type(DemoUpper(c));
      areaPage.MarkWhenFull();
      areaPage.NewPageAtLineFeed(c);
      if (DemoWraps(language, area, c, 0.8f, 0.95f)) areaPage.NextLine();

      if (!general.empty()) {
        ++generalPos;
        if (generalPos > general.size()) {
          generalPos = 1;
          column.LineBreak();
          column.LineBreak();
        }
        const char16_t g = general[generalPos - 1];
        columnPage.Type(g);
        columnPage.MarkWhenFull();
        columnPage.NewPageAtLineFeed(g);
        if (DemoWraps(language, column, g, 0.8f, 0.9f)) columnPage.NextLine();
      }
      if (hooks.afterCharacter) hooks.afterCharacter();
    }
  }
  return true;
}

}  // namespace vexo
