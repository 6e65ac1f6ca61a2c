// SPDX-License-Identifier: MIT
#include "export/text_encoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace vexo {
namespace {

TEST(TextEncoder, CharacterSets) {
  struct Case {
    const char* codeset;
    char32_t cp;
    std::string bytes;
  } cases[] = {
      {"UTF-8", 0x3042, "\xe3\x81\x82"}, {"UTF-8", 0x1F600, "\xf0\x9f\x98\x80"},
      {"UTF-8", 0x00E9, "\xc3\xa9"},     {"SHIFT_JIS", 0x3042, "\x82\xa0"},
      {"SHIFT_JIS", 0x6F22, "\x8a\xbf"}, {"SHIFT_JIS", 0xFF21, "\x82\x60"},
      {"SHIFT_JIS", 0x1F600, "?"},       {"SHIFT_JIS", 0x0100, "?"},
      {"ISO-8859-1", 0x00E9, "\xe9"},    {"ISO-8859-1", 0x3042, "?"},
      {"ISO-8859-1", 0x0100, "?"},       {"UTF-8", 0xD800, "?"},
      {"EUC-JP", 0x3042, "\xa4\xa2"},
  };
  for (const auto& c : cases) {
    TextEncoder enc(c.codeset);
    ASSERT_TRUE(enc.Usable()) << c.codeset;
    std::string out = "<";
    enc.Append(out, c.cp);
    out += ">";
    EXPECT_EQ(out, "<" + c.bytes + ">") << c.codeset << " U+" << std::hex << int(c.cp);
  }
}

TEST(TextEncoder, FailureDoesNotSpoilTheNextCharacter) {
  TextEncoder enc("SHIFT_JIS");
  std::string out;
  enc.Append(out, 0x0100);
  enc.Append(out, 0x3042);
  enc.Append(out, 0x1F600);
  enc.Append(out, 0x3044);
  EXPECT_EQ(out, "?\x82\xa0?\x82\xa2");
}

TEST(TextEncoder, StatefulSetsStandAlonePerCharacter) {
  TextEncoder enc("ISO-2022-JP");
  ASSERT_TRUE(enc.Usable());
  std::string out;
  enc.Append(out, 0x3042);
  EXPECT_EQ(out, "\x1b$B$\"\x1b(B");
}

TEST(TextEncoder, UnknownSetWritesQuestionMarks) {
  TextEncoder enc("NO-SUCH-CHARACTER-SET");
  EXPECT_FALSE(enc.Usable());
  std::string out;
  enc.Append(out, 0x3042);
  EXPECT_EQ(out, "?");
}

// The TeX exports keep a set only where no character of it can carry one of
// TeX's markup bytes; the sets that do, and those iconv does not know, give
// way to UTF-8.
TEST(TexCodeset, KeepsOnlySetsWhoseCharactersAreInertToTex) {
  const struct {
    const char* locale;
    const char* tex;
  } cases[] = {
      {"UTF-8", "UTF-8"},           {"utf8", "UTF-8"},        {"EUC-JP", "EUC-JP"},
      {"ISO-8859-1", "ISO-8859-1"}, {"KOI8-R", "KOI8-R"},     {"EUC-KR", "EUC-KR"},
      {"SHIFT_JIS", "UTF-8"},       {"BIG5", "UTF-8"},        {"GBK", "UTF-8"},
      {"GB18030", "UTF-8"},         {"BIG5-HKSCS", "UTF-8"},  {"UTF-7", "UTF-8"},
      {"ISO-2022-JP", "UTF-8"},     {"NO-SUCH-SET", "UTF-8"},
  };
  for (const auto& c : cases) EXPECT_EQ(TexCodeset(c.locale), c.tex) << c.locale;
}

class LocaleEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* n : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* v = std::getenv(n);
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(n);
    }
  }
  void TearDown() override {
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (int i = 0; i < 3; ++i) {
      if (saved_[i]) {
        setenv(names[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(names[i]);
      }
    }
  }
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnv, CAndPosixCountAsUtf8) {
  EXPECT_EQ(LocaleCodeset(), "UTF-8");
  setenv("LANG", "C", 1);
  EXPECT_EQ(LocaleCodeset(), "UTF-8");
  setenv("LC_CTYPE", "POSIX", 1);
  EXPECT_EQ(LocaleCodeset(), "UTF-8");
  setenv("LC_ALL", "no_SUCH.locale", 1);
  EXPECT_EQ(LocaleCodeset(), "UTF-8");
}

TEST_F(LocaleEnv, NamedLocaleGivesItsSet) {
  setenv("LANG", "C", 1);
  setenv("LC_CTYPE", "C.UTF-8", 1);
  EXPECT_EQ(LocaleCodeset(), "UTF-8");
  // LC_ALL wins over LC_CTYPE.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(LocaleCodeset(), "UTF-8");
}

}  // namespace
}  // namespace vexo
