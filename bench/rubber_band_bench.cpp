// SPDX-License-Identifier: MIT
// One mouse move while a figure is entered: the rubber band removed and drawn
// again in invert mode over a nearly full store, to set against the full
// redraw (BM_RedrawAllCurves) that a move never does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/image_surface.h"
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
