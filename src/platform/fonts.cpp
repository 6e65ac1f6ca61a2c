// SPDX-License-Identifier: MIT
#include "platform/fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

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

// Under a Japanese locale the font database lists the IPA fonts by their
// Japanese names ("IPA明朝") and keeps the English ones as aliases, which
// hasFamily resolves and a plain look-up in families() does not.
bool Installed(const QString& family) { return QFontDatabase::hasFamily(family); }

// Style sheets and widgets name the Windows families directly. Unsubstituted,
// the fontconfig fall-back for them follows the locale (a wide Japanese
// gothic under LANG=ja_JP), so the captions would grow past their boxes. The
// metric-compatible families come first: the layouts were made for Arial's
// widths, which DejaVu exceeds.
void SubstituteWindowsFamilies() {
  QFont::insertSubstitutions(QStringLiteral("Arial"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                              QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(QStringLiteral("Courier New"),
                             {QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS"),
                              QStringLiteral("DejaVu Sans Mono")});
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
}
Q_COREAPP_STARTUP_FUNCTION(SubstituteWindowsFamilies)

}  // namespace

QString FontFamilyFor(const std::string& logicalName) {
  // Asking the font database goes through fontconfig's substitution each
  // time, which cost more than drawing the strings of a full redraw; the
  // installed fonts do not change while the program runs.
  static std::mutex guard;
  static std::map<std::string, QString> known;
  const std::lock_guard<std::mutex> lock(guard);
  if (const auto it = known.find(logicalName); it != known.end()) return it->second;
  QString found;
  for (const QString& c : Candidates(logicalName)) {
    if (Installed(c)) {
      found = c;
      break;
    }
  }
  known.emplace(logicalName, found);
  return found;
}

bool ProbeJapaneseFont() { return !FontFamilyFor("ＭＳ 明朝").isEmpty(); }

QFont MakeScreenFont(const std::string& logicalName, float points, bool bold, bool italic,
                     bool* ok) {
  QString family = FontFamilyFor(logicalName);
  if (ok) *ok = !family.isEmpty();
  if (family.isEmpty()) family = QStringLiteral("DejaVu Sans");
  QFont font(family);
  // Pixel sizes keep the text independent of the paint device's resolution.
  const double px = std::min(2000.0, std::max(1.0, static_cast<double>(points) * kPixelsPerPoint));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
  font.setBold(bold);
  font.setItalic(italic);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

}  // namespace vexo
