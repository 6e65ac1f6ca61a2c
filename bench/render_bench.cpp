// SPDX-License-Identifier: MIT
// Full redraws of a full default store (256 objects) and of the largest store
// the settings allow, filled, on the A4 drawing area, against the cost of
// clearing the same image.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "model/geometry.h"
#include "model/store.h"
#include "platform/fonts.h"
#include "platform/image_surface.h"
#include "render/render.h"
#include "settings/settings.h"

namespace {

using namespace vexo;

Settings BenchSettings() {
  Settings s;
  s.JapaneseFontsOK = ProbeJapaneseFont();
  return s;
}

void Header(Store& st, int o, int kind, int last, int pick, int edit, int width, int style,
            int fill) {
  st.Head(o, KindCode) = static_cast<int16_t>(kind);
  st.Head(o, LastNode) = static_cast<int16_t>(last);
  st.Head(o, LastPickNode) = static_cast<int16_t>(pick);
  st.Head(o, LastEditNode) = static_cast<int16_t>(edit);
  st.Head(o, Width) = static_cast<int16_t>(width);
  st.Head(o, Style) = static_cast<int16_t>(style);
  st.Head(o, Fill) = static_cast<int16_t>(fill);
}

// A 31-node curve wandering across the page, nodes about 30 units apart, so
// every interval is drawn with the most pieces (5).
void Curve(Store& st, int o, int width, int style) {
  const float x0 = static_cast<float>(20 + (o * 37) % 600);
  const float y0 = static_cast<float>(20 + (o * 53) % 1000);
  for (int i = 0; i <= 30; ++i) {
    st.NodeX(o, i) =
        x0 + 6.0f * static_cast<float>(i) + 20 * std::sin(0.7f * static_cast<float>(i + o));
    st.NodeY(o, i) = y0 + 30 * std::cos(0.9f * static_cast<float>(i) + static_cast<float>(o));
  }
  Header(st, o, kCurve, 30, 30, 30, width, style, 0);
}

std::unique_ptr<Store> CurveStore() {
  auto st = std::make_unique<Store>(255, 31);
  for (int o = 0; o <= st->MaxObject; ++o) Curve(*st, o, o % 3, (o / 3) % 4);
  st->ObjCount = static_cast<int16_t>(st->MaxObject + 1);
  return st;
}

void String(Store& st, int o, float x, float y, const std::u16string& text, int size, int style) {
  st.NodeX(o, 0) = x;
  st.NodeY(o, 0) = y;
  int i = 1;
  for (char16_t c : text) {
    st.NodeX(o, i) = static_cast<float>(c & 0xFF);
    st.NodeY(o, i) = static_cast<float>(c >> 8);
    ++i;
  }
  Header(st, o, kString, static_cast<int>(text.size()), 0, -1, size, style, 0);
}

// Every kind in turn, with every width and attribute, strings with markup
// and Japanese text among them; the whole table, or as many objects as the
// store takes before it counts as full.
std::unique_ptr<Store> MixedStore(const Settings& s, int maxObject = 255, bool toFull = false) {
  auto st = std::make_unique<Store>(maxObject, 31);
  Store& m = *st;
  int o = 0;
  const int count = toFull ? static_cast<int>(0.98 * m.MaxObject) : m.MaxObject + 1;
  while (o < count) {
    const int kind = o % 11 + 1;
    const float x = static_cast<float>(40 + (o * 71) % 700);
    const float y = static_cast<float>(40 + (o * 97) % 1080);
    const int width = (o / 11) % 3, style = (o / 33) % 4;
    switch (kind) {
      case kZigzag:
      case kPolygon: {
        for (int i = 0; i < 8; ++i) {
          m.NodeX(o, i) = x + 12.0f * static_cast<float>(i);
          m.NodeY(o, i) = y + ((i % 2) ? 25.0f : 0.0f);
        }
        m.NodeX(o, 8) = m.NodeX(o, 0);
        m.NodeY(o, 8) = m.NodeY(o, 0);
        Header(m, o, kind, kind == kZigzag ? 7 : 8, 7, 7, width, style, 0);
        break;
      }
      case kCurve:
      case kClosedCurve:
        Curve(m, o, width, style);
        if (kind == kClosedCurve) {
          m.NodeX(o, 30) = m.NodeX(o, 0);
          m.NodeY(o, 30) = m.NodeY(o, 0);
          Header(m, o, kind, 30, 29, 29, width, style, 0);
        }
        break;
      case kCircle:
        m.NodeX(o, 0) = x, m.NodeY(o, 0) = y, m.NodeX(o, 2) = 35;
        m.NodeX(o, 1) = x + 35, m.NodeY(o, 1) = y;
        Header(m, o, kind, 2, 1, -1, width, 0, 0);
        break;
      case kArc: {
        const float a0 = 0.3f * static_cast<float>(o % 20), a1 = std::fmod(a0 + 2.5f, 2 * pi);
        m.NodeX(o, 1) = x, m.NodeY(o, 1) = y;
        m.NodeX(o, 0) = x + 40 * std::cos(a0), m.NodeY(o, 0) = y - 40 * std::sin(a0);
        m.NodeX(o, 2) = x + 40 * std::cos(a1), m.NodeY(o, 2) = y - 40 * std::sin(a1);
        m.NodeX(o, 3) = 40, m.NodeY(o, 3) = a0, m.NodeY(o, 4) = a1;
        Header(m, o, kind, 4, 2, -1, width, 0, 0);
        break;
      }
      case kEllipse:
        m.NodeX(o, 0) = x, m.NodeY(o, 0) = y, m.NodeX(o, 2) = 45, m.NodeY(o, 2) = 0.5f;
        m.NodeX(o, 1) = x + 45, m.NodeY(o, 1) = y;
        Header(m, o, kind, 2, 1, -1, width, 0, 0);
        break;
      case kBox:
      case kFilledBox:
        m.NodeX(o, 0) = x, m.NodeY(o, 0) = y, m.NodeX(o, 1) = x + 80, m.NodeY(o, 1) = y + 50;
        Header(m, o, kind, 1, 1, -1, width, kind == kBox ? style : 0,
               kind == kFilledBox ? 1 + (o / 11) % 3 : 0);
        break;
      case kString:
        String(m, o, x, y, (o / 11) % 2 ? u"x^2_i@ + \u65e5\u672c\u8a9e" : u"E = mc^2, H_2@O \\^",
               (o / 11) % 2 ? 12 : 10, (o / 11) % 4);
        break;
      case kArrowHead:
        // On the zigzag ten slots back.
        Header(m, o, kind, 2, -1, -2, m.Head(o - 10, Width), o - 10, 7);
        PlaceArrowHead(m, s.Arrows(), o - 10, 7, o);
        break;
    }
    ++o;
  }
  m.ObjCount = static_cast<int16_t>(count);
  return st;
}

void BM_ClearImage(benchmark::State& state) {
  ImageSurface surface(840, 1188);
  for (auto _ : state) {
    surface.Clear();
    benchmark::DoNotOptimize(surface.PixelAt(420, 594));
  }
}
BENCHMARK(BM_ClearImage)->Unit(benchmark::kMicrosecond);

void BM_RedrawAllCurves(benchmark::State& state) {
  const Settings s = BenchSettings();
  auto store = CurveStore();
  ImageSurface surface(840, 1188);
  for (auto _ : state) {
    RedrawAll(*store, s, surface, GridState{});
    benchmark::DoNotOptimize(surface.PixelAt(420, 594));
  }
  state.counters["objects"] = store->ObjCount;
}
BENCHMARK(BM_RedrawAllCurves)->Unit(benchmark::kMicrosecond);

void BM_RedrawAllMixed(benchmark::State& state) {
  const Settings s = BenchSettings();
  auto store = MixedStore(s);
  ImageSurface surface(840, 1188);
  for (auto _ : state) {
    RedrawAll(*store, s, surface, GridState{});
    benchmark::DoNotOptimize(surface.PixelAt(420, 594));
  }
  state.counters["objects"] = store->ObjCount;
}
BENCHMARK(BM_RedrawAllMixed)->Unit(benchmark::kMicrosecond);

}  // namespace

