// SPDX-License-Identifier: MIT
#include "settings/settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <istream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "io/atomic_write.h"
#include "io/file_presence.h"
#include "model/pi.h"
#include "numbers/number_format.h"
#include "settings/settings_number.h"

namespace vexo {

namespace {

constexpr std::string_view kMarker = "[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]";

constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;

// More node slots than this would make the store too big to allocate sensibly.
constexpr long long kMaxNodeSlots = 1LL << 24;

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool ReadFlag(std::string_view value) { return Upper(value) == "TRUE"; }

std::optional<int32_t> ReadLong(std::string_view value) {
  auto v = ParseLenientNumber(value);
  if (!v) return std::nullopt;
  auto r = RoundHalfEvenIn(*v, INT32_MIN, INT32_MAX);
  if (!r) return std::nullopt;
  return static_cast<int32_t>(*r);
}

// MaxObject and MaxNode: rounded, and small enough that the store stays sane.
std::optional<int16_t> ReadCapacity(std::string_view value) {
  auto v = ParseLenientNumber(value);
  if (!v) return std::nullopt;
  auto r = RoundHalfEvenIn(*v, 4, 32767);
  if (!r) return std::nullopt;
  return static_cast<int16_t>(*r);
}

// Divisors and counts: floored, and at least 1 so nothing divides by zero.
std::optional<int16_t> ReadCount(std::string_view value) {
  auto v = ParseLenientNumber(value);
  if (!v) return std::nullopt;
  const double f = std::floor(*v);
  if (!(f >= 1 && f <= 32767)) return std::nullopt;
  return static_cast<int16_t>(f);
}

std::optional<float> ReadReal(std::string_view value) {
  auto v = ParseLenientNumber(value);
  // Checked before the conversion: a double beyond the float range has no
  // float value to convert to.
  if (!v || !(std::fabs(*v) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(*v);
}

std::optional<int32_t> ReadColor(std::string_view value) {
  auto v = ReadLong(value);
  if (!v || *v < -1 || *v > 0xFFFFFF) return std::nullopt;
  return v;
}

// The window is pulled back onto the screen when it would be taller or wider
// than nine tenths of it. An unknown screen size (0) leaves it alone.
void FitToScreen(int32_t& size, int32_t& edge, long screen) {
  if (screen <= 0) return;
  const double s = static_cast<double>(screen);
  if (static_cast<double>(size) > 0.9 * s) {
    size = static_cast<int32_t>(std::nearbyint(0.8 * s));
    edge = static_cast<int32_t>(std::nearbyint(0.1 * s));
  }
}

void ApplyLine(Settings& s, const std::string& key, std::string_view value, ScreenTwips screen) {
  auto setLong = [&](int32_t& target) {
    if (auto v = ReadLong(value)) target = *v;
  };
  auto setFlag = [&](bool& target) { target = ReadFlag(value); };
  auto setReal = [&](float& target) {
    if (auto v = ReadReal(value)) target = *v;
  };
  auto setCount = [&](int16_t& target) {
    if (auto v = ReadCount(value)) target = *v;
  };
  auto setColor = [&](int32_t& target) {
    if (auto v = ReadColor(value)) {
      target = *v;
      s.ColorGiven = true;
    }
  };

  if (key == "TOP") {
    setLong(s.MainTop);
  } else if (key == "LEFT") {
    setLong(s.MainLeft);
  } else if (key == "HEIGHT") {
    if (auto v = ReadLong(value)) {
      s.MainHeight = *v;
      FitToScreen(s.MainHeight, s.MainTop, screen.height);
    }
  } else if (key == "WIDTH") {
    if (auto v = ReadLong(value)) {
      s.MainWidth = *v;
      FitToScreen(s.MainWidth, s.MainLeft, screen.width);
    }
  } else if (key == "MAXOBJECT") {
    if (auto v = ReadCapacity(value)) s.MaxObject = *v;
  } else if (key == "MAXNODE") {
    if (auto v = ReadCapacity(value)) s.MaxNode = *v;
  } else if (key == "LOADINGPATH") {
    s.LoadingPath = std::string(value);
  } else if (key == "STRINGTOP") {
    setLong(s.StringTop);
  } else if (key == "STRINGLEFT") {
    setLong(s.StringLeft);
  } else if (key == "PREVIEWTOP") {
    setLong(s.PreviewTop);
  } else if (key == "PREVIEWLEFT") {
    setLong(s.PreviewLeft);
  } else if (key == "SOUND") {
    setFlag(s.Sound);
  } else if (key == "VOICE") {
    setFlag(s.Voice);
  } else if (key == "JAPANESE") {
    setFlag(s.Japanese);
  } else if (key == "NGRAPHPITCH") {
    setFlag(s.NgraphPitch);
  } else if (key == "XPT") {
    setFlag(s.Xpt);
  } else if (key == "NTTJTEX") {
    setFlag(s.NTTJTeX);
  } else if (key == "EEPICSUP") {
    setFlag(s.Eepicsup);
  } else if (key == "EEPICARROW") {
    setFlag(s.Eepicarrow);
  } else if (key == "ARROWHEAD") {
    setReal(s.arrowhead);
  } else if (key == "DARROWHEAD") {
    setReal(s.darrowhead);
  } else if (key == "NARROWDIRECT") {
    setCount(s.narrowdirect);
  } else if (key == "NARCARROWD") {
    setCount(s.narcarrowd);
  } else if (key == "DASHLIMIT") {
    setReal(s.DashLimit);
  } else if (key == "INTERPOLLIMIT") {
    setReal(s.InterpolLimit);
  } else if (key == "INTERPOLCURVE") {
    setCount(s.InterpolCurve);
  } else if (key == "INTERPOLANG") {
    setCount(s.InterpolAng);
  } else if (key == "MAINBACKCOLOR") {
    setColor(s.MainBackColor);
  } else if (key == "MAINFORECOLOR") {
    setColor(s.MainForeColor);
  } else if (key.size() == 7 && key.compare(0, 6, "RECENT") == 0 && key[6] >= '1' &&
             key[6] < static_cast<char>('1' + kMaxRecentFiles)) {
    // Read in key order whatever the line order; gaps close after reading.
    const std::size_t i = static_cast<std::size_t>(key[6] - '1');
    if (s.RecentFiles.size() <= i) s.RecentFiles.resize(i + 1);
    s.RecentFiles[i] = std::string(value);
  } else if (key == "SNAPNODES") {
    setFlag(s.Snap.nodes);
  } else if (key == "SNAPCENTRES") {
    setFlag(s.Snap.centres);
  } else if (key == "SNAPONOBJECTS") {
    setFlag(s.Snap.onObjects);
  } else if (key == "SNAPINTERSECTIONS") {
    setFlag(s.Snap.intersections);
  } else if (key == "SNAPANGLES") {
    setFlag(s.Snap.angles);
  } else if (key == "ZOOM") {
    // Only a step the view offers; anything else leaves the plain view.
    if (auto v = ReadLong(value)) {
      for (int step : kZoomSteps) {
        if (*v == step) s.Zoom = static_cast<int16_t>(step);
      }
    }
  }
}

void ReadLines(Settings& s, std::istream& in, ScreenTwips screen) {
  // A settings file is a few hundred bytes; a device or an endless pipe given
  // as one must not fill the memory. A line cut by the limit is not used.
  std::string text;
  std::array<char, 1 << 14> chunk{};
  while (text.size() < kMaxSettingsBytes) {
    const std::size_t want = std::min(chunk.size(), kMaxSettingsBytes - text.size());
    in.read(chunk.data(), static_cast<std::streamsize>(want));
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (static_cast<std::size_t>(in.gcount()) < want) break;
  }
  if (text.size() == kMaxSettingsBytes) {
    const std::size_t lastEnd = text.rfind('\n');
    text.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
  }

  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '[') {
      if (line == kMarker) s.FirstRun = false;
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) {
      ApplyLine(s, Upper(line.substr(0, eq)), line.substr(eq + 1), screen);
      continue;
    }
    if (Upper(line.substr(0, 3)) == "END") break;
  }
}

const char* FlagText(bool v) { return v ? "True" : "False"; }

}  // namespace

void Settings::SyncDerived() {
  PitchFamily = NgraphPitch ? 1 : 0;
  SizeDeclSet = Xpt ? 0 : 1;
  JTeXType = NTTJTeX ? 0 : 1;
  StyleFileIndex = Eepicsup ? 1 : 0;
  ArrowAngle = pi / static_cast<float>(narrowdirect);
  ArcArrowCorrection = pi / static_cast<float>(narcarrowd);
}

namespace {

// The whole reading but for the file: defaults, the lines of in (when given),
// then the derived values and tables.
void ReadSettingsFrom(Settings& s, std::istream* in, const std::string& appDir,
                      ScreenTwips screen) {
  s = Settings{};
  s.AppDir = appDir.empty() ? "./" : appDir;
  if (s.AppDir.back() != '/') s.AppDir += '/';
  s.LoadingPath = s.AppDir;
  s.PreviewTop = s.MainTop;
  s.PreviewLeft = s.MainLeft;
  s.FirstRun = true;

  if (in) ReadLines(s, *in, screen);
  std::erase(s.RecentFiles, std::string());

  if (s.Voice && !s.Sound) s.Voice = false;
  if (s.Eepicarrow && !s.Eepicsup) s.Eepicarrow = false;

  const long long slots =
      (static_cast<long long>(s.MaxObject) + 1) * (static_cast<long long>(s.MaxNode) + 1);
  if (slots > kMaxNodeSlots) {
    s.MaxObject = 255;
    s.MaxNode = 31;
  }

  s.SyncDerived();
}

}  // namespace

void RememberRecentFile(Settings& s, const std::string& path) {
  // A line end in the name would break the settings file's lines.
  if (path.empty() || path.find_first_of("\r\n") != std::string::npos) return;
  std::erase(s.RecentFiles, path);
  s.RecentFiles.insert(s.RecentFiles.begin(), path);
  if (s.RecentFiles.size() > kMaxRecentFiles) s.RecentFiles.resize(kMaxRecentFiles);
}

void ReadSettings(Settings& s, const std::string& path, const std::string& appDir,
                  ScreenTwips screen) {
  if (FileIsAbsent(path)) {
    ReadSettingsFrom(s, nullptr, appDir, screen);
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ReadSettingsFrom(s, in ? &in : nullptr, appDir, screen);
}

void ReadSettings(Settings& s, std::istream& in, const std::string& appDir, ScreenTwips screen) {
  ReadSettingsFrom(s, &in, appDir, screen);
}

bool WriteSettings(const Settings& s, const std::string& path, std::string* reason) {
  std::string text;
  auto line = [&](std::string_view l) {
    text += l;
    text += "\r\n";
  };
  auto item = [&](std::string_view key, const std::string& value) {
    // A value the file cannot carry back (a line end would start a line of
    // its own, which the reader takes as a key) is left out: its key reads
    // back as the default.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return;
    text += key;
    text += '=';
    text += value;
    text += "\r\n";
  };
  auto num = [](long long v) { return std::to_string(v); };

  line(kMarker);
  line("[   Setting may be changed by directly editing this file.]");
  line("[   To retrieve default settings, remove this file.]");
  line("[Top]");
  item("Top", num(s.MainTop));
  line("[Left]");
  item("Left", num(s.MainLeft));
  line("[Height]");
  item("Height", num(s.MainHeight));
  line("[Width]");
  item("Width", num(s.MainWidth));
  line("[MaxObject = (maximum number of the objects)-1]");
  item("MaxObject", num(s.MaxObject));
  line("[MaxNode = (max. # of nodes in one obj)-1 and max. string length]");
  item("MaxNode", num(s.MaxNode));
  line("[LoadingPath]");
  item("LoadingPath", s.LoadingPath);
  line("[StringTop]");
  item("StringTop", num(s.StringTop));
  line("[StringLeft]");
  item("StringLeft", num(s.StringLeft));
  line("[PreviewTop]");
  item("PreviewTop", num(s.PreviewTop));
  line("[PreviewLeft]");
  item("PreviewLeft", num(s.PreviewLeft));
  line("[Sound]");
  item("Sound", FlagText(s.Sound));
  line("[Voice]");
  item("Voice", FlagText(s.Voice));
  line("[Language]");
  item("Japanese", FlagText(s.Japanese));
  line("[Character Pitch]");
  item("NgraphPitch", FlagText(s.NgraphPitch));
  line("[Font Size Set]");
  item("Xpt", FlagText(s.Xpt));
  line("[Japanese TeX]");
  item("NTTJTeX", FlagText(s.NTTJTeX));
  line("[Style File]");
  item("Eepicsup", FlagText(s.Eepicsup));
  line("[Arrow Head]");
  item("Eepicarrow", FlagText(s.Eepicarrow));
  line("[Arrow Head Proportion]");
  line("[  length = (arrowhead + darrowhead * thickness) times 0.25mm]");
  item("arrowhead", PlainReal(s.arrowhead));
  item("darrowhead", PlainReal(s.darrowhead));
  line("[  angle = Pi / narrowdirect]");
  item("narrowdirect", num(s.narrowdirect));
  line("[  inward correction angle for arcs = Pi / narcarrowd]");
  item("narcarrowd", num(s.narcarrowd));
  line("[DashLimit: use \\dashline[0] if distance < DashLimit in eepic.sty]");
  item("DashLimit", PlainReal(s.DashLimit));
  line("[InterpolLimit : no interpolation if distance < interpollimit]");
  item("InterpolLimit", PlainReal(s.InterpolLimit));
  line("[InterpolCurve = # of interpolation points between two nodes]");
  item("InterpolCurve", num(s.InterpolCurve));
  line("[Pi / InterpolAng = interpol. pts. at every this angle]");
  item("InterpolAng", num(s.InterpolAng));
  if (s.ColorGiven) {
    if (s.MainBackColor >= 0) {
      line("[MainBackColor]");
      item("MainBackColor", num(s.MainBackColor));
    }
    if (s.MainForeColor >= 0) {
      line("[MainForeColor]");
      item("MainForeColor", num(s.MainForeColor));
    }
  }
  if (!s.RecentFiles.empty()) {
    line("[Recent files, the latest first]");
    for (std::size_t i = 0; i < s.RecentFiles.size() && i < kMaxRecentFiles; ++i) {
      item("Recent" + std::to_string(i + 1), s.RecentFiles[i]);
    }
  }
  // Only the modes that are on, so a default file keeps its lines.
  if (s.Snap.Any())
    line("[Snap: F4 nodes, F5 centres, F6 on objects, F7 intersections, F8 angles]");
  if (s.Snap.nodes) item("SnapNodes", FlagText(true));
  if (s.Snap.centres) item("SnapCentres", FlagText(true));
  if (s.Snap.onObjects) item("SnapOnObjects", FlagText(true));
  if (s.Snap.intersections) item("SnapIntersections", FlagText(true));
  if (s.Snap.angles) item("SnapAngles", FlagText(true));
  if (s.Zoom != 100) {
    line("[Zoom = percent of the drawing area's view]");
    item("Zoom", num(s.Zoom));
  }
  line("[End: Do NOT remove these two last lines.]");
  line("END");

  return WriteFileReplacing(path, text, reason);
}

}  // namespace vexo
