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
      {u"a\tb\u00e9c\u007f", true, 10, "a b c ", false},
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

TEST(TexMarkup, StateIsTheCallers) {
  Drawing d;
  const int o = d.String(0, 0, u"\\^x");
  TextEncoder encoder("UTF-8");
  const ExportContext ctx{d.store, d.settings, encoder};
  std::string text;
  bool wide = false;
  int escape = 0;
  int script = 0;
  TexMarkup(ctx, o, 1, text, wide, escape, script);
  EXPECT_EQ(escape, 1);
  EXPECT_EQ(text, "");
  TexMarkup(ctx, o, 2, text, wide, escape, script);
  EXPECT_EQ(escape, 0);
  EXPECT_EQ(script, 0);
  // Character 2 again, unescaped this time: it opens a superscript.
  TexMarkup(ctx, o, 2, text, wide, escape, script);
  EXPECT_EQ(script, 1);
  EXPECT_EQ(text, "{\\tt\\symbol{'136}}$^{\\mbox{\\viipt ");
}

}  // namespace
}  // namespace vexo
