// SPDX-License-Identifier: MIT
// Broken records: the reader keeps the objects before the first bad record and
// says what was wrong.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "files/drawing_fixture.h"
#include "files/native_file.h"

namespace vexo {
namespace {

// Three sound objects: 0 a zigzag (end node 2), 1 a polygon, 2 an arc.
const char* const kPrefix =
    "% Output of vexo\r\n 0  100  0  100 \r\n"
    " 1  2  2  2  0  0  0 \r\n 0  0 \r\n 5  5 \r\n 9  9 \r\n"
    " 2  3  2  2  0  0  0 \r\n 0  0 \r\n 5  0 \r\n 5  5 \r\n 0  0 \r\n"
    " 6  4  2 -1  0  0  0 \r\n 20  10 \r\n 10  10 \r\n 10  0 \r\n 10  0 \r\n 0  1.5708 \r\n";
// A sound record after the bad one: reading must not reach it.
const char* const kTrailer = " 8  1  1 -1  0  0  0 \r\n 1  1 \r\n 2  2 \r\n";

std::string Pairs(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += " 1  2 \r\n";
  return text;
}

struct BadRecord {
  std::string record;
  const char* says;  // a piece of the detail text
};

TEST(MalformedNativeFile, EachBadRecordStopsReadingAndKeepsTheObjectsBefore) {
  const BadRecord cases[] = {
      // truncated
      {" 1  1  1 ", "ends inside"},
      {" 1  1  1  1  0  0  0 \r\n 1  2 \r\n 3 ", "ends inside"},
      {" 10  2  0 -1  10  0  0 \r\n 5  5 \r\n 65  0 \r\n", "ends inside"},
      // not a number, not finite
      {" 1  x  1  1  0  0  0 \r\n" + Pairs(2), "not a number"},
      {" 1  1  1  1  0  0  0 \r\n 1  2 \r\n 3  abc \r\n", "not a number"},
      {" 1  1  1  1  0  0  0 \r\n 0x10  2 \r\n 3  4 \r\n", "not a number"},
      {" 1  1  1  1  0  0  0 \r\n 1.2.3  2 \r\n 3  4 \r\n", "not a number"},
      {" 1  1  1  1  0  0  0 \r\n 1e  2 \r\n 3  4 \r\n", "not a number"},
      {" 1  1  1  1  0  0  0 \r\n -  2 \r\n 3  4 \r\n", "not a number"},
      {" 1  1  1  1  0  0  0 \r\n inf  2 \r\n 3  4 \r\n", "not a number"},
      {" 1  1  1  1  0  0  0 \r\n nan  2 \r\n 3  4 \r\n", "not a number"},
      {" 1  1  1  1  0  0  0 \r\n 1\t2 \r\n 3  4 \r\n", "not a number"},
      {" 1  1  1  1  0  0  0 \r\n 1e400  2 \r\n 3  4 \r\n", "not a finite"},
      {" 1  1  1  1  0  0  0 \r\n 1." + std::string(200, '0') + "  2 \r\n 3  4 \r\n",
       "too long to be a number"},
      {" 1  1  1  1  0  0  0 \r\n 1  -1e39 \r\n 3  4 \r\n", "too large"},
      {" 1e999  1  1  1  0  0  0 \r\n" + Pairs(2), "not a finite"},
      // header values: whole numbers within 16 bits
      {" 1  1.5  1  1  0  0  0 \r\n" + Pairs(2), "whole 16-bit"},
      {" 1  1  1  1  70000  0  0 \r\n" + Pairs(2), "whole 16-bit"},
      {" 1  1  1  1  0  -32769  0 \r\n" + Pairs(2), "whole 16-bit"},
      // kind
      {" 0  1  1  1  0  0  0 \r\n" + Pairs(2), "kind"},
      {" 12  1  1  1  0  0  0 \r\n" + Pairs(2), "kind"},
      {" 101  1  1  1  0  0  0 \r\n" + Pairs(2), "kind"},
      {"-1  1  1  1  0  0  0 \r\n" + Pairs(2), "kind"},
      // LastNode: the store's room, then the counts each kind allows
      {" 1  32  32  32  0  0  0 \r\n" + Pairs(33), "outside 0..31"},
      {" 1 -1 -1 -1  0  0  0 \r\n", "outside 0..31"},
      {" 1  0  0  0  0  0  0 \r\n" + Pairs(1), "does not suit a zigzag"},
      {" 2  2  1  1  0  0  0 \r\n" + Pairs(3), "does not suit a polygon"},
      {" 3  3  3  3  0  0  0 \r\n" + Pairs(4), "does not suit a curve"},
      {" 3  0  0  0  0  0  0 \r\n" + Pairs(1), "does not suit a curve"},
      {" 4  2  1  1  0  0  0 \r\n" + Pairs(3), "does not suit a closed curve"},
      {" 4  5  4  4  0  0  0 \r\n" + Pairs(6), "does not suit a closed curve"},
      {" 5  3  1 -1  0  0  0 \r\n" + Pairs(4), "does not suit a circle"},
      {" 6  3  2 -1  0  0  0 \r\n" + Pairs(4), "does not suit an arc"},
      {" 7  1  1 -1  0  0  0 \r\n" + Pairs(2), "does not suit an ellipse"},
      {" 8  2  1 -1  0  0  0 \r\n" + Pairs(3), "does not suit a box"},
      {" 9  0  1 -1  0  0  1 \r\n" + Pairs(1), "does not suit a filled box"},
      {" 10  0  0 -1  10  0  0 \r\n" + Pairs(1), "does not suit a string"},
      {" 11  1 -1 -2  0  0  0 \r\n" + Pairs(2), "does not suit an arrow head"},
      // pick and edit nodes as the kind table gives them
      {" 1  2  1  2  0  0  0 \r\n" + Pairs(3), "LastPickNode"},
      {" 1  2  2  1  0  0  0 \r\n" + Pairs(3), "LastEditNode"},
      {" 2  3  3  3  0  0  0 \r\n" + Pairs(4), "LastPickNode"},
      {" 4  4  4  4  0  0  0 \r\n" + Pairs(5), "LastPickNode"},
      {" 5  2  1  0  0  0  0 \r\n" + Pairs(3), "LastEditNode"},
      {" 6  4  1 -1  0  0  0 \r\n" + Pairs(5), "LastPickNode"},
      {" 10  2  1 -1  10  0  0 \r\n 0  0 \r\n 65  0 \r\n 66  0 \r\n", "LastPickNode"},
      {" 11  2  0 -2  0  0  0 \r\n" + Pairs(3), "LastPickNode"},
      {" 11  2 -1 -1  0  0  0 \r\n" + Pairs(3), "LastEditNode"},
      // width, style and fill per kind
      {" 1  1  1  1  3  0  0 \r\n" + Pairs(2), "Width 3"},
      {" 3  2  2  2 -1  0  0 \r\n" + Pairs(3), "Width -1"},
      {" 2  3  2  2  0  4  0 \r\n" + Pairs(4), "Style 4"},
      {" 1  1  1  1  0  0  1 \r\n" + Pairs(2), "Fill 1"},
      {" 5  2  1 -1  0  1  0 \r\n" + Pairs(3), "Style 1"},
      {" 6  4  2 -1  0  0  1 \r\n" + Pairs(5), "Fill 1"},
      {" 7  2  1 -1  3  0  0 \r\n" + Pairs(3), "Width 3"},
      {" 8  1  1 -1  0  0  2 \r\n" + Pairs(2), "Fill 2"},
      {" 9  1  1 -1  0  0  0 \r\n" + Pairs(2), "Fill 0"},
      {" 9  1  1 -1  0  0  4 \r\n" + Pairs(2), "Fill 4"},
      {" 9  1  1 -1  0  2  1 \r\n" + Pairs(2), "Style 2"},
      {" 10  1  0 -1  11  0  0 \r\n 0  0 \r\n 65  0 \r\n", "size 11"},
      {" 10  1  0 -1  2  0  0 \r\n 0  0 \r\n 65  0 \r\n", "size 2"},
      {" 10  1  0 -1  10  4  0 \r\n 0  0 \r\n 65  0 \r\n", "Style 4"},
      {" 10  1  0 -1  10  0  1 \r\n 0  0 \r\n 65  0 \r\n", "Fill 1"},
      {" 11  2 -1 -2  3  0  0 \r\n" + Pairs(3), "Width 3"},
      // character bytes
      {" 10  2  0 -1  10  0  0 \r\n 0  0 \r\n 65  0 \r\n 256  0 \r\n", "character 2"},
      {" 10  1  0 -1  10  0  0 \r\n 0  0 \r\n-1  0 \r\n", "character 1"},
      {" 10  1  0 -1  12  0  0 \r\n 0  0 \r\n 65.5  0 \r\n", "character 1"},
      {" 10  1  0 -1  12  0  0 \r\n 0  0 \r\n 65  300 \r\n", "character 1"},
      // arrow-head owners: an earlier zigzag, curve or arc, at its end nodes
      {" 11  2 -1 -2  0  3  0 \r\n" + Pairs(3), "not an earlier object"},
      {" 11  2 -1 -2  0  9  0 \r\n" + Pairs(3), "not an earlier object"},
      {" 11  2 -1 -2  0 -1  0 \r\n" + Pairs(3), "not an earlier object"},
      {" 11  2 -1 -2  0  1  0 \r\n" + Pairs(3), "is a polygon"},
      {" 11  2 -1 -2  0  0  1 \r\n" + Pairs(3), "owner node 1"},
      {" 11  2 -1 -2  0  2  4 \r\n" + Pairs(3), "owner node 4"},
  };
  for (const BadRecord& c : cases) {
    for (bool append : {false, true}) {
      Store s(255, 31);
      for (int i = 0; i < 4; ++i) testing::AddObject(s, {8, 1, 1, -1, 0, 0, 0}, {{1, 1}, {2, 2}});
      const int base = append ? 4 : 0;
      // A truncated record can only stand at the end of the file.
      const bool truncated = std::string(c.says) == "ends inside";
      std::istringstream in(std::string(kPrefix) + c.record + (truncated ? "" : kTrailer));
      const ReadResult r = ReadNativeFile(s, in, append);
      SCOPED_TRACE(c.record);
      EXPECT_EQ(r.status, ReadResult::Damaged);
      EXPECT_EQ(r.objectsRead, 3);
      EXPECT_EQ(s.ObjCount, base + 3);
      EXPECT_NE(r.detail.find(c.says), std::string::npos) << r.detail;
      EXPECT_NE(r.detail.find("object 3"), std::string::npos) << r.detail;
      EXPECT_EQ(s.KindOf(base + 2), kArc);
      EXPECT_TRUE(testing::ModelFault(s).empty()) << testing::ModelFault(s);
    }
  }
}

TEST(MalformedNativeFile, SoundEdgeRecordsAreAccepted) {
  const std::string records[] = {
      " 11  2 -1 -2  2  0  0 \r\n" + Pairs(3),  // at the zigzag's start
      " 11  2 -1 -2  1  0  2 \r\n" + Pairs(3),  // at its end
      " 11  2 -1 -2  0  2  2 \r\n" + Pairs(3),  // at the arc's end edge
      " 1  31  31  31  2  3  0 \r\n" + Pairs(32),
      " 10  31  0 -1  12  3  0 \r\n 1  1 \r\n" + std::string(" 255  255 \r\n") + Pairs(30),
      " 9  1  1 -1  2  0  3 \r\n" + Pairs(2),
      " 4  4  3  3  2  3  0 \r\n" + Pairs(5),
      " 1  1  1  1  0  0  0 \r\n 3.4e38 -3.4e38 \r\n 1e-45  0 \r\n",
  };
  for (const std::string& record : records) {
    Store s(255, 31);
    std::istringstream in(std::string(kPrefix) + record);
    const ReadResult r = ReadNativeFile(s, in, false);
    EXPECT_EQ(r.status, ReadResult::Whole) << record << r.detail;
    EXPECT_EQ(s.ObjCount, 4) << record;
  }
}

}  // namespace
}  // namespace vexo
