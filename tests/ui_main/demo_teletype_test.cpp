// SPDX-License-Identifier: MIT
// The demonstration types every usage text of both languages.
#include "interaction/demo_teletype.h"

#include <gtest/gtest.h>

#include <string>

#include "interaction/fake_teletype_screen.h"
#include "ui/main/usage_text.h"

namespace vexo {
namespace {

using test::FakeScreen;

TEST(DemoTeletype, TheRealTextsAreAllTypedInBothLanguages) {
  for (const int language : {kDemoEnglish, kDemoJapanese}) {
    FakeScreen area(400, 300), column(100, 400);
    DemoHooks hooks;
    hooks.text = [language](int code) -> const std::u16string& {
      return UsageText(static_cast<Command>(code), language == kDemoJapanese);
    };
    size_t typed = 0;
    hooks.afterCharacter = [&typed] { ++typed; };
    ASSERT_TRUE(TypeDemo(language, area, column, hooks));
    size_t expected = 0;
    for (int code = kDemoFirstCode; code <= kDemoLastCode; ++code) {
      expected += UsageText(static_cast<Command>(code), language == kDemoJapanese).size();
    }
    EXPECT_EQ(typed, expected) << language;
    EXPECT_EQ(area.transcript.find(u'\r'), std::u16string::npos);
    EXPECT_EQ(area.transcript.find(u'q'), std::u16string::npos) << "upper-cased";
  }
}

}  // namespace
}  // namespace vexo
