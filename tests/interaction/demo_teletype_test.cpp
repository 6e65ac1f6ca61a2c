// SPDX-License-Identifier: MIT
#include "interaction/demo_teletype.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "interaction/fake_teletype_screen.h"

namespace vexo {
namespace {

using test::FakeScreen;

struct DemoRun {
  std::map<int, std::u16string> texts;
  std::u16string empty;
  int characters = 0;
  int stopAfter = -1;  // characters typed before Esc
  std::u16string shown;

  DemoHooks Hooks() {
    DemoHooks h;
    h.text = [this](int code) -> const std::u16string& {
      auto it = texts.find(code);
      return it == texts.end() ? empty : it->second;
    };
    h.running = [this] { return stopAfter < 0 || characters < stopAfter; };
    h.afterCharacter = [this] { ++characters; };
    h.showText = [this](const std::u16string& t) { shown += t; };
    return h;
  }
};

TEST(DemoTeletype, AreaWrapsAndTurnsPagesByTheLanguageRules) {
  struct Case {
    const char* name;
    int language;
    float width, height;
    std::u16string text;
    std::u16string area;
  };
  const Case cases[] = {
      // English: a blank past 80 % of the width breaks the line.
      {"english wrap at a blank", kDemoEnglish, 10, 100, u"aaaa bbbb cccc dd",
       u"||AAAA BBBB |CCCC DD"},
      // Past 80 % but no blank: no wrap until the next blank.
      {"english long word", kDemoEnglish, 5, 100, u"abcdefg h", u"||ABCDEFG |H"},
      // Japanese: any character past 95 %.
      {"japanese any character", kDemoJapanese, 4, 100, u"あいうえおか", u"||あいうえ|おか"},
      // CR is not typed, LF is a line break; the line feed that takes the
      // print position past 90 % of a page of 5 lines also clears it.
      {"page full at a line feed", kDemoEnglish, 100, 5, u"a\r\nb\r\nc\r\nd", u"||A|B|C|#D"},
      // A full page turns at a wrap too, instead of breaking the line.
      {"page full at a wrap", kDemoEnglish, 5, 2, u"abcde fg", u"||ABCDE #FG"},
  };
  for (const Case& c : cases) {
    DemoRun run;
    run.texts[1] = c.text;
    FakeScreen area(c.width, c.height), column(100, 100);
    EXPECT_TRUE(TypeDemo(c.language, area, column, run.Hooks())) << c.name;
    EXPECT_EQ(area.transcript, c.area) << c.name;
    EXPECT_EQ(run.shown, c.text) << c.name;
  }
}

TEST(DemoTeletype, ColumnTypesTheGeneralTextInParallelAndStartsItAgain) {
  DemoRun run;
  run.texts[1] = u"abcdefg";
  run.texts[kDemoGeneralText] = u"x\r\nyz";
  FakeScreen area(100, 100), column(100, 100);
  ASSERT_TRUE(TypeDemo(kDemoEnglish, area, column, run.Hooks()));
  // One column character per area character, case unchanged, two line
  // breaks before every new round. Code 43 itself is typed on the area too.
  EXPECT_EQ(area.transcript, u"||ABCDEFG||X|YZ");
  EXPECT_EQ(column.transcript, u"x|yz||x|yz||x");
  EXPECT_EQ(run.characters, 12);
}

TEST(DemoTeletype, ColumnWrapsAtNinetyPercentInJapanese) {
  DemoRun run;
  run.texts[1] = u"あいうえおかきくけこ";
  FakeScreen area(100, 100), column(10, 100);
  run.texts[kDemoGeneralText] = u"一二三四五六七八九十壱";
  ASSERT_TRUE(TypeDemo(kDemoJapanese, area, column, run.Hooks()));
  // Past 9 of 10 units: after the tenth character.
  EXPECT_EQ(column.transcript.substr(0, 11), u"一二三四五六七八九十|");
}

TEST(DemoTeletype, EscStopsBeforeTheNextCharacter) {
  for (const int stopAfter : {0, 1, 5}) {
    DemoRun run;
    run.texts[1] = u"abcdefgh";
    run.texts[2] = u"ijkl";
    run.stopAfter = stopAfter;
    FakeScreen area(100, 100), column(100, 100);
    EXPECT_FALSE(TypeDemo(kDemoEnglish, area, column, run.Hooks()));
    EXPECT_EQ(area.transcript, u"||" + std::u16string(u"ABCDEFGH").substr(0, stopAfter))
        << stopAfter;
    EXPECT_EQ(run.characters, stopAfter);
  }
}

TEST(DemoTeletype, UpperCaseCoversFullWidthLetters) {
  EXPECT_EQ(DemoUpper(u'q'), u'Q');
  EXPECT_EQ(DemoUpper(u'ｑ'), u'Ｑ');
  EXPECT_EQ(DemoUpper(u'あ'), u'あ');
  EXPECT_EQ(DemoUpper(u'['), u'[');
}

}  // namespace
}  // namespace vexo
