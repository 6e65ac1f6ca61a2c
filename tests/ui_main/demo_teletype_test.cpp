// The demonstration types every usage text of both languages.
#include "interaction/demo_teletype.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/main/usage_text.h"

namespace vexo {
namespace {

// Every character one unit wide, every line one unit high; the transcript
// shows line breaks as "|" and cleared pages as "#".
class FakeScreen : public TeletypeScreen {
 public:
  FakeScreen(float width, float height) : width_(width), height_(height) {}
  void Put(char16_t c) override {
    transcript += c;
    x_ += 1;
  }
  void LineBreak() override {
    transcript += u'|';
    x_ = 0;
    y_ += 1;
  }
  void ClearScreen() override {
    transcript += u'#';
    x_ = y_ = 0;
  }
  float PrintX() const override { return x_; }
  float PrintY() const override { return y_; }
  float PageWidth() const override { return width_; }
  float PageHeight() const override { return height_; }
  std::u16string transcript;

 private:
  float width_, height_;
  float x_ = 0, y_ = 0;
};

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
