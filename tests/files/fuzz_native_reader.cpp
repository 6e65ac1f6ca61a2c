// SPDX-License-Identifier: MIT
// The native reader under arbitrary input. Built alone with VEXO_FUZZ_STANDALONE
// it is a libFuzzer target; in the test program a quick loop feeds it
// truncations and mutations of a sound file.
//
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVEXO_FUZZ=ON
//         -DVEXO_CORE_ONLY=ON -DVEXO_TESTS=OFF   (one command)
//   cmake --build build-fuzz --target fuzz_native_reader
//   cp -r tests/files/native_reader_seeds tests/files/native_reader_corpus CORPUS_DIR
//   build-fuzz/fuzz_native_reader -max_len=4096 -dict=tests/files/native_reader.dict CORPUS_DIR
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "files/drawing_fixture.h"
#include "files/native_file.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "native reader fault: %s\n", what.c_str());
  std::abort();
}

}  // namespace

// The first byte picks load or append and the store's room; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vexo;
  const unsigned control = size > 0 ? data[0] : 0;
  const std::string file(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                         size > 0 ? size - 1 : 0);
  const bool append = (control & 1) != 0;
  const int maxObject = 4 + static_cast<int>((control >> 1) & 15);
  const int maxNode = 3 + static_cast<int>((control >> 5) & 7);

  Store store(maxObject, maxNode);
  if (append) {
    testing::AddObject(store, {1, 1, 1, 1, 0, 0, 0}, {{0, 0}, {1, 1}});
    testing::AddObject(store, {3, 2, 2, 2, 0, 0, 0}, {{0, 0}, {1, 1}, {2, 0}});
  }
  const int before = store.ObjCount;
  std::istringstream in(file);
  const ReadResult r = ReadNativeFile(store, in, append);

  if (const std::string fault = testing::ModelFault(store); !fault.empty()) Fail(fault);
  if (r.status == ReadResult::NotVexo && store.ObjCount != before)
    Fail("not-Vexo input changed the store");
  if (r.status != ReadResult::NotVexo && store.ObjCount != (append ? before : 0) + r.objectsRead) {
    Fail("objectsRead does not match ObjCount");
  }
  if ((r.status == ReadResult::Whole) != r.detail.empty()) Fail("detail does not match the status");

  // Whatever the reader kept, the writer writes and the reader takes back whole.
  Store again(maxObject, maxNode);
  std::istringstream rewritten(NativeFileText(store, 100));
  const ReadResult back = ReadNativeFile(again, rewritten, false);
  if (back.status != ReadResult::Whole) Fail("rewritten drawing not read whole: " + back.detail);
  if (again.ObjCount != store.ObjCount) Fail("rewritten drawing lost objects");
  return 0;
}

#ifndef VEXO_FUZZ_STANDALONE
#include <gtest/gtest.h>

#include <random>

#include "common/corpus_replay.h"

namespace vexo {
namespace {

std::string Feed(unsigned control, const std::string& file) {
  return std::string(1, static_cast<char>(control)) + file;
}

void FeedReader(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(NativeReaderFuzz, TruncationsAndGarbageNeverBreakTheStore) {
  Store sound(40, 31);
  testing::AddEveryKind(sound);
  const std::string file = NativeFileText(sound, 100);

  for (std::size_t cut = 0; cut <= file.size(); ++cut) {
    FeedReader(Feed(0xFE, file.substr(0, cut)));  // load into a roomy store
    FeedReader(Feed(0x03, file.substr(0, cut)));  // append into a small one
  }

  std::mt19937 random(20240601);
  const std::string alphabet = "0123456789 ,\r\n.-+eE% x";
  for (int round = 0; round < 3000; ++round) {
    std::string mutated = file;
    const int edits = 1 + static_cast<int>(random() % 6);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = 18 + random() % (mutated.size() - 18);  // mostly past the header
      switch (random() % 4) {
        case 0:
          mutated[at] = alphabet[random() % alphabet.size()];
          break;
        case 1:
          mutated.insert(at, 1, alphabet[random() % alphabet.size()]);
          break;
        case 2:
          mutated.erase(at, 1 + random() % 8);
          break;
        default:
          mutated[at] = static_cast<char>(random() % 256);
          break;
      }
      if (mutated.size() < 20) mutated = file;
    }
    FeedReader(Feed(static_cast<unsigned>(random() % 256), mutated));
  }
  std::string noise;
  for (int i = 0; i < 2000; ++i) noise += alphabet[random() % alphabet.size()];
  FeedReader(Feed(0, "% Output of vexo\r\n" + noise));
  FeedReader(Feed(1, noise));
}

TEST(NativeReaderFuzz, KeptCorpusReplays) {
  for (const char* dir : {"_seeds", "_corpus"}) {
    EXPECT_GT(testing::ReplayCorpus(VEXO_SOURCE_DIR "/tests/files/native_reader" + std::string(dir),
                                    LLVMFuzzerTestOneInput),
              0)
        << dir;
  }
}

}  // namespace
}  // namespace vexo
#endif
