// SPDX-License-Identifier: MIT
// The string panel's rules without the panel: hit areas, counter and the
// string object written from UTF-16 text.
#include <gtest/gtest.h>

#include <string>

#include "interaction/string_entry.h"
#include "model/store.h"

namespace vexo::test {
namespace {

struct SelectorCase {
  float x, y;
  bool japanese;
  int choice;
};

TEST(StringEntryTest, FontSelectorHitAreas) {
  // Outer ellipse 120 x 80 about (60, 40); inner 60 x 40.
  const SelectorCase cases[] = {
      {50, 45, true, 0},   // inner, below and left
      {70, 45, true, 1},   // inner, below and right
      {70, 35, true, 0},   // inner, above: Mincho on both sides
      {60, 40, true, 0},   // the centre itself
      {50, 45, false, 4},  // no Japanese fonts: the outer quarter counts
      {20, 30, true, 2},   // outer, upper left
      {100, 30, true, 3},  // outer, upper right
      {20, 50, true, 4},   // outer, lower left
      {100, 50, true, 5},  // outer, lower right
      {60, 40, false, 5},  // on the centre lines: lower right quarter
      {2, 2, true, -1},    // the corner outside both
      {119, 79, true, -1},
  };
  for (const SelectorCase& c : cases) {
    EXPECT_EQ(FontOfSelectorClick(c.x, c.y, 120, 80, 60, 40, c.japanese), c.choice)
        << c.x << "," << c.y << (c.japanese ? " with" : " without") << " Japanese fonts";
  }
}

TEST(StringEntryTest, SampleImagesAndSizePicture) {
  const int withJp[8] = {0, 1, 2, 3, 4, 5, 5, 0};
  const int withoutJp[8] = {-1, -1, 2, 3, 4, 5, 5, -1};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(FontOfSampleImage(i, true), withJp[i]) << i;
    EXPECT_EQ(FontOfSampleImage(i, false), withoutJp[i]) << i;
  }
  EXPECT_EQ(SizeOfSelectorClick(20, 10, 70, 50), -1);  // left half: nothing
  EXPECT_EQ(SizeOfSelectorClick(50, 10, 70, 50), 0);
  EXPECT_EQ(SizeOfSelectorClick(50, 30, 70, 50), 1);
  EXPECT_EQ(SizeOfImage(0), 0);
  EXPECT_EQ(SizeOfImage(1), 1);
  EXPECT_EQ(SizeOfImage(2), -1);
  EXPECT_EQ(TextLimit(0, 31), 62);
  EXPECT_EQ(TextLimit(1, 31), 62);
  EXPECT_EQ(TextLimit(5, 31), 31);
}

TEST(StringEntryTest, CounterReadsNoMoreAndWarnsPastTheLimit) {
  const struct {
    std::size_t units;
    const char* text;
    bool warn;
  } cases[] = {{0, "31", false}, {30, "1", false}, {31, "NO", false}, {32, "NO", true}};
  for (const auto& c : cases) {
    const CounterState s = CountRemaining(31, c.units);
    EXPECT_EQ(s.text, c.text) << c.units;
    EXPECT_EQ(s.warn, c.warn) << c.units;
  }
}

TEST(StringEntryTest, TextIsStoredAsCodeUnitBytesAndCutToMaxNode) {
  Store store(4, 31);
  // "A" and U+3042 store (65, 0) and (0x42, 0x30).
  std::u16string text = u"A\u3042";
  EXPECT_EQ(WriteStringObject(store, 0, text, 1, 4), text);
  EXPECT_EQ(store.Head(0, KindCode), kString);
  EXPECT_EQ(store.Head(0, LastNode), 2);
  EXPECT_EQ(store.Head(0, LastPickNode), 0);
  EXPECT_EQ(store.Head(0, LastEditNode), -1);
  EXPECT_EQ(store.Head(0, Width), 12);
  EXPECT_EQ(store.Head(0, Style), 2);
  EXPECT_FLOAT_EQ(store.NodeX(0, 1), 65);
  EXPECT_FLOAT_EQ(store.NodeY(0, 1), 0);
  EXPECT_FLOAT_EQ(store.NodeX(0, 2), 0x42);
  EXPECT_FLOAT_EQ(store.NodeY(0, 2), 0x30);

  // 32 code units keep the first 31; a character outside the BMP takes two.
  std::u16string longText(30, u'x');
  longText += u"\U0001F600";
  ASSERT_EQ(longText.size(), 32u);
  const std::u16string kept = WriteStringObject(store, 1, longText, 0, 1);
  // The pair would be split: the lone high half is dropped too.
  EXPECT_EQ(kept, std::u16string(30, u'x'));
  EXPECT_EQ(store.Head(1, LastNode), 30);
  EXPECT_EQ(store.Head(1, Style), 1);
  std::u16string fits(29, u'x');
  fits += u"\U0001F600";
  EXPECT_EQ(WriteStringObject(store, 2, fits, 0, 2).size(), 31u);
  EXPECT_FLOAT_EQ(store.NodeY(2, 30), 0xD8);
  EXPECT_FLOAT_EQ(store.NodeY(2, 31), 0xDE);
}

TEST(StringEntryTest, EditPresetFollowsTheObject) {
  Store store(4, 31);
  WriteStringObject(store, 0, u"ab", 1, 5);  // Latin, bold italic, 12 pt
  StringPreset p = PresetFromObject(store, 0);
  EXPECT_EQ(p.text, u"ab");
  EXPECT_EQ(p.sizeChoice, 1);
  EXPECT_EQ(p.fontChoice, 5);
  EXPECT_EQ(p.limit, 31);
  WriteStringObject(store, 1, u"a\u3042", 0, 1);  // Japanese Gothic
  p = PresetFromObject(store, 1);
  EXPECT_EQ(p.text, u"a\u3042");
  EXPECT_EQ(p.sizeChoice, 0);
  EXPECT_EQ(p.fontChoice, 1);
  EXPECT_EQ(p.limit, 62);
  // A replacement keeps the anchor and the group.
  store.Head(1, KindCode) = 300 + kString;
  store.NodeX(1, 0) = 77;
  WriteStringObject(store, 1, u"zz", 0, 2, true);
  EXPECT_EQ(store.Head(1, KindCode), 300 + kString);
  EXPECT_FLOAT_EQ(store.NodeX(1, 0), 77);
  EXPECT_EQ(store.Head(1, LastNode), 2);
}

}  // namespace
}  // namespace vexo::test
