// SPDX-License-Identifier: MIT
#include "ui/main/usage_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexo {
namespace {

std::vector<std::u16string> Lines(const std::u16string& text) {
  std::vector<std::u16string> out;
  size_t start = 0;
  while (true) {
    size_t end = text.find(u"\r\n", start);
    out.push_back(
        text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
    if (end == std::u16string::npos) break;
    start = end + 2;
  }
  return out;
}

bool IsKeyLine(const std::u16string& line) { return line.rfind(u"     ", 0) == 0; }

std::string Utf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

TEST(UsageText, EveryCommandHasBothLanguagesAndNoOtherCodeHasAny) {
  for (int code = -2; code <= 50; ++code) {
    const Command c = static_cast<Command>(code);
    const bool expected = FindCommand(code) != nullptr;
    EXPECT_EQ(!UsageText(c, false).empty(), expected) << "English code " << code;
    EXPECT_EQ(!UsageText(c, true).empty(), expected) << "Japanese code " << code;
    EXPECT_EQ(HasUsageText(c), expected) << code;
  }
}

// Both languages hold the same lines in the same places: the same count and
// the key lines at the same positions, each with a title line ending in ":".
TEST(UsageText, LanguagesShareTheLineStructure) {
  for (const CommandEntry& e : kCommandTable) {
    const Command code = e.code;
    const auto en = Lines(UsageText(code, false));
    const auto ja = Lines(UsageText(code, true));
    ASSERT_EQ(en.size(), ja.size()) << e.name;
    for (size_t i = 0; i < en.size(); ++i) {
      EXPECT_EQ(IsKeyLine(en[i]), IsKeyLine(ja[i])) << e.name << " line " << i;
      EXPECT_EQ(en[i].find(u'\r'), std::u16string::npos) << e.name;
      EXPECT_EQ(en[i].find(u'\n'), std::u16string::npos) << e.name;
    }
    if (code != Command::Query) {
      EXPECT_EQ(en[0].back(), u':') << e.name;
      EXPECT_EQ(ja[0].back(), u':') << e.name;
      EXPECT_FALSE(IsKeyLine(en[0])) << e.name;
    }
  }
}

TEST(UsageText, SpotChecksAgainstTheCatalogue) {
  EXPECT_EQ(UsageText(Command::Zigzag, false),
            u"Line (ZigZag):\r\n"
            u"     First Node = First [Left]\r\n"
            u"     Following Nodes = Consecutive [Left]\r\n"
            u"     Last Node = [Right]\r\n"
            u"     Cancel Drawing = [Left Double Click]");
  EXPECT_EQ(UsageText(Command::Width, true),
            u"線の太さの設定:\r\n     線の太さを変更する = [Left]");
  EXPECT_EQ(
      UsageText(Command::View, false),
      u"View:\r\nTo see an entire page of A4 size. `BEAM-UP' button in the movable command box "
      u"refreshes the viewer.");

  struct Case {
    Command code;
    bool japanese;
    size_t line;
    std::u16string text;
  };
  const Case cases[] = {
      {Command::String, false, 4,
       u"Font and size are also selected in the input-window. Special control characters are `^', "
       u"`_' and `@' for super/sub-scripts. Strings between `^' or `_' and `@' are considered as "
       u"super- or sub-scripts. These characters and `\\' can be escaped by `\\'. <Examples> "
       u"Sub_script@, Super^script@, Esc\\^aped Chara\\\\cters"},
      {Command::Copy, true, 2, u"     　あるいは領域選択 = [Left Drag]"},
      {Command::Move, false, 5,
       u"Ojbects in one group will be moved together. When a region is moved, groupings are "
       u"ignored."},
      {Command::Edit, true, 21, u"円弧の矢印の位置が変化するかもしれません．呵呵"},
      {Command::Edit, false, 3, u""},
      {Command::Edit, true, 25, u"     対角点と網掛けの変更 = [Left] and [Right]"},
      {Command::Who, false, 0, u"Who made this Junk (Version):"},
      {Command::Option, true, 3, u"     ディクレクトやファイル名，ヘルプが日本語"},
      {Command::Save, false, 11, u"     Xbitmap file"},
      {Command::Save, true, 0, u"ファイルへの書き込み:"},
      {Command::Query, false, 0, u"[VEXO:] A simple illustration generator for Ngraph and LaTeX."},
      {Command::Query, false, 1, u""},
      {Command::Query, false, 7, u"     vertically or horizontally; with [SHIFT]"},
      {Command::Query, false, 8, u"     for 1mm pitch; with [CTRL]"},
      {Command::Query, false, 9, u"2/5/10mm pitch grid can be on/off to assist cursor location."},
      {Command::Query, true, 0, u"[VEXO:] Ngraph, LaTeX 用簡易描画プログラム．"},
      // The desktop keys, after the catalogue's lines.
      {Command::Save, false, 16,
       u"     Save into its File = [Ctrl+S], this Panel = [Ctrl+Shift+S], Export Again = [Ctrl+E]"},
      {Command::Load, true, 3,
       u"     ファイルを開く = [Ctrl+O]，ビューアへのドロップ，最近のファイル = [Ctrl+R]"},
      {Command::Copy, false, 6,
       u"     Floating Copy to the Clipboard = [Ctrl+C], Cut = [Ctrl+X]; Paste = [Ctrl+V]"},
  };
  for (const Case& c : cases) {
    const auto lines = Lines(UsageText(c.code, c.japanese));
    ASSERT_LT(c.line, lines.size()) << CodeOf(c.code);
    EXPECT_EQ(lines[c.line], c.text) << "code " << CodeOf(c.code) << (c.japanese ? " ja" : " en")
                                     << " line " << c.line << ": " << Utf8(lines[c.line]);
  }
  EXPECT_EQ(Lines(UsageText(Command::Save, false)).size(), 17u);
  EXPECT_EQ(Lines(UsageText(Command::Edit, false)).size(), 28u);
}

TEST(UsageText, ShowUsageChoosesLanguageAndFontByTheJapaneseOption) {
  for (Command code : {Command::Zigzag, Command::Copy, Command::Query}) {
    const UsageChoice en = ChooseUsage(code, false);
    EXPECT_EQ(&en.text, &UsageText(code, false));
    EXPECT_EQ(en.font, u"Arial");
    const UsageChoice ja = ChooseUsage(code, true);
    EXPECT_EQ(&ja.text, &UsageText(code, true));
    EXPECT_EQ(ja.font, u"ＭＳ Ｐゴシック");
  }
  EXPECT_TRUE(ChooseUsage(static_cast<Command>(15), true).text.empty());
}

}  // namespace
}  // namespace vexo
