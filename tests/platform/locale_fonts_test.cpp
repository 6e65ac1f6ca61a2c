// The font stand-ins under any locale. The suite also runs under LANG=ja_JP
// (see CMakeLists.txt), where fontconfig names the IPA fonts in Japanese and
// falls back to a Japanese gothic for families it does not know.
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

TEST(LocaleFonts, WindowsFamiliesInStyleSheetsGetTheirStandIns) {
  if (!Listed({"DejaVu Sans"})) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  EXPECT_EQ(QFontInfo(QFont("Arial")).family(), "DejaVu Sans");
  EXPECT_EQ(QFontInfo(QFont("MS Sans Serif")).family(), "DejaVu Sans");
  EXPECT_EQ(QFontInfo(QFont("Courier New")).family(), "DejaVu Sans Mono");
}

}  // namespace
}  // namespace vexo
