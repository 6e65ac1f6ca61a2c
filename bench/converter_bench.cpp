// SPDX-License-Identifier: MIT
// The converter's stages on a large mixed drawing (20 000 objects): the
// extents measured alone and with the redraw a save in the window adds, the
// number texts against the printf forms they replaced, and each text export,
// the PDF and the native file text in memory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/large_drawing.h"
#include "export/number_texts.h"
#include "export/write_export.h"
#include "files/native_file.h"
#include "numbers/number_format.h"
#include "platform/image_surface.h"
#include "platform/pdf_render.h"
#include "render/measure.h"
#include "render/render.h"
#include "settings/settings.h"

namespace {

using namespace vexo;

constexpr int kObjects = 20000;
constexpr long kScreenW = 1920 * 15, kScreenH = 1080 * 15;

const Settings& LargeSettings() {
  static const Settings s = [] {
    Settings t;
    t.SyncDerived();
    return t;
  }();
  return s;
}

Store& LargeStore() {
  static std::unique_ptr<Store> store = [] {
    auto st = std::make_unique<Store>(kObjects - 1, 31);
    large::Fill(*st, LargeSettings(), kObjects);
    MeasureExtents(*st, LargeSettings(), kScreenW, kScreenH);
    return st;
  }();
  return *store;
}

// Node values and coordinates as the large drawing holds them.
const std::vector<float>& Values() {
  static const std::vector<float> values = [] {
    std::vector<float> v;
    const Store& st = LargeStore();
    for (int o = 0; o < st.ObjCount && v.size() < 8192; ++o)
      for (int n = 0; n <= st.Head(o, LastNode); ++n) {
        v.push_back(st.NodeX(o, n));
        v.push_back(st.NodeY(o, n));
      }
    return v;
  }();
  return values;
}

// The printf forms the integer conversions replaced, for comparison.
std::string PrintfNodeValueText(float v) {
  if (!std::isfinite(v) || v == 0.0f) return "0";
  const double value = std::fabs(static_cast<double>(v));
  const float magnitude = std::fabs(v);
  char buf[64];
  int p = 1;
  for (; p < 7; ++p) {
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, value);
    if (static_cast<float>(std::strtod(buf, nullptr)) == magnitude) break;
  }
  std::snprintf(buf, sizeof buf, "%.*e", p - 1, value);
  std::string digits;
  const char* c = buf;
  for (; *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9') digits += *c;
  const int exponent = std::atoi(c + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string text;
  AppendPlainDecimal(text, v < 0, digits, exponent, false);
  return text;
}

std::string PrintfRound3Text(float v, float f) {
  const float product = v * f;
  if (!std::isfinite(product)) return "0";
  const float thousandths = std::floor(product * 1000.0f + 0.5f);
  if (!std::isfinite(thousandths) || thousandths == 0.0f) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", std::fabs(static_cast<double>(thousandths)));
  std::string digits = buf;
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - 3);
  std::string fraction = digits.substr(digits.size() - 3);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string text = thousandths < 0 ? "-" : "";
  text += whole;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

// What Save does in the window: the extents measured, then the picture drawn once more.
void BM_MeasureAndRedrawOnImage(benchmark::State& state) {
  Store& st = LargeStore();
  ImageSurface surface(840, 1188);
  for (auto _ : state) {
    MeasureExtents(st, LargeSettings(), kScreenW, kScreenH);
    RedrawAll(st, LargeSettings(), surface, GridState{});
    benchmark::DoNotOptimize(st.BoxMaxX);
  }
  state.counters["objects"] = st.ObjCount;
}
BENCHMARK(BM_MeasureAndRedrawOnImage)->Unit(benchmark::kMillisecond);

void BM_MeasureExtents(benchmark::State& state) {
  Store& st = LargeStore();
  for (auto _ : state) {
    MeasureExtents(st, LargeSettings(), kScreenW, kScreenH);
    benchmark::DoNotOptimize(st.BoxMaxX);
  }
  state.counters["objects"] = st.ObjCount;
}
BENCHMARK(BM_MeasureExtents)->Unit(benchmark::kMillisecond);

template <typename Text>
void NumberTexts(benchmark::State& state, Text text) {
  const std::vector<float>& values = Values();
  for (auto _ : state) {
    for (float v : values) benchmark::DoNotOptimize(text(v));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}

void BM_NodeValueText(benchmark::State& state) { NumberTexts(state, NodeValueText); }
void BM_NodeValueTextPrintf(benchmark::State& state) { NumberTexts(state, PrintfNodeValueText); }
void BM_Round3Text(benchmark::State& state) {
  NumberTexts(state, [](float v) { return Round3Text(v, 0.25f); });
}
void BM_Round3TextPrintf(benchmark::State& state) {
  NumberTexts(state, [](float v) { return PrintfRound3Text(v, 0.25f); });
}
void BM_IntText(benchmark::State& state) {
  NumberTexts(state, [](float v) { return IntText(v, 25); });
}
BENCHMARK(BM_NodeValueText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NodeValueTextPrintf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Round3Text)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Round3TextPrintf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntText)->Unit(benchmark::kMicrosecond);

// Each text export of the large drawing into memory (0 GRA, 1 PiCTeX,
// 2 eepic, 3 eepicemu, 4 curves.sty, 6 TikZ, 7 SVG).
void BM_TextExport(benchmark::State& state) {
  const Store& st = LargeStore();
  const int type = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream out;
    std::string error;
    if (!WriteExport(out, st, LargeSettings(), type, "UTF-8", error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    bytes = out.str().size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TextExport)->DenseRange(0, 4)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);

// The PDF of the large drawing into memory, beside the SVG above.
void BM_PdfExport(benchmark::State& state) {
  Store& st = LargeStore();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string error;
    const std::string pdf = RenderPdf(st, LargeSettings(), error);
    if (pdf.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    bytes = pdf.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PdfExport)->Unit(benchmark::kMillisecond);

void BM_NativeFileText(benchmark::State& state) {
  const Store& st = LargeStore();
  for (auto _ : state) benchmark::DoNotOptimize(NativeFileText(st, 100));
}
BENCHMARK(BM_NativeFileText)->Unit(benchmark::kMillisecond);

}  // namespace
