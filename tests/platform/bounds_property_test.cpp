// SPDX-License-Identifier: MIT
// Property: for every kind, random and edge-case shapes lie inside the
// extents the renderer measures and inside every export's picture bounds.
// The points are sampled on the shape by other means than the program's own:
// straight interpolation of the nodes, the curve's parabolas in Lagrange form,
// circles, arcs and ellipses from their angles in double precision, and for
// strings the ink the screen font leaves on an image.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/store_builder.h"
#include "export/vector_shapes.h"
#include "export/write_export.h"
#include "export/xbm.h"
#include "model/arrow_shape.h"
#include "model/geometry.h"
#include "platform/image_surface.h"
#include "platform/pdf_render.h"
#include "render/measure.h"
#include "render/render.h"
#include "settings/settings.h"

namespace vexo {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct P {
  double x, y;
};

// A rectangle on the page, in page units (0.25 mm), y down.
struct Rect {
  double x0, y0, x1, y1;
  bool Holds(P p, double tol) const {
    return p.x >= x0 - tol && p.x <= x1 + tol && p.y >= y0 - tol && p.y <= y1 + tol;
  }
};

std::string Show(P p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }
std::string Show(const Rect& r) {
  return std::to_string(r.x0) + ".." + std::to_string(r.x1) + " x " + std::to_string(r.y0) + ".." +
         std::to_string(r.y1);
}

// A sampled point and how far it may lie outside: the measured extents take
// a curve's drawn pieces, whose chords the parabola bulges past.
struct Sample {
  P p;
  double slack = 0;
};

P Node(const Store& st, int o, int i) { return {st.NodeX(o, i), st.NodeY(o, i)}; }

void SampleSegment(P a, P b, std::vector<Sample>& out) {
  for (int k = 0; k <= 16; ++k) {
    const double t = k / 16.0;
    out.push_back({{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}});
  }
}

void SampleNodes(const Store& st, int o, int last, std::vector<Sample>& out) {
  for (int i = 1; i <= last; ++i) SampleSegment(Node(st, o, i - 1), Node(st, o, i), out);
}

// The parabola through three nodes at parameters 0, 1, 2, evaluated in
// Lagrange form. The screen cuts each node interval into at most 5 and at
// least 1 straight piece; the bulge past a chord over a parameter step h is
// |second difference| * h^2 / 8.
void SampleCurve(const Store& st, int o, int steps, std::vector<Sample>& out) {
  const int last = st.Head(o, LastNode);
  for (int j = 0; j + 2 <= last; ++j) {
    const P a = Node(st, o, j), b = Node(st, o, j + 1), c = Node(st, o, j + 2);
    const double bulge = std::max(std::fabs(a.x - 2 * b.x + c.x), std::fabs(a.y - 2 * b.y + c.y)) /
                         (8.0 * steps * steps);
    const double t0 = 0, t1 = j + 2 == last ? 2 : 1;
    for (int k = 0; k <= 32; ++k) {
      const double t = t0 + (t1 - t0) * k / 32.0;
      const double la = (t - 1) * (t - 2) / 2, lb = -t * (t - 2), lc = t * (t - 1) / 2;
      const P p{la * a.x + lb * b.x + lc * c.x, la * a.y + lb * b.y + lc * c.y};
      const bool onNode = std::fabs(t - std::round(t)) < 1e-12;
      out.push_back({p, onNode ? 0 : bulge});
    }
  }
}

// Points of the ellipse with half-axes hx across and hy down.
void SampleOval(P c, double hx, double hy, double from, double span, std::vector<Sample>& out) {
  for (int k = 0; k <= 64; ++k) {
    const double a = from + span * k / 64.0;
    out.push_back({{c.x + hx * std::cos(a), c.y - hy * std::sin(a)}});
  }
}

void SampleShape(const Store& st, int o, int steps, std::vector<Sample>& out) {
  const int last = st.Head(o, LastNode);
  switch (st.KindOf(o)) {
    case kZigzag:
    case kPolygon:
    case kArrowHead:
      SampleNodes(st, o, last, out);
      break;
    case kCurve:
    case kClosedCurve:
      SampleCurve(st, o, steps, out);
      break;
    case kCircle:
      SampleOval(Node(st, o, 0), st.NodeX(o, 2), st.NodeX(o, 2), 0, 2 * kPi, out);
      break;
    case kArc: {
      // Counter-clockwise on the screen from a0 to a1, through angle 0 when a1 < a0.
      const double a0 = st.NodeY(o, 3), a1 = st.NodeY(o, 4), r = st.NodeX(o, 3);
      const double span = a1 > a0 ? a1 - a0 : a1 - a0 + 2 * kPi;
      SampleOval(Node(st, o, 1), r, r, a0, span, out);
      break;
    }
    case kEllipse: {
      // Radius r on the longer half-axis; down over across is the aspect.
      const double r = st.NodeX(o, 2), aspect = st.NodeY(o, 2);
      SampleOval(Node(st, o, 0), r * std::min(1.0, 1 / aspect), r * std::min(1.0, aspect), 0,
                 2 * kPi, out);
      break;
    }
    case kBox:
    case kFilledBox: {
      const P a = Node(st, o, 0), c = Node(st, o, 1);
      const P b{c.x, a.y}, d{a.x, c.y};
      SampleSegment(a, b, out);
      SampleSegment(b, c, out);
      SampleSegment(c, d, out);
      SampleSegment(d, a, out);
      break;
    }
    case kString: {
      // The ink of the text as the screen paints it, a point in the middle
      // of each pixel. It may pass the measured box by up to two units: the
      // installed stand-in fonts are not those the width tables come from,
      // and a subscript is printed a unit lower than the box counts it
      // (its shift rounds down, the box's drop rounds up from 0.9 below).
      const P anchor = Node(st, o, 0);
      const ViewOrigin at{static_cast<float>(std::floor(anchor.x) - 40),
                          static_cast<float>(std::floor(anchor.y) - 40)};
      ImageSurface image(600, 160);
      image.SetBackColor(RgbOf(255, 255, 255));
      image.SetForeColor(0);
      image.Clear();
      DrawObject(st, Settings{}, image, o, DrawPass::Final, at);
      const QImage& img = image.Image();
      for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
          if (FromQRgb(img.pixel(x, y)) == image.BackColor()) continue;
          out.push_back({{x + at.x + 0.5, y + at.y + 0.5}, 2});
        }
      }
      break;
    }
    default:
      break;
  }
}

