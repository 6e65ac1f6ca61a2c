// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/recording_surface.h"
#include "common/store_builder.h"
#include "render/measure.h"
#include "render/render.h"
#include "settings/settings.h"

namespace vexo {
namespace {

using Op = RecordingSurface::Op;

class StringTest : public ::testing::Test {
 protected:
  Store store{255, 31};
  Settings s;
  RecordingSurface surface;

  int Make(const std::u16string& text, int size = 10, int style = 0) {
    return testing::AddString(store, {100, 200}, text, size, style);
  }
  // Draws in text mode at the anchor and returns what was printed, in order.
  std::u16string Printed(int o) {
    surface.calls.clear();
    RenderString(store, s, surface, o, 100, 200, StringRender::Text);
    std::u16string out;
    for (const auto& c : surface.Only(Op::Print)) out += c.text;
    return out;
  }
  // Width of the outline box.
  float OutlineWidth(int o) {
    surface.calls.clear();
    RenderString(store, s, surface, o, 100, 200, StringRender::Outline);
    const auto boxes = surface.Only(Op::Box);
    EXPECT_EQ(boxes.size(), 1u);
    return boxes.empty() ? -1 : boxes[0].c - boxes[0].a;
  }
  // Widens the store's extents over object o, as a save measures it.
  void Measure(int o) { ExtendBounds(store, ObjectExtents(store, s, o)); }
};

TEST_F(StringTest, WorkedExampleSuperscript) {
  testing::ResetBounds(store);
  store.ScrollX = 200;
  store.ScrollY = 400;
  // Anchored at page point (300, 600), so shown at (100, 200).
  const int o = Make(u"a^2@b");
  store.NodeX(o, 0) = 300;
  store.NodeY(o, 0) = 600;
  RenderString(store, s, surface, o, 100, 200, StringRender::Text);
  Measure(o);
  const auto prints = surface.Only(Op::Print);
  ASSERT_EQ(prints.size(), 3u);
  EXPECT_EQ(prints[0].text, u"a");
  EXPECT_EQ(prints[0].printX, 100);
  EXPECT_EQ(prints[0].printY, 200);
  EXPECT_EQ(prints[1].text, u"2");
  EXPECT_EQ(prints[1].printX, 107);  // Int(7.03)
  EXPECT_EQ(prints[1].printY, 195);  // raised by Int(0.5 * 10)
  EXPECT_EQ(prints[2].printX, 111);  // Int(11.951)
  EXPECT_EQ(prints[2].printY, 200);
  EXPECT_EQ(store.BoxMinX, 300);
  EXPECT_EQ(store.BoxMinY, 595);
  EXPECT_EQ(store.BoxMaxX, 319);
  EXPECT_EQ(store.BoxMaxY, 609);
  // The outline is the plain box: no raise.
  surface.calls.clear();
  RenderString(store, s, surface, o, 100, 200, StringRender::Outline);
  const auto boxes = surface.Only(Op::Box);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::vector<float>({boxes[0].a, boxes[0].b, boxes[0].c, boxes[0].d}),
            std::vector<float>({100, 200, 119, 209}));
  EXPECT_TRUE(surface.Only(Op::Print).empty());
}

TEST_F(StringTest, MarkupAndEscapes) {
  struct Case {
    std::u16string typed, shown;
  } cases[] = {
      {u"a\\\\b", u"a\\b"},        // doubled backslash: one shown
      {u"\\^x", u"^x"},            // escaped caret
      {u"\\ab", u"ab"},            // backslash before a letter: only the letter
      {u"ab\\", u"ab"},            // lone backslash at the end
      {u"x^2_3@y", u"x23y"},       // script switches draw nothing
      {u"\\@\\_", u"@_"},          //
      {u"a\tb", u"a b"},           // control character as a blank
      {u"\u00e9", u" "},           // narrow code above 126 as a blank
      {u"\\\u3042^", u"\u3042^"},  // a wide character does not end the escape
  };
  for (const Case& c : cases) {
    store.ObjCount = 0;
    EXPECT_EQ(Printed(Make(c.typed)), c.shown);
  }
}

TEST_F(StringTest, AdvanceWidthsPerFamilyAndScript) {
  // Box widths are Int of the summed advance; table widths are 1/1000 em at
  // size / 250 * 0.3515 units per 1/1000 em... checked against hand values.
  struct Case {
    int family;
    std::u16string text;
    int size;
    float width;
  } cases[] = {
      {0, u"a", 10, 7},              // 7.03
      {0, u"\t", 10, 4},             // blank 333: 4.68
      {1, u"\t", 10, 3},             // blank 256: 3.6
      {0, u"WW", 12, 34},            // 2 * 12 * 1028 / 250 * 0.3515 = 34.68
      {0, u"^WW", 12, 23},           // Int(8.4) = 8: 2 * 8 * 1028 / 250 * .3515 = 23.12
      {0, u"\u3042", 10, 12},        // 915: 12.86
      {1, u"\u3042\u3042", 12, 34},  // 1010: 2 * 17.04
      {0, u"^\u3042", 10, 12},       // wide characters keep the full width in scripts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "family " << c.family << " size " << c.size);
    s.PitchFamily = c.family;
    store.ObjCount = 0;
    EXPECT_EQ(OutlineWidth(Make(c.text, c.size)), c.width);
  }
}

TEST_F(StringTest, BoxHeightsAndScriptExtents) {
  struct Case {
    std::u16string text;
    int size, style;
    float up, down;  // extents beyond the anchor line: y - raise and y + H + drop
  } cases[] = {
      {u"ab", 10, 0, 0, 9},          // 0.68333 * 10 * 0.3515 / 0.25 = 9.6
      {u"ab", 12, 1, 0, 11},         // 0.68611: 11.58
      {u"\u3042", 10, 2, 0, 10},     // wide height whatever the style: 10.8
      {u"x^2_3@", 10, 0, 5, 9 + 2},  // raise 5, drop -Int(-2 + 0.9) = 2
      {u"x_3", 12, 0, 0, 11 + 2},    // drop -Int(-2.4 + 0.9) = 2
      {u"x^2", 12, 0, 6, 11},        // raise Int(6 + 0.9) = 6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "size " << c.size << " style " << c.style);
    store.ObjCount = 0;
    testing::ResetBounds(store);
    const int o = Make(c.text, c.size, c.style);
    Measure(o);
    EXPECT_EQ(store.BoxMinY, 200 - c.up);
    EXPECT_EQ(store.BoxMaxY, 200 + c.down);
  }
}

TEST_F(StringTest, ScriptsPrintedAtShiftedHeights) {
  const int o = Make(u"x^2_3@y");
  surface.calls.clear();
  RenderString(store, s, surface, o, 100, 200, StringRender::Text);
  const auto p = surface.Only(Op::Print);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[1].printY, 195);  // superscript: y - Int(5)
  EXPECT_EQ(p[2].printY, 202);  // subscript: y - Int(-2)
  EXPECT_EQ(p[3].printY, 200);
}

