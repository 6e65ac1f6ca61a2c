// SPDX-License-Identifier: MIT
#include "export/tex_markup.h"

#include <gtest/gtest.h>

#include <string>

#include "export_fixture.h"

namespace vexo {
namespace {

using testing::Drawing;

struct MarkupCase {
  std::u16string typed;
  bool xpt;
  int size;
  std::string tex;
  bool wide;
};

TEST(TexMarkup, Table) {
  const MarkupCase cases[] = {
      // The worked examples.
      {u"x^2@", true, 10, "x$^{\\mbox{\\viipt 2}}$", false},
      {u"50%", true, 10, "50\\%", false},
      {u"Esc\\^aped", true, 10, "Esc{\\tt\\symbol{'136}}aped", false},
      {u"a-b", true, 10, "a$-$b", false},
      // Size commands.
      {u"x^2@", true, 12, "x$^{\\mbox{\\viiipt 2}}$", false},
      {u"x_2@y", false, 10, "x$_{\\mbox{\\scriptsize 2}}$y", false},
      {u"x_2@y", false, 12, "x$_{\\mbox{\\scriptsize 2}}$y", false},
      // Unclosed scripts are closed at the end.
      {u"x^2", true, 10, "x$^{\\mbox{\\viipt 2}}$", false},
      {u"H_2O", false, 10, "H$_{\\mbox{\\scriptsize 2O}}$", false},
      // Redundant markup writes nothing.
      {u"@a", true, 10, "a", false},
      {u"^^2@@", true, 10, "$^{\\mbox{\\viipt 2}}$", false},
      {u"__2", true, 10, "$_{\\mbox{\\viipt 2}}$", false},
      // A direct switch closes the open group before opening the other.
      {u"a^2_3@b", true, 10, "a$^{\\mbox{\\viipt 2}}$$_{\\mbox{\\viipt 3}}$b", false},
      {u"_1^2", true, 10, "$_{\\mbox{\\viipt 1}}$$^{\\mbox{\\viipt 2}}$", false},
      // Escapes.
      {u"\\\\", true, 10, "{\\tt\\symbol{'134}}", false},
      {u"a\\", true, 10, "a", false},
      {u"\\_\\@\\^", true, 10, "\\_@{\\tt\\symbol{'136}}", false},
      {u"\\a\\%", true, 10, "a\\%", false},
      {u"\\@x^\\@@", true, 10, "@x$^{\\mbox{\\viipt @}}$", false},
      // Special characters.
      {u"#$%&{}", true, 10, "\\#\\$\\%\\&\\{\\}", false},
      {u"<>-|", true, 10, "$<$$>$$-$$|$", false},
      {u"~", true, 10, "{\\tt\\symbol{'176}}", false},
      {u"a\tb\u00e9c\u007f\u0085", true, 10, "a b\\'{e}c  ", false},
      // Wide characters pass unchanged and leave an escape standing.
      {u"\u3042", true, 10, "\xe3\x81\x82", true},
      {u"\\\u3042^", true, 10, "\xe3\x81\x82{\\tt\\symbol{'136}}", true},
      {u"^\u3042@", true, 10, "$^{\\mbox{\\viipt \xe3\x81\x82}}$", true},
      // Surrogates: a pair is one character, a lone one "?".
      {u"\U0001F600", true, 10, "\xf0\x9f\x98\x80", true},
      {std::u16string(1, char16_t(0xD83D)) + u"a", true, 10, "?a", true},
      {u"a" + std::u16string(1, char16_t(0xDE00)), true, 10, "a?", true},
      {std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}, true, 10,
       "?\xf0\x9f\x98\x80", true},
      {std::u16string{char16_t(0xD83D), char16_t(0xDE00), char16_t(0xDE00)}, true, 10,
       "\xf0\x9f\x98\x80?", true},
  };
  for (const auto& c : cases) {
    Drawing d;
    d.settings.Xpt = c.xpt;
    d.settings.SyncDerived();
    const int o = d.String(0, 0, c.typed, c.size);
    TextEncoder encoder("UTF-8");
    const ExportContext ctx{d.store, d.settings, encoder};
    const TexString s = ConvertTexString(ctx, o);
    EXPECT_EQ(s.text, c.tex) << "case " << (&c - cases);
    EXPECT_EQ(s.wide, c.wide) << "case " << (&c - cases);
  }
}

// Characters beyond ASCII are written as LaTeX's commands for them, so they
// print in every engine whatever the file's character set; Japanese text
// alone asks for the Japanese font, and only a character the screen sets as
// wide (beyond code 255) is placed as wide text.
TEST(TexMarkup, CharactersBeyondAscii) {
  const struct {
    std::u16string typed;
    std::string tex;
    bool wide, japanese;
  } cases[] = {
      {u"caf\u00e9 90\u00b0 \u00b11 \u00b5s", "caf\\'{e} 90\\textdegree{} \\textpm{}1 \\textmu{}s",
       false, false},
      {u"\u00df\u00c5\u00e6\u00f8\u00d7\u00a0\u00ef",
       "\\ss{}\\AA{}\\ae{}\\o{}\\texttimes{}~\\\"{\\i}", false, false},
      // Greek as math letters; the capitals that look Latin upright.
      {u"\u03b1 \u03b2 \u0394\u0391\u03bf\u03c2",
       "$\\alpha$ $\\beta$ $\\Delta$$\\mathrm{A}$$o$$\\varsigma$", true, false},
      {u"\u0151\u017e\u0142\u0153", "\\H{o}\\v{z}\\l{}\\oe{}", true, false},
      // No command: the character itself, in the Latin font.
      {u"\u0416\U0001F600", "\xd0\x96\xf0\x9f\x98\x80", true, false},
      // Japanese text, also beyond the basic plane.
      {u"\u03b1\u3042", "$\\alpha$\xe3\x81\x82", true, true},
      {u"\U00020B9F", "\xf0\xa0\xae\x9f", true, true},
      // In a script the command stands inside the script's box.
      {u"\u0394t^\u00b0@", "$\\Delta$t$^{\\mbox{\\viipt \\textdegree{}}}$", true, false},
  };
  for (const auto& c : cases) {
    Drawing d;
    const int o = d.String(0, 0, c.typed, 10);
    TextEncoder encoder("UTF-8");
    const ExportContext ctx{d.store, d.settings, encoder};
    const TexString s = ConvertTexString(ctx, o);
    EXPECT_EQ(s.text, c.tex) << "case " << (&c - cases);
    EXPECT_EQ(s.wide, c.wide) << "case " << (&c - cases);
    EXPECT_EQ(s.japanese, c.japanese) << "case " << (&c - cases);
  }
}

TEST(TexMarkup, StateIsTheCallers) {
  Drawing d;
  const int o = d.String(0, 0, u"\\^x");
  TextEncoder encoder("UTF-8");
  const ExportContext ctx{d.store, d.settings, encoder};
  std::string text;
  bool wide = false;
  bool japanese = false;
  int escape = 0;
  int script = 0;
  TexMarkup(ctx, o, 1, text, wide, japanese, escape, script);
  EXPECT_EQ(escape, 1);
  EXPECT_EQ(text, "");
  TexMarkup(ctx, o, 2, text, wide, japanese, escape, script);
  EXPECT_EQ(escape, 0);
  EXPECT_EQ(script, 0);
  // Character 2 again, unescaped this time: it opens a superscript.
  TexMarkup(ctx, o, 2, text, wide, japanese, escape, script);
  EXPECT_EQ(script, 1);
  EXPECT_EQ(text, "{\\tt\\symbol{'136}}$^{\\mbox{\\viipt ");
}

}  // namespace
}  // namespace vexo
