// SPDX-License-Identifier: MIT
// Drawings, tool runs and a coarse picture comparison for the tests that hand
// our exports to the programs that read them (TeX, Ngraph).
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "model/store.h"
#include "settings/settings.h"

namespace vexo::ctest {

// Settings with filled tables, as after start-up with the defaults.
Settings DefaultSettings();

// Every kind in every width class and line style, arrow heads, filled boxes
// of each density, and strings of both sizes in every style with every kind
// of markup, inside a frame box that fixes the picture's outline.
void AddEveryKind(Store& store, const Settings& s);
// Strings with Japanese text (mincho and gothic, both sizes, with markup and
// characters whose Shift_JIS code ends in a backslash byte) in a frame box.
void AddJapaneseStrings(Store& store);

// The drawing as the screen shows it, after the extents were measured the
// way a save measures them; the image is cut to the inked area.
QImage ScreenPicture(Store& store, const Settings& s);

// The export of type as the driver writes it (wide characters in UTF-8).
std::string ExportText(const Store& store, const Settings& s, int type);

// The full path of program on PATH, or an empty text.
std::string FindProgram(const std::string& name);

struct Ran {
  int status = -1;  // exit status; -1 when killed or not started
  std::string out, err;
};
// Runs the shell command line in dir with a time limit (seconds).
Ran RunIn(const std::string& dir, const std::string& command, int seconds = 120);

// A directory under the build tree for files a person may want to look at;
// made empty.
std::string KeptDir(const std::string& name);

void WriteFile(const std::string& path, const std::string& text);

// The image cut to its inked area (pixels darker than mid grey).
QImage Trimmed(const QImage& image);

// Both pictures cut to their ink and laid on a grid of cells across the
// longer side. covered: the share of the screen's inked cells with ink in the
// other picture within one cell; explained: the share of the other's inked
// cells with screen ink within one cell.
struct InkMatch {
  double covered = 0, explained = 0;
};
InkMatch CompareInk(const QImage& screen, const QImage& other, int cells = 40);
// Two pages of the same size, pixel by pixel: covered is the share of a's
// inked pixels with ink of b within radius pixels, explained the other way
// round (pages of other sizes match nothing).
InkMatch ComparePages(const QImage& a, const QImage& b, int radius);

}  // namespace vexo::ctest
