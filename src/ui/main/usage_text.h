// SPDX-License-Identifier: MIT
// The usage texts of the commands, English and Japanese, one per command of the
// command table; Query's is the general text. Lines are separated by CR LF;
// key lines start with five blanks.
#pragma once

#include <string>
#include <string_view>

#include "interaction/commands.h"

namespace vexo {

// The text of a command; an empty text for Command::None and for a number
// that names no command. The table is built on first use and never changes.
const std::u16string& UsageText(Command command, bool japanese);

// Whether the command has a text.
bool HasUsageText(Command command);

inline constexpr std::u16string_view kUsageFontEnglish = u"Arial";
inline constexpr std::u16string_view kUsageFontJapanese = u"ＭＳ Ｐゴシック";

// What ShowUsage puts into txtVexo: the text of the language chosen by the
// Japanese option, and the font to show it in.
struct UsageChoice {
  const std::u16string& text;
  std::u16string_view font;
};
UsageChoice ChooseUsage(Command code, bool japaneseOption);

}  // namespace vexo
