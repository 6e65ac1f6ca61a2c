// SPDX-License-Identifier: MIT
// The undo history on a large drawing, and the writes that run from the
// window's timer (the recovery file, the settings file) on a full default store.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "files/native_file.h"
#include "interaction/history.h"
#include "model/store.h"
#include "settings/settings.h"

namespace {

using namespace vexo;

// n objects of every kind but strings and arrow heads, curves of 31 nodes
// among them, as a large figure holds them.
std::unique_ptr<Store> LargeStore(int maxObject, int n) {
  auto st = std::make_unique<Store>(maxObject, 31);
  Store& s = *st;
  for (int o = 0; o < n; ++o) {
    const float x = static_cast<float>(20 + (o * 37) % 700);
    const float y = static_cast<float>(20 + (o * 53) % 1100);
    const int kind = o % 4 == 0 ? kCurve : o % 4 == 1 ? kZigzag : o % 4 == 2 ? kCircle : kBox;
    int last = 1, pick = 1, edit = -1;
    if (kind == kCurve) {
      last = pick = edit = 30;
    } else if (kind == kZigzag) {
      last = pick = edit = 7;
    } else if (kind == kCircle) {
      last = 2;
    }
    for (int i = 0; i <= last; ++i) {
      s.NodeX(o, i) = x + 6.0f * static_cast<float>(i);
      s.NodeY(o, i) = y + 20 * std::sin(0.7f * static_cast<float>(i + o));
    }
    s.Head(o, KindCode) = static_cast<int16_t>(kind);
    s.Head(o, LastNode) = static_cast<int16_t>(last);
    s.Head(o, LastPickNode) = static_cast<int16_t>(pick);
    s.Head(o, LastEditNode) = static_cast<int16_t>(edit);
    s.Head(o, Width) = static_cast<int16_t>(o % 3);
  }
  s.ObjCount = static_cast<int16_t>(n);
  return st;
}

// Undo of a Zap of 20 000 objects: one step that puts every object back.
void BM_UndoZapOf20000(benchmark::State& state) {
  auto store = LargeStore(20000, 20000);
  History history(*store);
  store->Clear();
  history.Record();
  for (auto _ : state) {
    history.Undo();
    state.PauseTiming();
    history.Redo();
    state.ResumeTiming();
  }
  state.counters["objects"] = 20000;
  state.counters["stepMiB"] = static_cast<double>(history.Bytes()) / (1 << 20);
}
BENCHMARK(BM_UndoZapOf20000)->Unit(benchmark::kMillisecond);

// The Zap itself as the history takes it: the comparison and the copy of
// every object.
void BM_RecordZapOf20000(benchmark::State& state) {
  auto store = LargeStore(20000, 20000);
  History history(*store);
  for (auto _ : state) {
    store->Clear();
    history.Record();
    state.PauseTiming();
    history.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RecordZapOf20000)->Unit(benchmark::kMillisecond);

// The boundary around every click when nothing changed: one pass over the figure.
void BM_BoundaryWithoutChange(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto store = LargeStore(std::max(n, 255), n);
  History history(*store);
  for (auto _ : state) benchmark::DoNotOptimize(history.Record());
  state.counters["objects"] = n;
}
BENCHMARK(BM_BoundaryWithoutChange)->Arg(256)->Arg(20000)->Unit(benchmark::kMicrosecond);

// One figure added to a full default store, recorded, undone and redone.
void BM_StepOfOneFigure(benchmark::State& state) {
  auto store = LargeStore(255, 255);
  History history(*store);
  for (auto _ : state) {
    store->CommitObjects(1);
    history.Record();
    history.Undo();
    history.Redo();
    store->ObjCount = 255;
    history.Record();
  }
}
BENCHMARK(BM_StepOfOneFigure)->Unit(benchmark::kMicrosecond);

std::string ScratchFile(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// A full default store: 256 curves of 31 nodes.
std::unique_ptr<Store> FullDefaultStore() {
  auto store = LargeStore(255, 256);
  for (int o = 0; o < 256; ++o) {
    for (int i = 0; i <= 30; ++i) store->NodeX(o, i) = 100.125f + static_cast<float>(i);
    store->Head(o, KindCode) = kCurve;
    store->Head(o, LastNode) = store->Head(o, LastPickNode) = store->Head(o, LastEditNode) = 30;
  }
  return store;
}

// Its text alone, without the file.
void BM_NativeTextFullDefaultStore(benchmark::State& state) {
  auto store = FullDefaultStore();
  for (auto _ : state) benchmark::DoNotOptimize(NativeFileText(*store, 100));
}
BENCHMARK(BM_NativeTextFullDefaultStore)->Unit(benchmark::kMicrosecond);

// The recovery file of a full default store: the write one timer tick makes.
void BM_RecoveryWriteFullDefaultStore(benchmark::State& state) {
  auto store = FullDefaultStore();
  const std::string path = ScratchFile("vexo-bench.rcv");
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(WriteNativeFile(*store, path, 100, error));
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ec));
  std::filesystem::remove(path, ec);
}
BENCHMARK(BM_RecoveryWriteFullDefaultStore)->Unit(benchmark::kMicrosecond);

void BM_SettingsWrite(benchmark::State& state) {
  Settings s;
  const std::string path = ScratchFile("vexo-bench.ini");
  for (auto _ : state) benchmark::DoNotOptimize(WriteSettings(s, path));
  std::error_code ec;
  std::filesystem::remove(path, ec);
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
