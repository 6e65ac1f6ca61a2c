// SPDX-License-Identifier: MIT
#include "consumer_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/store_builder.h"
#include "export/write_export.h"
#include "model/geometry.h"
#include "platform/fonts.h"
#include "platform/image_surface.h"
#include "render/measure.h"
#include "render/render.h"

namespace vexo::ctest {

namespace {

using testing::AddLine;
using testing::Pt;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

void ArrowOn(Store& store, const Settings& s, int owner, int node, int width) {
  const int h = AddLine(store, kArrowHead, {{0, 0}, {0, 0}, {0, 0}}, width, owner, node);
  PlaceArrowHead(store, s.Arrows(), owner, node, h);
}

bool Inked(QRgb p) { return qGray(p) < 128; }

}  // namespace

Settings DefaultSettings() {
  Settings s = Settings{};
  s.JapaneseFontsOK = ProbeJapaneseFont();
  return s;
}

void AddEveryKind(Store& store, const Settings& s) {
  const float cw = 50, ch = 50;
  // Rows 0..4: the line kinds and boxes, 12 columns of width class x line style.
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 12; ++col) {
      const int width = col / 4, style = col % 4;
      const float x = 10 + static_cast<float>(col) * cw, y = 10 + static_cast<float>(row) * ch;
      switch (row) {
        case 0: {
          const int z = AddLine(store, kZigzag,
                                {{x + 5, y + 44}, {x + 20, y + 6}, {x + 44, y + 34}}, width, style);
          ArrowOn(store, s, z, 2, width);
          break;
        }
        case 1:
          AddLine(
              store, kPolygon,
              {{x + 6, y + 6}, {x + 44, y + 14}, {x + 34, y + 44}, {x + 8, y + 36}, {x + 6, y + 6}},
              width, style);
          break;
        case 2: {
          const int c = AddLine(
              store, kCurve, {{x + 4, y + 40}, {x + 16, y + 12}, {x + 30, y + 26}, {x + 46, y + 8}},
              width, style);
          ArrowOn(store, s, c, 0, width);
          break;
        }
        case 3:
          AddLine(store, kClosedCurve,
                  {{x + 25, y + 4},
                   {x + 46, y + 25},
                   {x + 25, y + 46},
                   {x + 4, y + 25},
                   {x + 25, y + 4}},
                  width, style);
          break;
        case 4:
          AddLine(store, kBox, {{x + 6, y + 6}, {x + 44, y + 44}}, width, style);
          break;
      }
    }
  }
  // Row 5: per width class a circle, an arc with an arrow head, an arc across
  // angle 0, a flat and a tall ellipse.
  for (int width = 0; width < 3; ++width) {
    const float x = 10 + static_cast<float>(width) * 4 * cw, y = 10 + 5 * ch;
    testing::AddCircle(store, {x + 25, y + 25}, 20, width);
    const int a = testing::AddArc(store, {x + cw + 25, y + 30}, 20, 0.5f, 2.8f, width);
    ArrowOn(store, s, a, 2, width);
    testing::AddArc(store, {x + 2 * cw + 25, y + 25}, 20, 5.0f, 1.0f, width);
    AddLine(store, kEllipse, {{x + 3 * cw + 25, y + 15}, {x + 3 * cw + 47, y + 15}, {22, 0.4f}},
            width);
    AddLine(store, kEllipse, {{x + 3 * cw + 25, y + 38}, {x + 3 * cw + 25, y + 26}, {12, 2}},
            width);
  }
  // Row 6: filled boxes, fill density 1..3 per width class, the last ones dashed.
  for (int width = 0; width < 3; ++width) {
    for (int fill = 1; fill <= 3; ++fill) {
      const float x = 10 + static_cast<float>(width * 3 + fill - 1) * 66, y = 10 + 6 * ch;
      AddLine(store, kFilledBox, {{x + 4, y + 6}, {x + 60, y + 44}}, width, fill == 3 ? 2 : 0,
              fill);
    }
  }
  // Strings: both sizes, every style, every kind of markup and TeX's special
  // characters.
  const struct {
    const char16_t* text;
    int size, style;
  } strings[] = {
      {u"Roman 10pt: a^2@b + x_i@ = y^n_k@", 10, 0},
      {u"Bold 12pt: E = mc^2 and H_2@O", 12, 1},
      {u"Italic 10pt: 50% #1 $5 & {x} <a> |b| ~c", 10, 2},
      {u"Bold italic 12pt: \\^ \\_ \\@ \\\\ \\q open^sup", 12, 3},
      {u"12pt roman: @redundant^^ok@@ tail_sub", 12, 0},
      {u"10pt bold: a-b, f(x)^{2}@", 10, 1},
  };
  for (int i = 0; i < 6; ++i) {
    const float y = 10 + 7 * ch + 8 + static_cast<float>(i) * 24;
    testing::AddString(store, {20, y}, strings[i].text, strings[i].size, strings[i].style);
  }
  // The frame.
  AddLine(store, kBox, {{2, 2}, {12 * cw + 18, 7 * ch + 6 * 24 + 30}}, 0, 0);
}