// ------------------------------------------------------------------ shapes

struct Shapes {
  std::mt19937 rng;
  std::uniform_real_distribution<float> coord{-50, 900};
  std::uniform_real_distribution<float> unit{0, 1};

  float Quarter(float v) { return std::round(v * 4) / 4; }
  testing::Pt Point() { return {Quarter(coord(rng)), Quarter(coord(rng))}; }
  float Angle() { return unit(rng) * 6.28318f; }
};

// Builds one shape (and the owner of an arrow head) into an empty store and
// returns the object to check.
using Build = std::function<int(Store&, Shapes&, int)>;

int Lines(Store& st, Shapes& g, int i, int kind) {
  const int n = i == 0 ? 2 : 2 + i % 6;
  std::vector<testing::Pt> pts;
  for (int k = 0; k < n; ++k) pts.push_back(i == 1 ? testing::Pt{300, 300} : g.Point());
  if (kind == kPolygon) pts.push_back(pts.front());
  const int o = testing::BeginObject(st, kind, static_cast<int>(pts.size()) - 1, 0, 0, i % 3, 0, 0);
  for (std::size_t k = 0; k < pts.size(); ++k) {
    st.NodeX(o, static_cast<int>(k)) = pts[k].x;
    st.NodeY(o, static_cast<int>(k)) = pts[k].y;
  }
  return o;
}

