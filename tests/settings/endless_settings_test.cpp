// SPDX-License-Identifier: MIT
// Settings "files" that never end: a device, a pipe that keeps talking, or a
// file of many megabytes. Only the first MiB counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <istream>
#include <streambuf>
#include <string>

#include "settings/settings.h"

namespace vexo {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr ScreenTwips kScreen{15360, 11520};

// Its text, then the pattern again and again, for ever.
class EndlessBuffer : public std::streambuf {
 public:
  EndlessBuffer(std::string text, std::string pattern)
      : text_(std::move(text)), pattern_(std::move(pattern)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override {
    setg(pattern_.data(), pattern_.data(), pattern_.data() + pattern_.size());
    return traits_type::to_int_type(pattern_[0]);
  }

 private:
  std::string text_;
  std::string pattern_;
};

Settings Read(const std::string& text, const std::string& pattern) {
  EndlessBuffer buffer(text, pattern);
  std::istream in(&buffer);
  Settings s;
  ReadSettings(s, in, "/opt/vexo/", kScreen);
  return s;
}

TEST(EndlessSettings, OnlyTheFirstMebibyteIsRead) {
  const std::string filler = "[a remark that goes on and on]\r\n";
  std::string big = "Xpt=False\r\n";
  while (big.size() < kMiB - 40) big += filler;
  big.resize(kMiB - 12);
  big += "\r\nMaxNode=100\r\n";  // cut by the limit after "MaxNode=10"

  const struct {
    const char* what;
    std::string text;
    std::string pattern;
    bool sound;
    int maxNode;
  } cases[] = {
      {"endless zero bytes", "Xpt=False\r\nMaxNode=20\r\n", std::string(4096, '\0'), false, 20},
      {"one endless line", "Xpt=False\r\nMaxNode=20\r\nSound=", std::string(4096, 'x'), false, 20},
      // Lines within the first MiB count, however often they come.
      {"endless lines", "Xpt=False\r\nMaxNode=20\r\n", "Sound=True\r\nMaxNode=40\r\n", true, 40},
      // "MaxNode=10" before the limit is not taken for the whole line.
      {"keys at and past the limit", big, "Sound=True\r\nMaxNode=50\r\n", false, 31},
  };
  for (const auto& c : cases) {
    const Settings s = Read(c.text, c.pattern);
    EXPECT_FALSE(s.Xpt) << c.what;
    EXPECT_EQ(s.Sound, c.sound) << c.what;
    EXPECT_EQ(s.MaxNode, c.maxNode) << c.what;
  }
}

TEST(EndlessSettings, ADeviceAsTheSettingsFileGivesTheDefaults) {
  if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero on this system";
  Settings s;
  ReadSettings(s, "/dev/zero", "/opt/vexo/", kScreen);
  EXPECT_TRUE(s.FirstRun);
  EXPECT_EQ(s.MaxObject, 255);
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/zero"));
}

}  // namespace
}  // namespace vexo