// The drawing area keeps its picture: a redraw of the unchanged drawing (after
// a command ends, a panel closes, "Re-Drawn!") gives it back.
void BM_RedrawAllLargest(benchmark::State& state) {
  const Settings s = BenchSettings();
  auto store = MixedStore(s, 32767, true);
  ImageSurface surface(840, 1188);
  surface.KeepPictures(true);
  for (auto _ : state) {
    RedrawAll(*store, s, surface, GridState{});
    benchmark::DoNotOptimize(surface.PixelAt(420, 594));
  }
  state.counters["objects"] = store->ObjCount;
}
BENCHMARK(BM_RedrawAllLargest)->Unit(benchmark::kMillisecond);

// The same after the first object moved: its part of the picture is painted again.
void BM_RedrawAllLargestMoved(benchmark::State& state) {
  const Settings s = BenchSettings();
  auto store = MixedStore(s, 32767, true);
  ImageSurface surface(840, 1188);
  surface.KeepPictures(true);
  float nudge = 1;
  for (auto _ : state) {
    store->NodeX(0, 0) += nudge;
    nudge = -nudge;
    RedrawAll(*store, s, surface, GridState{});
    benchmark::DoNotOptimize(surface.PixelAt(420, 594));
  }
  state.counters["objects"] = store->ObjCount;
}
BENCHMARK(BM_RedrawAllLargestMoved)->Unit(benchmark::kMillisecond);

// The same with the view scrolled by a unit each time: every object is painted.
void BM_RedrawAllLargestScrolled(benchmark::State& state) {
  const Settings s = BenchSettings();
  auto store = MixedStore(s, 32767, true);
  ImageSurface surface(840, 1188);
  surface.KeepPictures(true);
  float scroll = 1;
  for (auto _ : state) {
    RedrawAll(*store, s, surface, GridState{}, ViewOrigin{scroll, 0});
    scroll = -scroll;
    benchmark::DoNotOptimize(surface.PixelAt(420, 594));
  }
  state.counters["objects"] = store->ObjCount;
}
BENCHMARK(BM_RedrawAllLargestScrolled)->Unit(benchmark::kMillisecond);

// The same after one object was added: only the new one is painted.
void BM_RedrawAllLargestAdded(benchmark::State& state) {
  const Settings s = BenchSettings();
  auto store = MixedStore(s, 32767, true);
  const int16_t count = store->ObjCount;
  ImageSurface surface(840, 1188);
  surface.KeepPictures(true);
  for (auto _ : state) {
    state.PauseTiming();
    store->ObjCount = static_cast<int16_t>(count - 1);
    RedrawAll(*store, s, surface, GridState{});
    store->ObjCount = count;
    state.ResumeTiming();
    RedrawAll(*store, s, surface, GridState{});
    benchmark::DoNotOptimize(surface.PixelAt(420, 594));
  }
  state.counters["objects"] = store->ObjCount;
}
BENCHMARK(BM_RedrawAllLargestAdded)->Unit(benchmark::kMillisecond)->Iterations(20);
