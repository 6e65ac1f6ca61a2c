// SPDX-License-Identifier: MIT
// The font stand-ins under any locale. The suite runs a second time under
// LC_ALL=ja_JP.UTF-8 (see CMakeLists.txt), where fontconfig names the IPA fonts
// in Japanese and falls back to a Japanese gothic for families it does not know.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <initializer_list>

#include "platform/fonts.h"

namespace vexo {
namespace {

bool Listed(std::initializer_list<const char*> names) {
  const QStringList families = QFontDatabase::families();
  for (const char* n : names)
    if (families.contains(QString::fromUtf8(n), Qt::CaseInsensitive)) return true;
  return false;
}

TEST(LocaleFonts, AnInstalledMinchoIsFoundByItsEnglishName) {
  if (!Listed({"IPAMincho", "IPA明朝"}))
    GTEST_SKIP() << "no Japanese font installed (fonts-ipafont-mincho)";
  EXPECT_TRUE(ProbeJapaneseFont());
  const QString mincho = FontFamilyFor("ＭＳ 明朝");
  ASSERT_FALSE(mincho.isEmpty());
  EXPECT_TRUE(QFontInfo(QFont(mincho)).family().contains("IPA")) << mincho.toStdString();
}

// The family drawn for a name a style sheet gives, without the foundry
// that fontconfig appends ("Nimbus Sans [urw]").
QString Drawn(const char* family) {
  return QFontInfo(QFont(QString::fromUtf8(family))).family().section(" [", 0, 0);
}

TEST(LocaleFonts, WindowsFamiliesInStyleSheetsGetLatinStandIns) {
  if (!Listed({"DejaVu Sans"})) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  const QStringList sans = {"Liberation Sans", "Nimbus Sans", "DejaVu Sans"};
  EXPECT_TRUE(sans.contains(Drawn("Arial"))) << Drawn("Arial").toStdString();
  const QStringList mono = {"Liberation Mono", "Nimbus Mono PS", "DejaVu Sans Mono"};
  EXPECT_TRUE(mono.contains(Drawn("Courier New"))) << Drawn("Courier New").toStdString();
  EXPECT_EQ(Drawn("MS Sans Serif"), "DejaVu Sans");
}

}  // namespace
}  // namespace vexo
