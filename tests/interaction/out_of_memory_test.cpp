// SPDX-License-Identifier: MIT
// Reading a drawing when memory runs out: the allocation failure is real,
// made by this program's operator new while a test arms it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include "common/temp_dir.h"
#include "files/drawing_fixture.h"
#include "files/native_file.h"
#include "interaction/io_logic.h"
#include "model/store.h"
#include "settings/settings.h"

namespace {

// Allocations of at least this many bytes fail; 0: none do.
std::atomic<std::size_t> g_failFrom{0};

void* Allocate(std::size_t size) {
  const std::size_t from = g_failFrom.load(std::memory_order_relaxed);
  if (from != 0 && size >= from) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace vexo {
namespace {

struct Env : IoEnv {
  int kept = 0;
  int redraws = 0;
  void RedrawFigure() override { ++redraws; }
  void OutOfMemory() override { ++kept; }
};

TEST(OutOfMemory, AReadCutShortKeepsTheProgramAndMarksTheDrawingUnsaved) {
  testing::TempDir tmp;
  {
    Store file(40, 31);
    testing::AddEveryKind(file);
    std::ofstream out(tmp.File("fig.vxg"), std::ios::binary);
    WriteNativeFile(file, out, 100);
  }
  for (IoButton b : {IoButton::Load, IoButton::Append}) {
    Settings settings;
    settings.AppDir = tmp.Dir();
    settings.LoadingPath = tmp.Dir();
    Store store;
    store.Allocate(255, 31);
    testing::AddObject(store, {1, 1, 1, 1, 0, 0, 0}, {{1, 2}, {3, 4}});
    IoMemory memory;
    memory.CurrentFile = tmp.File("old.vxg");
    Env env;
    IoLogic logic(store, settings, memory, env, false);
    logic.SetNativeText("fig");
    // The file's read buffer is the first large allocation of the read.
    g_failFrom = 1024;
    logic.Press(b);
    if (logic.Question() != IoQuestion::None) logic.Press(IoButton::Ok);
    g_failFrom = 0;
    EXPECT_EQ(logic.Message(), kOutOfMemoryText) << IoButtonName(b);
    EXPECT_EQ(logic.MessageTone(), IoLogic::Tone::Red);
    EXPECT_FALSE(logic.Locked());
    EXPECT_EQ(env.kept, 1) << IoButtonName(b);
    EXPECT_TRUE(store.Dirty) << IoButtonName(b);
    if (b == IoButton::Load) {
      EXPECT_EQ(memory.CurrentFile, "");
    }
  }
}

}  // namespace
}  // namespace vexo
