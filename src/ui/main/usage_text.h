// The usage texts of the commands, English and Japanese, keyed by command code
// (1..10 draw, 20 View, 21..29 edit, 30 Width, 31 Style, 32 Kill, 33 Clear,
// 41 Who, 42 Option, 43 general text, 44 Load, 45 Save). Lines are separated
// by CR LF; key lines start with five blanks.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

inline constexpr int kUsageFirstCode = 1;
inline constexpr int kUsageLastCode = 45;
inline constexpr int kUsageGeneral = 43;

// The text of a code; an empty text for codes without one (11..19, 34..40 and
// anything outside 1..45). The table is built on first use and never changes.
const std::u16string& UsageText(int code, bool japanese);

// Whether the code has a text.
bool HasUsageText(int code);

inline constexpr std::u16string_view kUsageFontEnglish = u"Arial";
inline constexpr std::u16string_view kUsageFontJapanese = u"ＭＳ Ｐゴシック";

// What ShowUsage puts into txtVexo: the text of the language chosen by the
// Japanese option, and the font to show it in.
struct UsageChoice {
  const std::u16string& text;
  std::u16string_view font;
};
UsageChoice ChooseUsage(int code, bool japaneseOption);

}  // namespace vexo