TEST_F(StringTest, FontChoice) {
  struct Case {
    std::u16string text;
    int size, style;
    bool japaneseOk;
    std::string name;
    float points;
    bool bold, italic;
  } cases[] = {
      {u"ab", 10, 0, true, "MS Sans Serif", 8, false, false},
      {u"ab", 12, 3, true, "MS Sans Serif", 10, true, true},
      {u"ab", 10, 2, true, "MS Sans Serif", 8, false, true},
      {u"a\u3042", 10, 0, true, "ＭＳ 明朝", 9, false, false},
      {u"a\u3042", 12, 1, true, "ＭＳ ゴシック", 11, true, false},
      {u"a\u3042", 12, 1, false, "MS Sans Serif", 10, true, false},
  };
  for (const Case& c : cases) {
    store.ObjCount = 0;
    s.JapaneseFontsOK = c.japaneseOk;
    surface.fonts.clear();
    Printed(Make(c.text, c.size, c.style));
    ASSERT_EQ(surface.fonts.size(), 1u);
    EXPECT_EQ(surface.fonts[0].name, c.name);
    EXPECT_EQ(surface.fonts[0].points, c.points);
    EXPECT_EQ(surface.fonts[0].bold, c.bold);
    EXPECT_EQ(surface.fonts[0].italic, c.italic);
  }
  // The outline changes no font.
  surface.fonts.clear();
  OutlineWidth(Make(u"ab"));
  EXPECT_TRUE(surface.fonts.empty());
}

TEST_F(StringTest, OutlineFollowsCallersModeAndLeavesExtents) {
  const int o = Make(u"ab");
  testing::ResetBounds(store);
  surface.SetMode(DrawMode::Invert);
  DrawObject(store, s, surface, o, DrawPass::Trace);
  const auto boxes = surface.Only(Op::Box);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].mode, DrawMode::Invert);
  EXPECT_EQ(store.BoxMaxX, 0);
  // Final drawing prints; the extents are the measured text's.
  DrawObject(store, s, surface, o, DrawPass::Final);
  EXPECT_EQ(surface.Only(Op::Print).size(), 2u);
  EXPECT_EQ(store.BoxMaxX, 0);
  Measure(o);
  EXPECT_EQ(store.BoxMinX, 100);
}

}  // namespace
}  // namespace vexo
