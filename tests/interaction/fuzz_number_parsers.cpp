// SPDX-License-Identifier: MIT
// The panels' and the entry's number readers under arbitrary text. Built alone
// with VEXO_FUZZ_STANDALONE it is a libFuzzer target; in the test program the
// kept corpus is replayed through the same entry point.
//
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVEXO_FUZZ=ON
//         -DVEXO_CORE_ONLY=ON -DVEXO_TESTS=OFF   (one command)
//   cmake --build build-fuzz --target fuzz_number_parsers
//   cp -r tests/interaction/number_parsers_corpus CORPUS_DIR
//   build-fuzz/fuzz_number_parsers -max_len=256 CORPUS_DIR
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "interaction/edit_gestures.h"
#include "interaction/io_logic.h"
#include "interaction/typed_point.h"
#include "numbers/leading_number.h"
#include "settings/settings_number.h"

namespace {

[[noreturn]] void Fail(const std::string& what, std::string_view text) {
  std::fprintf(stderr, "number reader fault: %s in \"%.*s\"\n", what.c_str(),
               static_cast<int>(text.size()), text.data());
  std::abort();
}

bool SameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

// The first byte picks whether the entry has a last node and where; the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vexo;
  const unsigned control = size > 0 ? data[0] : 0;
  const std::string text(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                         size > 0 ? size - 1 : 0);
  const std::string_view view(text);

  // The span is a piece of the text after blanks, made of number characters only.
  const std::string_view span = LeadingNumberText(view);
  if (!span.empty()) {
    if (span.data() < view.data() || span.data() + span.size() > view.data() + view.size())
      Fail("span outside the text", view);
    for (const char* c = view.data(); c != span.data(); ++c) {
      if (*c != ' ' && *c != '\t') Fail("span after a character other than a blank", view);
    }
    for (char c : span) {
      if (std::string_view("+-0123456789.eE").find(c) == std::string_view::npos)
        Fail("span holds a character that is no part of a number", view);
    }
  }
  const std::string alone(span);

  // Each reader stops where the number ends: the span alone reads the same.
  const std::optional<double> lenient = ParseLenientNumber(view);
  if (lenient && !std::isfinite(*lenient)) Fail("lenient number not finite", view);
  const std::optional<double> lenientAlone = ParseLenientNumber(alone);
  if (lenient.has_value() != lenientAlone.has_value() ||
      (lenient && !SameNumber(*lenient, *lenientAlone)))
    Fail("lenient number depends on what follows it", view);
  if (span.empty() && lenient && *lenient != 0) Fail("no number but a lenient value", view);

  const float angle = LeadingNumber(view);
  if (!std::isfinite(angle)) Fail("angle not finite", view);
  if (!SameNumber(angle, LeadingNumber(alone))) Fail("angle depends on what follows it", view);

  const int scale = ScaleBoxValue(text);
  if (scale != ScaleBoxValue(alone)) Fail("scale depends on what follows it", view);
  if (span.empty() && scale != 0) Fail("no number but a scale", view);

  std::optional<PagePoint> last;
  if (control & 1) last = PagePoint{static_cast<float>(control >> 1), static_cast<float>(control)};
  const TypedPoint typed = ParseTypedPoint(view, last);
  if (typed.ok != typed.error.empty()) Fail("typed point: ok and error disagree", view);
  if (typed.ok && (!std::isfinite(typed.point.x) || !std::isfinite(typed.point.y)))
    Fail("typed point not finite", view);
  if (!view.empty()) (void)OpensTypedEntry(view[0]);
  return 0;
}

#ifndef VEXO_FUZZ_STANDALONE
#include <gtest/gtest.h>

#include "common/corpus_replay.h"

namespace vexo {
namespace {

TEST(NumberParsersFuzz, KeptCorpusReplays) {
  const int inputs = testing::ReplayCorpus(
      VEXO_SOURCE_DIR "/tests/interaction/number_parsers_corpus", LLVMFuzzerTestOneInput);
  EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace vexo
#endif
