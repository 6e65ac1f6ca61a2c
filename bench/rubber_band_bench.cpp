// SPDX-License-Identifier: MIT
// One mouse move while a figure is entered: the rubber band removed and drawn
// again in invert mode over a nearly full store, to set against the full
// redraw (BM_RedrawAllCurves) that a move never does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include <QPainter>

#include "platform/image_surface.h"
#include "platform/view_surface.h"
#include "interaction/cues.h"
#include "render/render.h"
#include "program/program.h"
#include "interaction/main_commands.h"
#include "interaction/main_host.h"

namespace {

using namespace vexo;

class BenchHost : public MainHost {
 public:
  ImageSurface surface{840, 1188};
  std::string status;
  Surface& Area() override { return surface; }
  void AreaChanged() override {}
  int AreaWidthUnits() const override { return surface.Width(); }
  int AreaHeightUnits() const override { return surface.Height(); }
  void SetStatus(const std::string& t) override { status = t; }
  std::string Status() const override { return status; }
  void ShowUsage(Command) override {}
  void ShowObjectCount() override {}
  void DrawRulers() override {}
  void BusyPointer(bool) override {}
  void FocusArea() override {}
  void ShowReadout(const std::string&, const std::string&) override {}
  void MoveStripMarkers(float, float) override {}
  void SamplesChanged() override {}
  void ShowAngleBox(bool) override {}
  std::string AngleText() const override { return {}; }
  void ShowNumberLabels(const std::string&, const std::string&) override {}
  void OpenStringPanel() override {}
  void CloseStringPanel() override {}
  void OpenStringPanelForEdit(int) override {}
  void StringPanelReady() override {}
  long ScreenWidthTwips() const override { return 1920L * 15; }
  void OpenPreview() override {}
  void OpenVersionPanel() override {}
  void OpenOptionPanel() override {}
  void OpenUsageArea() override {}
  void OpenIoPanel(bool) override {}
  void AskAlert(int) override {}
  void Unload() override {}
  void SetWindowEnabled(bool) override {}
  bool PanelHoldsDrawing() const override { return false; }
  bool CommandColumnEnabled() const override { return true; }
};

// 255 curves of 31 nodes across the page, one slot left for the figure.
struct Drawing {
  Program program;
  MainState state;
  AreaState area;
  struct Silent : Cues {
    void Play(Cue) override {}
  } cues;
  BenchHost host;
  MainCommands commands{program, state, area, cues, host};

