// SPDX-License-Identifier: MIT
// The reader and every text export under arbitrary input. Built alone with
// VEXO_FUZZ_STANDALONE it is a libFuzzer target; in the test program the kept
// corpus is replayed through the same entry point.
//
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVEXO_FUZZ=ON
//         -DVEXO_CORE_ONLY=ON -DVEXO_TESTS=OFF   (one command)
//   cmake --build build-fuzz --target fuzz_text_exports
//   cp -r tests/export/text_exports_corpus CORPUS_DIR
//   build-fuzz/fuzz_text_exports -max_len=2048 -dict=tests/files/native_reader.dict CORPUS_DIR
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "export/write_export.h"
#include "files/native_file.h"
#include "model/store.h"
#include "settings/settings.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "text export fault: %s\n", what.c_str());
  std::abort();
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// The first byte picks the character set, the TeX options and the
// interpolation; the rest is a drawing file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vexo;
  const unsigned control = size > 0 ? data[0] : 0;
  const std::string file(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                         size > 0 ? size - 1 : 0);
  static const char* const kCodesets[] = {"UTF-8", "SHIFT_JIS", "EUC-JP", "BIG5",
                                          "GBK",   "GB18030",   "UTF-8",  "SHIFT_JIS"};
  const std::string codeset = kCodesets[control & 7];

  Settings settings;
  settings.Xpt = (control >> 3) & 1;
  settings.Eepicsup = (control >> 4) & 1;
  settings.InterpolCurve = static_cast<int16_t>(1 + ((control >> 5) & 7) * 4);
  settings.SyncDerived();

  Store store(24, 24);
  std::istringstream in(file);
  if (ReadNativeFile(store, in, false).status == ReadResult::NotVexo) return 0;

  // Trailers close every TeX and Ngraph export, however odd the drawing.
  static const char* const kTrailers[] = {"%,-1,graphics end,\r\nE,0,\r\n",
                                          "%\r\n\\endpicture}\r\n", "%\r\n\\end{picture}\r\n",
                                          "%\r\n\\end{picture}\r\n", "%\r\n\\end{picture}\r\n"};
  for (int type : {kExportGra, kExportPictex, kExportEepic, kExportEepicemu, kExportCurves,
                   kExportTikz, kExportSvg}) {
    // What the file export refuses is not worth the time here either.
    const ExportEstimate estimate = EstimateExport(store, settings, type);
    if (estimate.points > 1e6 || estimate.bytes > 32e6) continue;
    std::ostringstream out;
    std::string error;
    const bool ok = WriteExport(out, store, settings, type, codeset, error);
    if (!ok) {
      if (error.empty()) Fail("type " + std::to_string(type) + " failed without a reason");
      if (type != kExportTikz && type != kExportSvg)
        Fail("type " + std::to_string(type) + " refused: " + error);
      continue;
    }
    const std::string text = out.str();
    if (type <= kExportCurves && !EndsWith(text, kTrailers[type]))
      Fail("type " + std::to_string(type) + " lost its trailer");
    for (std::size_t p = text.find('\n'); p != std::string::npos; p = text.find('\n', p + 1)) {
      if (type != kExportSvg && (p == 0 || text[p - 1] != '\r'))
        Fail("type " + std::to_string(type) + ": a line end without CR");
    }
    // The same drawing gives the same bytes: nothing depends on stale memory.
    std::ostringstream again;
    if (!WriteExport(again, store, settings, type, codeset, error) || again.str() != text)
      Fail("type " + std::to_string(type) + " differs on a second run");
  }
  return 0;
}

#ifndef VEXO_FUZZ_STANDALONE
#include <gtest/gtest.h>

#include "common/corpus_replay.h"

namespace vexo {
namespace {

TEST(TextExportsFuzz, KeptCorpusReplays) {
  const int inputs = testing::ReplayCorpus(VEXO_SOURCE_DIR "/tests/export/text_exports_corpus",
                                           LLVMFuzzerTestOneInput);
  EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace vexo
#endif
