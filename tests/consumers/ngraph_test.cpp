// SPDX-License-Identifier: MIT
// The GRA export read by Ngraph itself: ngp2 renders a merge object of the
// file headlessly. The PNG files stay in the build tree (consumers/ngraph).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "consumer_fixture.h"
#include "export/write_export.h"

namespace vexo {
namespace {

TEST(NgraphReadsGra, EveryKindAndJapaneseStringsDrawWhereTheScreenDraws) {
  if (ctest::FindProgram("ngp2").empty())
    GTEST_SKIP() << "ngp2 (Debian package ngraph-gtk) is not installed";
  Store store(512, 64);
  const Settings s = ctest::DefaultSettings();
  ctest::AddEveryKind(store, s);
  // The Japanese strings below the rest, inside a frame of their own.
  const int first = store.ObjCount;
  ctest::AddJapaneseStrings(store);
  for (int o = first; o < store.ObjCount; ++o)
    for (int n = 0; n <= (store.KindOf(o) == kString ? 0 : store.Head(o, LastNode)); ++n)
      store.NodeY(o, n) += 520;
  const QImage screen = ctest::ScreenPicture(store, s);
  const std::string gra = ctest::ExportText(store, s, kExportGra);
  ASSERT_FALSE(gra.empty());

  const std::string dir = ctest::KeptDir("ngraph");
  ctest::WriteFile(dir + "/every_kind.gra", gra);
  ctest::WriteFile(dir + "/every_kind.ngp", "new merge\n\tmerge::file='every_kind.gra'\n");
  ASSERT_TRUE(screen.save(QString::fromStdString(dir + "/every_kind_screen.png")));
  // Without a display ngp2 says so on standard error; a reader complaint
  // starts with the object's name.
  const ctest::Ran ran = ctest::RunIn(dir, "ngp2 -d 150 -png every_kind.ngp");
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err.find("merge:"), std::string::npos) << ran.err;
  QImage drawn(QString::fromStdString(dir + "/every_kind.png"));
  ASSERT_FALSE(drawn.isNull()) << ran.out << ran.err;
  // Ngraph draws every line style solid; cells of about a millimetre still
  // see a picture out of place or out of shape.
  const ctest::InkMatch m = ctest::CompareInk(screen, drawn, 120);
  EXPECT_GT(m.covered, 0.88) << "screen ink without Ngraph ink nearby";
  EXPECT_GT(m.explained, 0.95) << "Ngraph ink where the screen has none";
}

}  // namespace
}  // namespace vexo