int Curve(Store& st, Shapes& g, int i, bool closed) {
  int n = 3 + 2 * (i % 5);  // odd node counts
  if (closed && n < 5) n = 5;
  std::vector<testing::Pt> pts;
  const testing::Pt c = g.Point();
  for (int k = 0; k < n; ++k) {
    // Near a centre, so that the parabolas turn sharply; the first case is a
    // hairpin through one point.
    const float spread = i == 0 ? 0 : 40 + 200 * g.unit(g.rng);
    pts.push_back({g.Quarter(c.x + spread * (g.unit(g.rng) - 0.5f)),
                   g.Quarter(c.y + spread * (g.unit(g.rng) - 0.5f))});
  }
  if (i == 1) pts[2] = pts[0];  // a hairpin
  if (closed) pts.back() = pts.front();
  const int kind = closed ? kClosedCurve : kCurve;
  const int o = testing::BeginObject(st, kind, n - 1, 0, 0, 0, 0, 0);
  for (int k = 0; k < n; ++k) {
    st.NodeX(o, k) = pts[static_cast<std::size_t>(k)].x;
    st.NodeY(o, k) = pts[static_cast<std::size_t>(k)].y;
  }
  return o;
}

int Circle(Store& st, Shapes& g, int i) {
  const float r = i == 0 ? 0 : i == 1 ? 0.25f : g.Quarter(1 + 300 * g.unit(g.rng));
  return testing::AddCircle(st, g.Point(), r, i % 3);
}

int Arc(Store& st, Shapes& g, int i) {
  // Edge cases: ends on the quarter angles, a hair short of a full turn, and
  // through angle 0 both ways round.
  const float q = 3.14159f / 2;
  const float cases[][2] = {
      {0, q},         {q, 2 * q},   {3 * q, 0.001f}, {0.001f, 6.2822f}, {6.2822f, 0.001f},
      {2 * q, 3 * q}, {5.5f, 1.0f}, {1.0f, 5.5f}};
  float a0 = g.Angle(), a1 = g.Angle();
  if (i < static_cast<int>(std::size(cases))) a0 = cases[i][0], a1 = cases[i][1];
  return testing::AddArc(st, g.Point(), g.Quarter(2 + 250 * g.unit(g.rng)), a0, a1, i % 3);
}

int Ellipse(Store& st, Shapes& g, int i) {
  const float aspects[] = {1, 0.1f, 10, 0.5f, 2, 0.999f, 1.001f};
  const float aspect =
      i < static_cast<int>(std::size(aspects)) ? aspects[i] : 0.05f + 5 * g.unit(g.rng);
  const float r = g.Quarter(1 + 250 * g.unit(g.rng));
  const testing::Pt c = g.Point();
  return testing::AddLine(st, kEllipse, {{c.x, c.y}, {c.x, c.y - r}, {r, aspect}}, i % 3);
}

int Box(Store& st, Shapes& g, int i) {
  const testing::Pt a = g.Point();
  const testing::Pt b = i == 0 ? a : i == 1 ? testing::Pt{a.x, a.y + 40} : g.Point();
  return testing::AddLine(st, i % 2 ? kFilledBox : kBox, {{a.x, a.y}, {b.x, b.y}}, i % 3, 0,
                          i % 2 ? 1 + i % 3 : 0);
}

int Text(Store& st, Shapes& g, int i) {
  // Capitals, digits and signs that stay on the line: the box is the
  // capital height, so descenders would reach below it.
  const std::u16string texts[] = {u"VEXO",       u"E = MC^2@", u"H_2@O",        u"X^2_I@ + Y_N@",
                                  u"\\^ 1.5 AB", u"M",         u"WWW MMM 0000", u"A^B^C_D_E"};
  const testing::Pt p = g.Point();
  return testing::AddString(st, {p.x, p.y}, texts[i % std::size(texts)], i % 2 ? 12 : 10, i % 4);
}

int Arrow(Store& st, Shapes& g, int i) {
  int owner;
  if (i % 3 == 2) {
    owner = Arc(st, g, i);
  } else if (i % 3 == 1) {
    owner = Curve(st, g, i + 2, false);
  } else {
    owner = Lines(st, g, i + 2, kZigzag);
  }
  const int k = i % 2 ? 0 : st.Head(owner, LastNode);
  const int h = testing::AddArrowHead(st, owner, k);
  PlaceArrowHead(st, ArrowShape{}, owner, k, h);
  return h;
}

// ------------------------------------------------------------------ the exports' bounds

