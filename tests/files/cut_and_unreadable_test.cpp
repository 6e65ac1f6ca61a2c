// SPDX-License-Identifier: MIT
// The drawing file when the disk or the copy lets it down: a read that fails,
// a file cut short, and saves that must not drift.
#include <gtest/gtest.h>

#include <filesystem>
#include <ios>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>

#include "files/drawing_fixture.h"
#include "files/native_file.h"

namespace vexo {
namespace {

using testing::AddObject;

// A zigzag, a circle and a box; the box's corner Y 60 is the file's last number.
const std::string kThree =
    "% Output of vexo\r\n 0  100  0  100 \r\n"
    " 1  1  1  1  0  0  0 \r\n 10  20 \r\n 30  40 \r\n"
    " 5  2  1 -1  0  0  0 \r\n 50  50 \r\n 60  50 \r\n 10  0 \r\n"
    " 8  1  1 -1  0  0  0 \r\n 5  5 \r\n 25  60 \r\n";

// Hands out text, then fails the way a disk with a bad block does.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override {
    throw std::ios_base::failure("read error", std::error_code(EIO, std::generic_category()));
  }

 private:
  std::string text_;
};

TEST(NativeReadFailure, AReadErrorIsReportedWithTheObjectsBeforeIt) {
  const struct {
    std::size_t readable;  // bytes before the failure
    int objects;
  } cases[] = {{0, 0},
               {10, 0},
               {kThree.find(" 1  1 ") + 3, 0},
               {kThree.find(" 5  2 ") + 3, 1},
               {kThree.size() - 3, 2}};
  for (const auto& c : cases) {
    FailingBuffer buffer(kThree.substr(0, c.readable));
    std::istream in(&buffer);
    Store s(255, 31);
    AddObject(s, {8, 1, 1, -1, 0, 0, 0}, {{1, 1}, {2, 2}});
    s.BoxMaxX = 7;
    const ReadResult r = ReadNativeFile(s, in, false);
    EXPECT_EQ(r.status, ReadResult::CannotRead) << c.readable;
    EXPECT_EQ(r.detail, "Input/output error") << c.readable;
    EXPECT_EQ(r.objectsRead, c.objects) << c.readable;
    if (c.objects == 0) {
      EXPECT_EQ(s.ObjCount, 1) << c.readable << ": nothing read, the drawing as it was";
      EXPECT_EQ(s.BoxMaxX, 7) << c.readable;
    } else {
      EXPECT_EQ(s.ObjCount, c.objects) << c.readable;
    }
  }
}

// A start text, count copies of one byte (for ever when count is negative)
// and an end text, handed out a block at a time as a pipe would.
class EndlessBuffer : public std::streambuf {
 public:
  EndlessBuffer(std::string start, char fill, long long count, std::string end = "")
      : start_(std::move(start)), end_(std::move(end)), left_(count) {
    block_.assign(1 << 16, fill);
    setg(start_.data(), start_.data(), start_.data() + start_.size());
  }
  long long Handed() const { return handed_; }

 protected:
  int_type underflow() override {
    if (left_ == 0) {
      if (endGiven_ || end_.empty()) return traits_type::eof();
      endGiven_ = true;
      setg(end_.data(), end_.data(), end_.data() + end_.size());
      return traits_type::to_int_type(end_[0]);
    }
    std::size_t n = block_.size();
    if (left_ > 0 && static_cast<long long>(n) > left_) n = static_cast<std::size_t>(left_);
    if (left_ > 0) left_ -= static_cast<long long>(n);
    handed_ += static_cast<long long>(n);
    setg(block_.data(), block_.data(), block_.data() + n);
    return traits_type::to_int_type(block_[0]);
  }

 private:
  std::string start_, end_, block_;
  long long left_;
  long long handed_ = 0;
  bool endGiven_ = false;
};

TEST(NativeReadFailure, AnEndlessTokenIsDamageAfterAFewBytes) {
  for (const char fill : {'\0', '7', 'x'}) {
    EndlessBuffer buffer("% Output of vexo\r\n 0  0  0  0 \r\n 8  1  1 -1  0  0  0 \r\n 1", fill,
                         -1);
    std::istream in(&buffer);
    Store s(255, 31);
    const ReadResult r = ReadNativeFile(s, in, false);
    EXPECT_EQ(r.status, ReadResult::Damaged) << int{fill};
    EXPECT_NE(r.detail.find("line 4: object 0: "), std::string::npos) << r.detail;
    EXPECT_NE(r.detail.find("is too long to be a number"), std::string::npos) << r.detail;
    EXPECT_LT(buffer.Handed(), 1 << 20);
  }
}

TEST(NativeReadFailure, LinesBeyondTwoToTheThirtyFirstAreCountedRight) {
  // 2^31 + 1 line ends after the extents, then a word where a kind stands.
  const long long ends = (1LL << 31) + 1;
  EndlessBuffer buffer("% Output of vexo\r\n 0  0  0  0 ", '\n', ends, "x\r\n");
  std::istream in(&buffer);
  Store s(255, 31);
  const ReadResult r = ReadNativeFile(s, in, false);
  EXPECT_EQ(r.status, ReadResult::Damaged);
  EXPECT_NE(r.detail.find("line " + std::to_string(2 + ends) + ": "), std::string::npos)
      << r.detail;
}

