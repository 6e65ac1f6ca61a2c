// SPDX-License-Identifier: MIT
// The Windows font names the program asks for, mapped to fonts installed here.
#pragma once

#include <QFont>
#include <QString>
#include <string>

namespace vexo {

// The installed family standing in for a logical font name ("MS Sans Serif",
// "Arial", "ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐゴシック"); empty when none is
// installed or the name is unknown. Needs a QGuiApplication.
QString FontFamilyFor(const std::string& logicalName);

// True exactly when a stand-in for the Mincho font is installed.
bool ProbeJapaneseFont();

// The drawing area's fonts: 96 dots per inch, one pixel per page unit, no
// antialiasing so that invert mode inverts whole pixels. ok is false when the
// name has no installed stand-in; the font is then the sans-serif stand-in.
QFont MakeScreenFont(const std::string& logicalName, float points, bool bold, bool italic,
                     bool* ok = nullptr);

// Pixels per point on the drawing area.
inline constexpr double kPixelsPerPoint = 96.0 / 72.0;

}  // namespace vexo