// What an export's picture holds, as a page rectangle, and how finely the
// export prints it.
struct Bounds {
  std::string name;
  Rect rect;
  double tol;
};

std::string TextExport(const Store& st, const Settings& s, int type) {
  std::ostringstream out;
  std::string error;
  EXPECT_TRUE(WriteExport(out, st, s, type, "UTF-8", error)) << error;
  return out.str();
}

double Number(const std::string& text, const std::regex& re, int group = 1) {
  std::smatch m;
  if (!std::regex_search(text, m, re)) {
    ADD_FAILURE() << "no " << m.size() << " match in:\n" << text.substr(0, 400);
    return 0;
  }
  return std::stod(m[group].str());
}

std::vector<Bounds> ExportBounds(const Store& st, const Settings& s) {
  std::vector<Bounds> all;
  const double minX = st.BoxMinX, maxY = st.BoxMaxY;

  // TeX pictures: y goes up from the bottom extent, in page units; the
  // \hspace comment is the width in millimetres.
  const std::regex hspace(R"(% \\hspace\{([-0-9.]+)mm\})");
  {
    const std::string t = TextExport(st, s, kExportPictex);
    std::smatch m;
    const std::regex area(
        R"(\\setplotarea x from ([-0-9.]+) to ([-0-9.]+), y from 0 to ([-0-9.]+))");
    if (std::regex_search(t, m, area)) {
      all.push_back({"PiCTeX plot area",
                     {std::stod(m[1]), maxY - std::stod(m[3]), std::stod(m[2]), maxY},
                     0.001});
    } else {
      ADD_FAILURE() << "no plot area:\n" << t.substr(0, 400);
    }
    // Whole millimetres, cut down.
    all.push_back({"PiCTeX \\hspace", {minX, -1e9, minX + 4 * Number(t, hspace), 1e9}, 4});
  }
  for (int type : {kExportEepic, kExportEepicemu, kExportCurves}) {
    const std::string t = TextExport(st, s, type);
    std::smatch m;
    const std::regex pic(R"(\\begin\{picture\}\(([-0-9.]+),([-0-9.]+)\)\(([-0-9.]+),([-0-9.]+)\))");
    const std::string name = "TeX picture of type " + std::to_string(type);
    if (std::regex_search(t, m, pic)) {
      const double w = std::stod(m[1]), h = std::stod(m[2]);
      const double x0 = std::stod(m[3]), y0 = std::stod(m[4]);
      all.push_back({name, {x0, maxY - (y0 + h), x0 + w, maxY - y0}, 0.001});
    } else {
      ADD_FAILURE() << "no picture in " << name << ":\n" << t.substr(0, 400);
    }
    all.push_back({name + " \\hspace", {minX, -1e9, minX + 4 * Number(t, hspace), 1e9}, 0.004});
  }

  const VectorFrame f = VectorFrameOf(st);
  {
    // Millimetres from the frame's top-left corner, y up.
    const std::string t = TextExport(st, s, kExportTikz);
    std::smatch m;
    const std::regex box(R"(\\useasboundingbox \(0,0\) rectangle \(([-0-9.]+),([-0-9.]+)\))");
    if (std::regex_search(t, m, box)) {
      const double w = 4 * std::stod(m[1]), h = 4 * std::stod(m[2]);
      all.push_back({"TikZ bounding box", {f.minX, f.maxY - h, f.minX + w, f.maxY}, 0.004});
    } else {
      ADD_FAILURE() << "no bounding box:\n" << t.substr(0, 400);
    }
  }
  {
    const std::string t = TextExport(st, s, kExportSvg);
    std::smatch m;
    const std::regex vb(R"re(viewBox="([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+)")re");
    if (std::regex_search(t, m, vb)) {
      const double x = std::stod(m[1]), y = std::stod(m[2]);
      all.push_back({"SVG viewBox", {x, y, x + std::stod(m[3]), y + std::stod(m[4])}, 0.001});
    } else {
      ADD_FAILURE() << "no viewBox:\n" << t.substr(0, 400);
    }
  }
  {
    // Tenths of a millimetre from the frame's corner, three units out from the extents.
    const std::string t = TextExport(st, s, kExportGra);
    const double w = Number(t, std::regex(R"(%,-1,width\(1/10mm\) ([0-9]+),)")) / 2.5;
    const double h = Number(t, std::regex(R"(%,-1,height\(1/10mm\) ([0-9]+),)")) / 2.5;
    const double x0 = st.BoxMinX - 3, y0 = st.BoxMinY - 3;
    all.push_back({"GRA frame", {x0, y0, x0 + w, y0 + h}, 0.2});
  }
  {
    const XbmFrame x = XbmFrameOf(st);
    EXPECT_TRUE(x.ok);
    all.push_back({"XBM frame",
                   {double(x.x0), double(x.y0), double(x.x0) + x.width, double(x.y0) + x.height},
                   0});
  }
  {
    std::string error;
    const std::string pdf = RenderPdf(st, s, error);
    EXPECT_FALSE(pdf.empty()) << error;
    // Points from the frame's corner: 72 / 25.4 points per millimetre.
    std::smatch m;
    const std::regex media(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
    if (std::regex_search(pdf, m, media)) {
      const double k = 72 / 25.4 / 4;
      all.push_back({"PDF page",
                     {f.minX, f.minY, f.minX + std::stod(m[1]) / k, f.minY + std::stod(m[2]) / k},
                     0.01});
    } else {
      ADD_FAILURE() << "no MediaBox";
    }
  }
  return all;
}

// ------------------------------------------------------------------ the property

struct Kind {
  const char* name;
  Build build;
  int cases;
};

TEST(BoundsProperty, EveryKindLiesInsideTheExtentsAndEveryExportsPicture) {
  const Kind kinds[] = {
      {"line", [](Store& st, Shapes& g, int i) { return Lines(st, g, i, kZigzag); }, 12},
      {"polygon", [](Store& st, Shapes& g, int i) { return Lines(st, g, i, kPolygon); }, 12},
      {"curve", [](Store& st, Shapes& g, int i) { return Curve(st, g, i, false); }, 14},
      {"closed curve", [](Store& st, Shapes& g, int i) { return Curve(st, g, i, true); }, 14},
      {"circle", Circle, 10},
      {"arc", Arc, 20},
      {"ellipse", Ellipse, 14},
      {"box", Box, 10},
      {"string", Text, 8},
      {"arrow head", Arrow, 12},
  };
  // The screen's finest cut (5 pieces a node interval) and the default.
  struct Cut {
    float interpolLimit;
    int leastSteps;
  };
  const Cut cuts[] = {{0, 5}, {Settings{}.InterpolLimit, 1}};
  for (std::size_t n = 0; n < std::size(kinds); ++n) {
    const Kind& kind = kinds[n];
    for (int i = 0; i < kind.cases; ++i) {
      for (const Cut& cut : cuts) {
        SCOPED_TRACE(::testing::Message()
                     << kind.name << " " << i << ", limit " << cut.interpolLimit);
        Shapes g{std::mt19937(static_cast<unsigned>(1000 * n + i))};
        Store st(15, 31);
        Settings s;
        s.InterpolLimit = cut.interpolLimit;
        const int o = kind.build(st, g, i);
        MeasureExtents(st, s, 1920 * 15, 1080 * 15);

        std::vector<Sample> samples;
        SampleShape(st, o, cut.leastSteps, samples);
        ASSERT_FALSE(samples.empty());
        const PageBox b = ObjectExtents(st, s, o);
        std::vector<Bounds> bounds{{"extents", {b.minX, b.minY, b.maxX, b.maxY}, 0}};
        for (Bounds& e : ExportBounds(st, s)) bounds.push_back(std::move(e));
        for (const Bounds& e : bounds) {
          int outside = 0;
          for (const Sample& p : samples) {
            // Single precision: the page's coordinates carry about 1e-4 of a unit.
            const double tol = e.tol + p.slack + 1e-3;
            if (e.rect.Holds(p.p, tol) || ++outside > 3) continue;
            ADD_FAILURE() << Show(p.p) << " outside the " << e.name << " " << Show(e.rect);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace vexo
