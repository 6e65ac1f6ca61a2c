// SPDX-License-Identifier: MIT
// The user settings kept in Vexo.ini, their derived values and the constant
// tables.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "model/arrow_shape.h"
#include "model/pi.h"

namespace vexo {

// Constant tables of the exporters and of the string renderer.
struct Tables {
  // [SizeDeclSet][size index 0 = 10 pt, 1 = 12 pt][Style]
  std::array<std::array<std::array<std::string, 4>, 2>, 2> TeXSizeDecl;
  // [JTeXType][size index][face 0 mincho, 1 gothic]
  std::array<std::array<std::array<std::string, 2>, 2>, 2> JTeXFontDecl;
  // [Fill 0..3]
  std::array<int, 4> GraFillCode{};
  // [Style 1..3]; entry 0 unused
  std::array<std::string, 4> PictexDashPattern;
  // [StyleFileIndex][dash index 1..5]; entry 0 unused
  std::array<std::array<std::string, 6>, 2> EepicDashCmd;
  // [Fill 1..3]; entry 0 unused
  std::array<std::string, 4> ShadeDensity;
  // [Style 1..3]; entry 0 unused
  std::array<std::string, 4> CurveDash;
  // Character metrics, [family 0 TeX, 1 Ngraph]...
  std::array<std::array<std::array<float, 95>, 4>, 2> CharWidth{};  // [fam][style][code-32]
  std::array<float, 2> WideCharWidth{};
  std::array<std::array<float, 4>, 2> CapHeight{};  // [fam][style]
  std::array<float, 2> WideHeight{};
  std::array<std::array<float, 3>, 2> ScriptShift{};  // [fam][script]
};

// The zoom steps of the drawing area's view, in percent.
inline constexpr std::array<int, 7> kZoomSteps = {50, 100, 200, 300, 400, 600, 800};

// The snap modes, each toggled by its key and kept in the file only while on.
struct SnapModes {
  bool nodes = false;          // F4
  bool centres = false;        // F5
  bool onObjects = false;      // F6
  bool intersections = false;  // F7
  bool angles = false;         // F8
  bool AnyPoint() const { return nodes || centres || onObjects || intersections; }
  bool Any() const { return AnyPoint() || angles; }
  bool operator==(const SnapModes&) const = default;
};

struct Settings {
  // Window geometry in twips.
  int32_t MainTop = 1000;
  int32_t MainLeft = 1000;
  int32_t MainHeight = 5600;
  int32_t MainWidth = 8000;
  int16_t MaxObject = 255;
  int16_t MaxNode = 31;
  std::string LoadingPath;  // AppDir by default
  int32_t StringTop = 65;
  int32_t StringLeft = 65;
  int32_t PreviewTop = 1000;
  int32_t PreviewLeft = 1000;
  bool Sound = false;
  bool Voice = false;
  bool Japanese = false;
  bool NgraphPitch = false;
  bool Xpt = true;
  bool NTTJTeX = true;
  bool Eepicsup = true;
  bool Eepicarrow = true;
  float arrowhead = 8;
  float darrowhead = 1.5f;
  int16_t narrowdirect = 9;
  int16_t narcarrowd = 30;
  float DashLimit = 41;
  float InterpolLimit = 5;
  int16_t InterpolCurve = 10;
  int16_t InterpolAng = 36;
  int32_t MainBackColor = -1;
  int32_t MainForeColor = -1;
  // The files last loaded or saved, the latest first; full paths.
  std::vector<std::string> RecentFiles;
  // The drawing area's zoom in percent, one of kZoomSteps.
  int16_t Zoom = 100;
  SnapModes Snap;

  // Derived values, kept consistent with the flags above.
  int PitchFamily = 0;
  int SizeDeclSet = 0;
  int JTeXType = 0;
  int StyleFileIndex = 1;
  bool ColorGiven = false;
  // pi / narrowdirect and pi / narcarrowd, here for the defaults.
  float ArrowAngle = pi / 9.0f;
  float ArcArrowCorrection = pi / 30.0f;
  bool FirstRun = true;
  bool JapaneseFontsOK = true;

  // The program's directory, always ending in a path separator.
  std::string AppDir;
  // Where the input and output panel goes when LoadingPath cannot be shown:
  // the home directory for an installed program; empty means AppDir.
  std::string StartDir;

  // The constant tables: one immutable set for the whole program, built on
  // first use (ConstantTables), reachable from every settings object.
  static const Tables& tables;

  // Recomputes every derived value above from the settings it depends on:
  // the table indices from the flags, the arrow angles from narrowdirect and
  // narcarrowd. Whoever changes those settings (the reader, the option
  // panel) calls it.
  void SyncDerived();

  // The arrow values the geometry reads.
  ArrowShape Arrows() const { return {arrowhead, darrowhead, ArrowAngle, ArcArrowCorrection}; }
  bool operator==(const Settings&) const = default;
};

inline constexpr std::size_t kMaxRecentFiles = 8;

// Puts path first among the recent files, once, keeping at most
// kMaxRecentFiles.
void RememberRecentFile(Settings& s, const std::string& path);

struct ScreenTwips {
  long width = 0;
  long height = 0;
};

// Defaults, then the file at path if there is one, then the derived values and
// tables. appDir is kept in AppDir and is the default LoadingPath. Never fails.
// Only the first MiB of the file is read (a longer one is taken as if it
// ended there).
void ReadSettings(Settings& s, const std::string& path, const std::string& appDir,
                  ScreenTwips screen);
// The same with the file's text from in.
void ReadSettings(Settings& s, std::istream& in, const std::string& appDir, ScreenTwips screen);

// Writes the whole file anew through a temporary file renamed into place.
// Returns false (and leaves any old file untouched) when the write fails,
// with the system's reason in reason when given.
bool WriteSettings(const Settings& s, const std::string& path, std::string* reason = nullptr);

// The constant tables, built once.
const Tables& ConstantTables();

}  // namespace vexo