void AddJapaneseStrings(Store& store) {
  const struct {
    const char16_t* text;
    int size, style;
  } strings[] = {
      // Mincho, 10 points: trail bytes 0x5C (hyou, so, juu, nou).
      {u"\u8868\u30bd\u5341\u80fd\u3068\u65e5\u672c\u8a9e", 10, 0},
      // Gothic, 12 points, with a superscript inside.
      {u"\u30b4\u30b7\u30c3\u30af x^2@ \u4f53", 12, 1},
      // Mincho italic slot, 12 points, with a subscript of Japanese text.
      {u"\u660e\u671d a_\u6dfb\u5b57@ b", 12, 2},
      // Gothic bold italic slot, 10 points, mixed runs.
      {u"AB\u6f22\u5b57CD\u304b\u306a", 10, 3},
  };
  for (int i = 0; i < 4; ++i) {
    const float y = 12 + static_cast<float>(i) * 30;
    testing::AddString(store, {14, y}, strings[i].text, strings[i].size, strings[i].style);
  }
  AddLine(store, kBox, {{2, 2}, {260, 134}}, 0, 0);
}

QImage ScreenPicture(Store& store, const Settings& s) {
  MeasureExtents(store, s, 800L * 15, 600L * 15);
  ImageSurface surface(840, 1188);
  RedrawAll(store, s, surface, GridState{});
  return Trimmed(surface.Image());
}

std::string ExportText(const Store& store, const Settings& s, int type) {
  std::ostringstream out;
  std::string error;
  if (!WriteExport(out, store, s, type, "UTF-8", error)) return {};
  return out.str();
}

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    const std::string candidate = dir + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

Ran RunIn(const std::string& dir, const std::string& command, int seconds) {
  const std::string out = dir + "/.run.out", err = dir + "/.run.err";
  const std::string line = "cd " + Quote(dir) + " && timeout " + std::to_string(seconds) +
                           " sh -c " + Quote(command) + " </dev/null >" + Quote(out) + " 2>" +
                           Quote(err);
  const int status = std::system(line.c_str());
  Ran r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  std::error_code ec;
  std::filesystem::remove(out, ec);
  std::filesystem::remove(err, ec);
  return r;
}

std::string KeptDir(const std::string& name) {
  const std::string dir = std::string(VEXO_BINARY_DIR) + "/consumers/" + name;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  return dir;
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

QImage Trimmed(const QImage& image) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      if (!Inked(line[x])) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {};
  return img.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

InkMatch CompareInk(const QImage& screen, const QImage& other, int cells) {
  const QImage a = Trimmed(screen), b = Trimmed(other);
  InkMatch m;
  if (a.isNull() || b.isNull()) return m;
  // The grid follows the screen picture's proportions.
  const int longer = std::max(a.width(), a.height());
  const int nx = std::max(1, cells * a.width() / longer);
  const int ny = std::max(1, cells * a.height() / longer);
  auto grid = [&](const QImage& img) {
    std::vector<char> g(static_cast<std::size_t>(nx * ny), 0);
    for (int y = 0; y < img.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      const int gy = std::min(ny - 1, y * ny / img.height());
      for (int x = 0; x < img.width(); ++x) {
        if (Inked(line[x]))
          g[static_cast<std::size_t>(gy * nx + std::min(nx - 1, x * nx / img.width()))] = 1;
      }
    }
    return g;
  };
  const std::vector<char> ga = grid(a), gb = grid(b);
  auto near = [&](const std::vector<char>& g, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int u = x + dx, v = y + dy;
        if (u >= 0 && v >= 0 && u < nx && v < ny && g[static_cast<std::size_t>(v * nx + u)])
          return true;
      }
    return false;
  };
  int inkA = 0, hitA = 0, inkB = 0, hitB = 0;
  for (int y = 0; y < ny; ++y)
    for (int x = 0; x < nx; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * nx + x);
      if (ga[i]) {
        ++inkA;
        hitA += near(gb, x, y);
      }
      if (gb[i]) {
        ++inkB;
        hitB += near(ga, x, y);
      }
    }
  m.covered = inkA ? static_cast<double>(hitA) / inkA : 0;
  m.explained = inkB ? static_cast<double>(hitB) / inkB : 0;
  return m;
}

InkMatch ComparePages(const QImage& a, const QImage& b, int radius) {
  InkMatch m;
  if (a.size() != b.size() || a.isNull()) return m;
  const int w = a.width(), h = a.height();
  auto mask = [&](const QImage& img) {
    std::vector<char> g(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < w; ++x) g[static_cast<std::size_t>(y) * w + x] = Inked(line[x]);
    }
    return g;
  };
  const QImage ca = a.convertToFormat(QImage::Format_RGB32);
  const QImage cb = b.convertToFormat(QImage::Format_RGB32);
  const std::vector<char> ga = mask(ca), gb = mask(cb);
  auto near = [&](const std::vector<char>& g, int x, int y) {
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        const int u = x + dx, v = y + dy;
        if (dx * dx + dy * dy <= radius * radius && u >= 0 && v >= 0 && u < w && v < h &&
            g[static_cast<std::size_t>(v) * w + u])
          return true;
      }
    return false;
  };
  long inkA = 0, hitA = 0, inkB = 0, hitB = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      if (ga[i]) {
        ++inkA;
        hitA += near(gb, x, y);
      }
      if (gb[i]) {
        ++inkB;
        hitB += near(ga, x, y);
      }
    }
  m.covered = inkA ? static_cast<double>(hitA) / static_cast<double>(inkA) : 1;
  m.explained = inkB ? static_cast<double>(hitB) / static_cast<double>(inkB) : 1;
  return m;
}

}  // namespace vexo::ctest
