// SPDX-License-Identifier: MIT
// The typing of the text demonstration, apart from the widgets: every usage
// text typed on the drawing area while the command column types the general
// text, with the wrapping and page-full rules of both screens.
#pragma once

#include <functional>
#include <string>

#include "interaction/commands.h"

namespace vexo {

// A picture box printed on at a moving print position.
class TeletypeScreen {
 public:
  virtual ~TeletypeScreen() = default;
  // One character at the print position, which moves on.
  virtual void Put(char16_t c) = 0;
  // The print position goes to the start of the next line.
  virtual void LineBreak() = 0;
  // Blank screen, print position at the top left.
  virtual void ClearScreen() = 0;
  virtual float PrintX() const = 0;
  virtual float PrintY() const = 0;
  // The width lines wrap against and the height a page fills against.
  virtual float PageWidth() const = 0;
  virtual float PageHeight() const = 0;
};

// What the typing asks of the window between characters.
struct DemoHooks {
  // Whether the demonstration still runs (Esc clears it).
  std::function<bool()> running;
  // Shows the text about to be typed in the usage box (only while it is open).
  std::function<void(const std::u16string&)> showText;
  // After every character: pending events run, then the pauses.
  std::function<void()> afterCharacter;
  // The text of a usage code in the language; empty for codes without one.
  std::function<const std::u16string&(int code)> text;
};

// The usage codes typed, and the general text the column types.
inline constexpr int kDemoFirstCode = 1;
inline constexpr int kDemoLastCode = 45;
inline constexpr int kDemoGeneralText = static_cast<int>(Command::Query);

inline constexpr int kDemoEnglish = 0;
inline constexpr int kDemoJapanese = 1;

// The character as the drawing area types it: Latin letters upper-cased,
// also the full-width ones.
char16_t DemoUpper(char16_t c);

// The wrap rule of one screen: in English at a blank once the print position
// is past englishShare of the width, in Japanese at any character past
// japaneseShare.
bool DemoWraps(int language, const TeletypeScreen& screen, char16_t c, float englishShare,
               float japaneseShare);

// Types codes 1..45 of the language. Returns false when it was stopped.
bool TypeDemo(int language, TeletypeScreen& area, TeletypeScreen& column, const DemoHooks& hooks);

}  // namespace vexo
