#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace vexo {

namespace {

// Stand-ins in order of preference.
QStringList Candidates(const std::string& logicalName) {
  const QString name = QString::fromStdString(logicalName);
  if (name == QStringLiteral("MS Sans Serif") || name == QStringLiteral("Arial"))
    return {QStringLiteral("DejaVu Sans")};
  if (name == QStringLiteral("ＭＳ 明朝"))
    return {QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP")};
  if (name == QStringLiteral("ＭＳ ゴシック"))
    return {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")};
  if (name == QStringLiteral("ＭＳ Ｐゴシック"))
    return {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
  return {};
}

bool Installed(const QString& family) {
  const QStringList families = QFontDatabase::families();
  for (const QString& f : families)
    if (f.compare(family, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

QString FontFamilyFor(const std::string& logicalName) {
  for (const QString& c : Candidates(logicalName))
    if (Installed(c)) return c;
  return {};
}

bool ProbeJapaneseFont() { return !FontFamilyFor("ＭＳ 明朝").isEmpty(); }

QFont MakeScreenFont(const std::string& logicalName, float points, bool bold, bool italic,
                     bool* ok) {
  QString family = FontFamilyFor(logicalName);
  if (ok) *ok = !family.isEmpty();
  if (family.isEmpty()) family = QStringLiteral("DejaVu Sans");
  QFont font(family);
  // Pixel sizes keep the text independent of the paint device's resolution.
  const double px =
      std::min(2000.0, std::max(1.0, static_cast<double>(points) * kPixelsPerPoint));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
  font.setBold(bold);
  font.setItalic(italic);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

}  // namespace vexo