  Drawing() {
    program.settings.SyncDerived();
    Store& st = program.store;
    st.Allocate(255, 31);
    for (int o = 0; o < 255; ++o) {
      const float x0 = static_cast<float>(20 + (o * 37) % 600);
      const float y0 = static_cast<float>(20 + (o * 53) % 1000);
      for (int i = 0; i <= 30; ++i) {
        st.NodeX(o, i) = x0 + 6.0f * static_cast<float>(i) + 20 * std::sin(0.7f * static_cast<float>(i + o));
        st.NodeY(o, i) = y0 + 30 * std::cos(0.9f * static_cast<float>(i) + static_cast<float>(o));
      }
      st.Head(o, KindCode) = kCurve;
      st.Head(o, LastNode) = st.Head(o, LastPickNode) = st.Head(o, LastEditNode) = 30;
      st.Head(o, Width) = static_cast<int16_t>(o % 3);
      st.Head(o, Style) = static_cast<int16_t>((o / 3) % 4);
    }
    st.ObjCount = 255;
    RedrawAll(st, program.settings, host.surface, state.grid);
  }
  AreaGestures& G() { return commands.Gestures(); }
};

void BM_RubberBandCurveLastSegment(benchmark::State& state) {
  Drawing d;
  d.commands.DrawButton(CodeOf(Command::Curve) - 1);
  // 30 nodes entered: the rubber band is the segment to the 31st.
  for (int i = 0; i < 30; ++i) {
    const float x = 40.0f + 25.0f * static_cast<float>(i), y = i % 2 ? 300.0f : 500.0f;
    d.G().AreaMouseMove(0, 0, x, y);
    d.G().AreaMouseDown(kLeftButton, 0, x, y);
  }
  float k = 0;
  for (auto _ : state) {
    k = k > 200 ? 0 : k + 1;
    d.G().AreaMouseMove(0, 0, 600 + k, 900 - k);
  }
  benchmark::DoNotOptimize(d.host.surface.PixelAt(420, 594));
  state.counters["objects"] = d.program.store.ObjCount;
}
BENCHMARK(BM_RubberBandCurveLastSegment)->Unit(benchmark::kMicrosecond);

void BM_RubberBandLargeEllipse(benchmark::State& state) {
  Drawing d;
  d.commands.DrawButton(CodeOf(Command::Ellipse) - 1);
  d.G().AreaMouseMove(0, 0, 20, 20);
  d.G().AreaMouseDown(kLeftButton, 0, 20, 20);
  float k = 0;
  for (auto _ : state) {
    k = k > 100 ? 0 : k + 1;
    d.G().AreaMouseMove(0, 0, 800 - k, 1150 - k);
  }
  benchmark::DoNotOptimize(d.host.surface.PixelAt(420, 594));
  state.counters["objects"] = d.program.store.ObjCount;
}
BENCHMARK(BM_RubberBandLargeEllipse)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The drawing area's view at a zoom, and its repaint onto the window after
// every change, as the widget paints it.
class ZoomedHost : public BenchHost {
 public:
  explicit ZoomedHost(double ppu) {
    view.SetPixelsPerUnit(ppu);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
  }
  ViewSurface view{746, 618};  // the same device pixels at either zoom
  QImage window{746, 618, QImage::Format_RGB32};
  QPainter painter{&window};
  Surface& Area() override { return view; }
  void AreaChanged() override { painter.drawImage(0, 0, view.Image()); }
  int AreaWidthUnits() const override { return view.Width(); }
  int AreaHeightUnits() const override { return view.Height(); }
};

// One whole mouse move of a zigzag's rubber band over a full store, with the
// repaint: the same gesture on the screen at 100 % and at 400 %.
void BM_ZoomedMouseMove(benchmark::State& state) {
  const double ppu = static_cast<double>(state.range(0)) / 100;
  Program program;
  program.settings.SyncDerived();
  MainState mainState;
  AreaState area;
  struct Silent : Cues {
    void Play(Cue) override {}
  } cues;
  ZoomedHost host(ppu);
  MainCommands commands{program, mainState, area, cues, host};
  Store& st = program.store;
  st.Allocate(255, 31);
  // Curves across the part of the page in view, whatever the zoom.
  const float w = static_cast<float>(host.view.Width()), h = static_cast<float>(host.view.Height());
  for (int o = 0; o < 255; ++o) {
    const float x0 = w * static_cast<float>((o * 37) % 100) / 130;
    const float y0 = h * static_cast<float>((o * 53) % 100) / 130;
    for (int i = 0; i <= 30; ++i) {
      st.NodeX(o, i) = x0 + w / 150 * static_cast<float>(i) +
                       w / 40 * std::sin(0.7f * static_cast<float>(i + o));
      st.NodeY(o, i) = y0 + h / 40 * std::cos(0.9f * static_cast<float>(i) + static_cast<float>(o));
    }
    st.Head(o, KindCode) = kCurve;
    st.Head(o, LastNode) = st.Head(o, LastPickNode) = st.Head(o, LastEditNode) = 30;
    st.Head(o, Width) = static_cast<int16_t>(o % 3);
    st.Head(o, Style) = static_cast<int16_t>((o / 3) % 4);
  }
  st.ObjCount = 254;
  RedrawAll(st, program.settings, host.view, mainState.grid);
  commands.DrawButton(CodeOf(Command::Zigzag) - 1);
  AreaGestures& g = commands.Gestures();
  g.AreaMouseMove(0, 0, w / 4, h / 4);
  g.AreaMouseDown(kLeftButton, 0, w / 4, h / 4);
  float k = 0;
  for (auto _ : state) {
    k = k > 50 ? 0 : k + 1;
    g.AreaMouseMove(0, 0, w * (0.6f + k / 200), h * (0.8f - k / 200));
  }
  benchmark::DoNotOptimize(host.window.pixel(10, 10));
}
BENCHMARK(BM_ZoomedMouseMove)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
