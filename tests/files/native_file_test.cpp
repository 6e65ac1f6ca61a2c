// SPDX-License-Identifier: MIT
#include "files/native_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <random>
#include <string>
#include <vector>

#include "files/drawing_fixture.h"
#include "common/temp_dir.h"

namespace vexo {
namespace {

using testing::AddEveryKind;
using testing::AddObject;

ReadResult ReadText(Store& s, const std::string& text, bool append = false) {
  std::istringstream in(text);
  return ReadNativeFile(s, in, append);
}

std::string Lf(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

TEST(NativeWrite, EmptyDrawingIsTwoLinesWithFlooredExtents) {
  Store s(255, 31);
  s.BoxMinX = 20.75f;
  s.BoxMaxX = 300.5f;
  s.BoxMinY = -3.5f;
  s.BoxMaxY = 40;
  EXPECT_EQ(NativeFileText(s, 100), "% Output of vexo\r\n 20  300 -4  40 \r\n");
  // Scaled first, floored afterwards.
  EXPECT_EQ(NativeFileText(s, 200), "% Output of vexo\r\n 41  601 -7  80 \r\n");
  EXPECT_EQ(NativeFileText(s, 50), "% Output of vexo\r\n 10  150 -2  20 \r\n");
}

TEST(NativeWrite, NumberLayoutOfRecords) {
  Store s(255, 31);
  AddObject(s, {101, 1, 1, 1, 0, 2, 0}, {{12.5f, 40}, {0.5f, -0.25f}});
  AddObject(s, {11, 2, -1, -2, 2, 0, 1}, {{-0.0f, 1234567}, {0.1f, 3}, {0.0625f, -100}});
  const std::string text = NativeFileText(s, 100);
  EXPECT_EQ(text,
            "% Output of vexo\r\n"
            " 0  0  0  0 \r\n"
            " 1  1  1  1  0  2  0 \r\n"  // the group part is not written
            " 12.5  40 \r\n"
            " .5 -.25 \r\n"
            " 11  2 -1 -2  2  0  1 \r\n"
            " 0  1234567 \r\n"
            " .1  3 \r\n"
            " .0625 -100 \r\n");
}

TEST(NativeWrite, ScaleTouchesPositionsAndLengthsOnly) {
  Store s(255, 31);
  AddObject(s, {6, 4, 2, -1, 1, 0, 0}, {{120, 100}, {100, 100}, {100, 80}, {20, 1.5f}, {7, 3}});
  AddObject(s, {7, 2, 1, -1, 2, 0, 0}, {{200, 200}, {220, 200}, {20, 0.5f}});
  AddObject(s, {10, 2, 0, -1, 12, 3, 0}, {{300, 400}, {65, 0}, {66, 48}});
  EXPECT_EQ(Lf(NativeFileText(s, 50)),
            "% Output of vexo\n 0  0  0  0 \n"
            " 6  4  2 -1  1  0  0 \n 60  50 \n 50  50 \n 50  40 \n 10  1.5 \n 3.5  3 \n"
            " 7  2  1 -1  2  0  0 \n 100  100 \n 110  100 \n 10  .5 \n"
            " 10  2  0 -1  12  3  0 \n 150  200 \n 65  0 \n 66  48 \n");
}

TEST(NativeRoundTrip, HundredPercentKeepsEveryObject) {
  Store saved(255, 31);
  AddEveryKind(saved);
  saved.BoxMinX = 0;
  saved.BoxMaxX = 300;
  saved.BoxMinY = 0;
  saved.BoxMaxY = 400;
  Store loaded(255, 31);
  const ReadResult r = ReadText(loaded, NativeFileText(saved, 100));
  ASSERT_EQ(r.status, ReadResult::Whole) << r.detail;
  EXPECT_EQ(r.objectsRead, saved.ObjCount);
  ASSERT_EQ(loaded.ObjCount, saved.ObjCount);
  EXPECT_EQ(loaded.BoxMaxY, 400);
  for (int o = 0; o < saved.ObjCount; ++o) {
    EXPECT_EQ(loaded.Head(o, KindCode), saved.KindOf(o)) << "loaded objects are never grouped";
    for (int slot = 1; slot < 7; ++slot)
      EXPECT_EQ(loaded.Head(o, slot), saved.Head(o, slot)) << o << " " << slot;
    for (int n = 0; n <= saved.Head(o, LastNode); ++n) {
      EXPECT_FLOAT_EQ(loaded.NodeX(o, n), saved.NodeX(o, n)) << o << " " << n;
      EXPECT_FLOAT_EQ(loaded.NodeY(o, n), saved.NodeY(o, n)) << o << " " << n;
    }
  }
}

TEST(NativeRoundTrip, ScaledValuesReadBackAsWritten) {
  // Values with at most seven digits come back as the very float the writer
  // scaled; any other value comes back rounded to seven significant digits.
  Store s(255, 31);
  for (int scale : {50, 73, 100, 150, 200}) {
    for (int k = -12; k < 5200; k += 7) {
      const float v = k * 0.25f;
      s.ObjCount = 0;
      AddObject(s, {1, 1, 1, 1, 0, 0, 0}, {{v, -v}, {v / 7.0f, 0.001f * v}});
      Store back(255, 31);
      ASSERT_EQ(ReadText(back, NativeFileText(s, scale)).status, ReadResult::Whole);
      if (scale % 50 == 0) {
        ASSERT_EQ(back.NodeX(0, 0), ScaledValue(v, scale)) << v << " at " << scale;
        ASSERT_EQ(back.NodeY(0, 0), ScaledValue(-v, scale)) << v << " at " << scale;
      }
      const float values[] = {ScaledValue(v, scale), ScaledValue(v / 7.0f, scale),
                              ScaledValue(0.001f * v, scale)};
      const float read[] = {back.NodeX(0, 0), back.NodeX(0, 1), back.NodeY(0, 1)};
      for (int i = 0; i < 3; ++i) {
        ASSERT_NEAR(read[i], values[i], std::fabs(values[i]) * 6e-7f) << v << " at " << scale;
      }
    }
  }
}

TEST(NativeRoundTrip, FiftyAndTwoHundredPercent) {
  Store saved(255, 31);
  AddEveryKind(saved);
  for (int scale : {50, 200}) {
    Store loaded(255, 31);
    ASSERT_EQ(ReadText(loaded, NativeFileText(saved, scale)).status, ReadResult::Whole);
    const float f = scale / 100.0f;
    for (int o = 0; o < saved.ObjCount; ++o) {
      const int kind = saved.KindOf(o);
      for (int slot = 1; slot < 7; ++slot) EXPECT_EQ(loaded.Head(o, slot), saved.Head(o, slot));
      for (int n = 0; n <= saved.Head(o, LastNode); ++n) {
        const bool character = kind == kString && n > 0;
        const bool rawY = character || (kind == kArc && n >= 3) || (kind == kEllipse && n == 2);
        EXPECT_FLOAT_EQ(loaded.NodeX(o, n), character ? saved.NodeX(o, n) : saved.NodeX(o, n) * f)
            << scale << "% object " << o << " node " << n;
        EXPECT_FLOAT_EQ(loaded.NodeY(o, n), rawY ? saved.NodeY(o, n) : saved.NodeY(o, n) * f)
            << scale << "% object " << o << " node " << n;
      }
    }
  }
}

TEST(NativeRead, LoadReplacesAndTakesTheFileExtents) {
  Store s(255, 31);
  AddEveryKind(s);
  s.MemoryFull = true;  // from the figure being replaced
  const ReadResult r = ReadText(s, "% Output of vexo\r\n 1  2  3  4 \r\n");
  EXPECT_EQ(r.status, ReadResult::Whole);
  EXPECT_EQ(r.objectsRead, 0);
  EXPECT_EQ(s.ObjCount, 0);
  EXPECT_FALSE(s.MemoryFull);
  EXPECT_EQ(s.BoxMinX, 1);
  EXPECT_EQ(s.BoxMaxX, 2);
  EXPECT_EQ(s.BoxMinY, 3);
  EXPECT_EQ(s.BoxMaxY, 4);

  // A flag left over from the figure being replaced must not cut the new one short.
  Store file(255, 31);
  AddEveryKind(file);
  s.MemoryFull = true;
  const ReadResult all = ReadText(s, NativeFileText(file, 100));
  EXPECT_EQ(all.objectsRead, file.ObjCount);
  EXPECT_FALSE(all.stoppedFull);
  EXPECT_FALSE(s.MemoryFull);
}

TEST(NativeRead, AppendShiftsArrowHeadOwnersAndKeepsExtents) {
  Store file(255, 31);
  AddObject(file, {1, 1, 1, 1, 0, 0, 0}, {{0, 0}, {5, 5}});
  AddObject(file, {1, 1, 1, 1, 0, 0, 0}, {{1, 1}, {6, 6}});
  AddObject(file, {6, 4, 2, -1, 0, 0, 0}, {{120, 100}, {100, 100}, {100, 80}, {20, 0}, {0, 1.5f}});
  AddObject(file, {11, 2, -1, -2, 0, 2, 0}, {{1, 1}, {2, 2}, {3, 3}});
  AddObject(file, {11, 2, -1, -2, 0, 2, 2}, {{1, 1}, {2, 2}, {3, 3}});
  AddObject(file, {11, 2, -1, -2, 0, 0, 1}, {{1, 1}, {2, 2}, {3, 3}});
  const std::string text = NativeFileText(file, 100);

  Store s(255, 31);
  for (int i = 0; i < 10; ++i) AddObject(s, {1, 1, 1, 1, 0, 0, 0}, {{0, 0}, {1, 1}});
  s.BoxMinX = 7;
  s.BoxMaxY = 9;
  const ReadResult r = ReadText(s, text, true);
  ASSERT_EQ(r.status, ReadResult::Whole) << r.detail;
  EXPECT_EQ(r.objectsRead, 6);
  ASSERT_EQ(s.ObjCount, 16);
  EXPECT_EQ(s.Head(13, Style), 12);  // owner 2 of the file is object 12 now
  EXPECT_EQ(s.Head(14, Style), 12);
  EXPECT_EQ(s.Head(15, Style), 10);
  EXPECT_EQ(s.Head(13, Fill), 0) << "owner node kept as read";
  EXPECT_EQ(s.Head(14, Fill), 2);
  EXPECT_EQ(s.BoxMinX, 7);
  EXPECT_EQ(s.BoxMaxY, 9);
  EXPECT_TRUE(testing::ModelFault(s).empty()) << testing::ModelFault(s);
}

TEST(NativeRead, MemoryFullStopsAfterTheObjectThatFilledTheStore) {
  // 0.98 * 10 = 9.8: the tenth object sets MemoryFull.
  Store file(40, 31);
  for (int i = 0; i < 15; ++i) AddObject(file, {8, 1, 1, -1, 0, 0, 0}, {{float(i), 0}, {1, 1}});
  file.ObjCount = 15;
  const std::string fifteen = NativeFileText(file, 100);
  file.ObjCount = 10;
  const std::string ten = NativeFileText(file, 100);

  Store s(10, 31);
  ReadResult r = ReadText(s, fifteen);
  EXPECT_EQ(r.status, ReadResult::Whole);
  EXPECT_EQ(r.objectsRead, 10);
  EXPECT_TRUE(r.stoppedFull);
  EXPECT_EQ(s.ObjCount, 10);
  EXPECT_TRUE(s.MemoryFull);
  EXPECT_EQ(s.NodeX(9, 0), 9);

  Store exact(10, 31);
  r = ReadText(exact, ten);
  EXPECT_EQ(r.objectsRead, 10);
  EXPECT_FALSE(r.stoppedFull) << "nothing was left unread";

  // Appending onto a nearly full figure takes one object; onto a full one none.
  r = ReadText(s, fifteen, true);
  EXPECT_EQ(r.objectsRead, 1);
  EXPECT_EQ(s.ObjCount, 11);
  r = ReadText(s, fifteen, true);
  EXPECT_EQ(r.objectsRead, 0);
  EXPECT_TRUE(r.stoppedFull);
  EXPECT_EQ(s.ObjCount, 11);
}

TEST(NativeRead, NotVexoLeavesTheStoreUntouched) {
  const char* const firstLines[] = {
      "% Output of vexo \r\n",
      "% output of vexo\r\n",
      "% Output of vexo\r\r\n",
      "\xEF\xBB\xBF% Output of vexo\r\n",
      " % Output of vexo\r\n",
      "% Output of\r\n",
      "",
      "\r\n",
      "1 2 3 4\r\n% Output of vexo\r\n",
  };
  for (const char* first : firstLines) {
    Store s(255, 31);
    AddEveryKind(s);
    s.BoxMinX = 5;
    const std::string before = NativeFileText(s, 100);
    const ReadResult r = ReadText(
        s, std::string(first) + " 0  0  0  0 \r\n 8  1  1 -1  0  0  0 \r\n 1  1 \r\n 2  2 \r\n");
    EXPECT_EQ(r.status, ReadResult::NotVexo) << first;
    EXPECT_EQ(r.objectsRead, 0);
    EXPECT_FALSE(r.detail.empty());
    EXPECT_EQ(NativeFileText(s, 100), before) << first;
  }
}

TEST(NativeRead, LineEndsSeparatorsAndNumberForms) {
  // LF or CR LF, runs of blanks and commas, signs, points with or without a
  // leading zero, exponents, and a record spread over lines as it likes.
  const std::string texts[] = {
      "% Output of vexo\n0 0 0 0\n1 1 1 1 0 2 0\n12.5 40\n.5 -.25\n",
      "% Output of vexo\r\n 0  0  0  0 \r\n 1  1  1  1  0  2  0 \r\n 12.5  40 \r\n .5 -.25 \r\n",
      "% Output of vexo\r\n0,0,0,0\n1,,1, ,1,1,0,2,0 12.5, 40\r\n\r\n0.5\n-0.25\n\n\n",
      "% Output of vexo\r\n+0 -0 0.0 0e5\n1.0 1e0 +1 10e-1 0 2. 0\n1.25e1 4E1 5e-1 -2.5E-1\r",
      "% Output of vexo\n  0 0 0 0 1 1 1 1 0 2 0 12.5 40 .5 -.25\n",
  };
  for (const std::string& text : texts) {
    Store s(255, 31);
    const ReadResult r = ReadText(s, text);
    ASSERT_EQ(r.status, ReadResult::Whole) << text << r.detail;
    ASSERT_EQ(s.ObjCount, 1) << text;
    EXPECT_EQ(s.Head(0, Style), 2);
    EXPECT_EQ(s.NodeX(0, 0), 12.5f);
    EXPECT_EQ(s.NodeY(0, 0), 40.0f);
    EXPECT_EQ(s.NodeX(0, 1), 0.5f);
    EXPECT_EQ(s.NodeY(0, 1), -0.25f);
  }
}

TEST(NativeRead, NodesReadAsDoubleThenStoredAsFloat) {
  Store s(255, 31);
  // 0.1 as a double rounds to the float 0.1f; a tiny value reads as a small float or zero.
  ASSERT_EQ(
      ReadText(s, "% Output of vexo\n0 0 0 0\n1 1 1 1 0 0 0\n0.1 1e-400\n16777217 -1e-50\n").status,
      ReadResult::Whole);
  EXPECT_EQ(s.NodeX(0, 0), 0.1f);
  EXPECT_EQ(s.NodeY(0, 0), 0.0f);
  EXPECT_EQ(s.NodeX(0, 1), 16777216.0f);
  EXPECT_EQ(s.NodeY(0, 1), 0.0f);
}

// Plain decimals take a quicker way than other number forms; every one must
// still read as the general conversion reads it. The table holds the edges of
// that way (19 digits, 2^53, 22 places) and float midpoints, where a double
// one unit off would round the other way; random decimals fill the rest.
TEST(NativeRead, PlainDecimalsReadAsTheGeneralConversionDoes) {
  std::vector<std::string> numbers = {"0",
                                      "-0",
                                      "-0.000",
                                      "7",
                                      "0.1",
                                      ".1",
                                      "-.25",
                                      "2.",
                                      "8388608.5",
                                      "8388609.5",
                                      "16777217",
                                      "16777219",
                                      "0.3333333333333333",
                                      "9007199254740992",
                                      "9007199254740993",
                                      "-9007199254740993",
                                      "1234567890123456789",
                                      "12345678901234567890",
                                      "0.0000000000000000000001",
                                      "0.00000000000000000000001",
                                      "00000000000000000000000001.5",
                                      "1.0000000000000000000",
                                      "99999999999999999999",
                                      "3.4028234e38",
                                      "1e-45",
                                      "340282346638528859811704183484516925440"};
  std::mt19937 random(24);
  for (int i = 0; i < 3000; ++i) {
    std::string n = random() % 3 == 0 ? "-" : "";
    const int whole = static_cast<int>(random() % 10);
    const int places = static_cast<int>(random() % 12);
    for (int d = 0; d < whole; ++d) n += static_cast<char>('0' + random() % 10);
    if (places > 0 || whole == 0) n += '.';
    for (int d = 0; d < places || (whole == 0 && d == 0); ++d)
      n += static_cast<char>('0' + random() % 10);
    numbers.push_back(n);
  }
  if (numbers.size() % 2 != 0) numbers.push_back("1");
  std::string text = "% Output of vexo\r\n 0  0  0  0 \r\n";
  const std::size_t perObject = 32;  // pairs of a zigzag
  std::size_t objects = 0;
  for (std::size_t at = 0; at < numbers.size(); at += 2 * perObject, ++objects) {
    const std::size_t pairs = std::min(perObject, (numbers.size() - at) / 2);
    const std::string last = std::to_string(pairs - 1);
    text += " 1  " + last + "  " + last + "  " + last + "  0  0  0 \r\n";
    for (std::size_t k = 0; k < pairs; ++k)
      text += " " + numbers[at + 2 * k] + "  " + numbers[at + 2 * k + 1] + " \r\n";
  }
  Store s(1023, 31);
  const ReadResult r = ReadText(s, text);
  ASSERT_EQ(r.status, ReadResult::Whole) << r.detail;
  ASSERT_EQ(s.ObjCount, static_cast<int>(objects));
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const std::string& n = numbers[i];
    double expected = 0;
    std::from_chars(n.data(), n.data() + n.size(), expected);
    const int o = static_cast<int>(i / (2 * perObject));
    const int node = static_cast<int>(i % (2 * perObject) / 2);
    const float got = i % 2 == 0 ? s.NodeX(o, node) : s.NodeY(o, node);
    EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(static_cast<float>(expected)))
        << n;
  }
}

TEST(NativeRead, OpenPolygonIsTakenAsItIs) {
  Store s(255, 31);
  const ReadResult r = ReadText(s,
                                "% Output of vexo\n0 0 0 0\n2 3 2 2 0 0 0\n0 0\n10 0\n10 10\n3 4\n"
                                "4 4 3 3 0 0 0\n0 0\n1 0\n1 1\n0 1\n7 7\n");
  ASSERT_EQ(r.status, ReadResult::Whole) << r.detail;
  EXPECT_EQ(s.NodeX(0, 3), 3);
  EXPECT_EQ(s.NodeY(1, 4), 7);
}

TEST(NativeRead, HeaderWithoutExtentsIsDamaged) {
  for (const char* text : {"% Output of vexo", "% Output of vexo\r", "% Output of vexo\r\n1 2 3"}) {
    Store s(255, 31);
    AddEveryKind(s);
    const ReadResult r = ReadText(s, text);
    EXPECT_EQ(r.status, ReadResult::Damaged) << text;
    EXPECT_EQ(r.objectsRead, 0);
    EXPECT_EQ(s.ObjCount, 0) << "a load restarts the count";
    EXPECT_NE(r.detail.find("extents"), std::string::npos) << r.detail;
  }
}

TEST(NativeFilePaths, WriteThenReadAndRefusals) {
  testing::TempDir dir;
  Store s(255, 31);
  AddEveryKind(s);
  std::string error;
  const std::string path = dir.File("figure.vxg");
  ASSERT_TRUE(WriteNativeFile(s, path, 150, error)) << error;
  EXPECT_EQ(testing::TempDir::Read(path), NativeFileText(s, 150));
  EXPECT_FALSE(std::filesystem::exists(path + ".vexo-tmp"));

  Store back(255, 31);
  const ReadResult r = ReadNativeFile(back, path, false);
  EXPECT_EQ(r.status, ReadResult::Whole);
  EXPECT_EQ(back.ObjCount, s.ObjCount);

  // A refused scale or an unwritable place leaves the old file as it was.
  for (int scale : {49, 201}) {
    EXPECT_FALSE(WriteNativeFile(Store(3, 3), path, scale, error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(WriteNativeFile(s, dir.File("no/such/dir.vxg"), 100, error));
  EXPECT_EQ(testing::TempDir::Read(path), NativeFileText(s, 150));

  // A value that fits at 100 % but overflows when scaled (v * 200 first)
  // would come out as 0: the save is refused instead.
  Store far(255, 31);
  AddObject(far, {1, 1, 1, 1, 0, 0, 0}, {{1, 2}, {3e36f, 4}});
  EXPECT_FALSE(WriteNativeFile(far, path, 200, error));
  EXPECT_NE(error.find("200%"), std::string::npos) << error;
  EXPECT_EQ(testing::TempDir::Read(path), NativeFileText(s, 150));
  EXPECT_TRUE(WriteNativeFile(far, path, 100, error)) << error;

  EXPECT_EQ(ReadNativeFile(back, dir.File("absent.vxg"), false).status, ReadResult::CannotOpen);
  EXPECT_EQ(ReadNativeFile(back, dir.Dir(), false).status, ReadResult::CannotOpen);
  EXPECT_EQ(back.ObjCount, s.ObjCount);
}

}  // namespace
}  // namespace vexo