TEST(NativeReadFailure, AFileTheSystemCannotReadIsNotAnAbort) {
  // Opening works, reading fails with EIO: page 0 of the process is never mapped.
  const std::string mem = "/proc/self/mem";
  if (!std::filesystem::exists(mem)) GTEST_SKIP() << "no " << mem << " on this system";
  Store s(255, 31);
  AddObject(s, {8, 1, 1, -1, 0, 0, 0}, {{1, 1}, {2, 2}});
  const ReadResult r = ReadNativeFile(s, mem, true);
  EXPECT_EQ(r.status, ReadResult::CannotRead);
  EXPECT_EQ(r.detail, "Input/output error");
  EXPECT_EQ(s.ObjCount, 1) << "the drawing is as it was";
}

TEST(NativeReadCut, ALastLineWithoutItsLineEndIsDamage) {
  const std::size_t last = kThree.rfind(" 25  60 ");
  const struct {
    std::string text;
    ReadResult::Status status;
    int objects;
    bool lfToo = true;  // also as a file with LF line ends
  } cases[] = {
      {kThree, ReadResult::Whole, 3},
      {kThree.substr(0, last + 6), ReadResult::Damaged, 2},       // "60" cut to "6"
      {kThree.substr(0, last + 7), ReadResult::Damaged, 2},       // "60" whole, no line end
      {kThree.substr(0, last + 8), ReadResult::Damaged, 2},       // the line whole but for CR LF
      {kThree.substr(0, last + 9), ReadResult::Whole, 3, false},  // cut between CR and LF
      {kThree + "  ", ReadResult::Whole, 3},                      // blanks after the last line end
      {kThree.substr(0, kThree.find(" 1  1 ")), ReadResult::Whole, 0},
      {kThree.substr(0, kThree.find(" 1  1 ") - 4), ReadResult::Damaged, 0},  // extents cut
      {kThree.substr(0, kThree.find(" 1  1 ") - 2), ReadResult::Damaged, 0},
  };
  for (const auto& c : cases) {
    for (const bool lf : {false, true}) {
      if (lf && !c.lfToo) continue;
      std::string text = c.text;
      if (lf) std::erase(text, '\r');
      std::istringstream in(text);
      Store s(255, 31);
      const ReadResult r = ReadNativeFile(s, in, false);
      SCOPED_TRACE(::testing::Message() << (lf ? "LF: " : "CR LF: ") << text);
      EXPECT_EQ(r.status, c.status) << r.detail;
      EXPECT_EQ(r.objectsRead, c.objects);
      EXPECT_EQ(s.ObjCount, c.objects);
      if (c.status == ReadResult::Damaged) {
        EXPECT_NE(r.detail.find("no line end"), std::string::npos) << r.detail;
      }
    }
  }
}

TEST(NativeSave, AtFullScaleValuesAreWrittenAsTheyAre) {
  // Each of these moved in its last digit when multiplied by 100 and divided
  // again in single precision.
  const float values[] = {655.422f, 655.436f, 655.499f, 655.513f, 655.583f};
  Store s(255, 31);
  for (float v : values) AddObject(s, {8, 1, 1, -1, 0, 0, 0}, {{v, -v}, {v / 3, 0.5f * v}});
  const std::string first = NativeFileText(s, 100);
  EXPECT_NE(first.find(" 655.422 -655.422 "), std::string::npos) << first;

  Store back(255, 31);
  std::istringstream in(first);
  ASSERT_EQ(ReadNativeFile(back, in, false).status, ReadResult::Whole);
  EXPECT_EQ(NativeFileText(back, 100), first) << "a load and save changes nothing";
  for (int o = 0; o < s.ObjCount; ++o) EXPECT_EQ(back.NodeX(o, 0), s.NodeX(o, 0));
}

TEST(NativeSave, OnlyValuesThatOverflowAtTheScaleAreTooLarge) {
  // The product v * scale comes first, so 50 % overflows as well.
  const struct {
    float v;
    bool fits100, fits50, fits200;
  } cases[] = {
      {1e36f, true, true, true}, {1e37f, true, false, false}, {-3e38f, true, false, false}};
  for (const auto& c : cases) {
    Store s(255, 31);
    AddObject(s, {8, 1, 1, -1, 0, 0, 0}, {{1, 1}, {c.v, 2}});
    EXPECT_EQ(NativeValuesFit(s, 100), c.fits100) << c.v;
    EXPECT_EQ(NativeValuesFit(s, 50), c.fits50) << c.v;
    EXPECT_EQ(NativeValuesFit(s, 200), c.fits200) << c.v;
  }
  // Angles are not scaled, so a huge one never overflows.
  Store arc(255, 31);
  AddObject(arc, {6, 4, 2, -1, 0, 0, 0}, {{1, 0}, {0, 0}, {0, 1}, {1, 3e38f}, {1, 3e38f}});
  EXPECT_TRUE(NativeValuesFit(arc, 200));
}

}  // namespace
}  // namespace vexo
