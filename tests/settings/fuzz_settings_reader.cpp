// SPDX-License-Identifier: MIT
// The settings reader under arbitrary input. Built alone with
// VEXO_FUZZ_STANDALONE it is a libFuzzer target; in the test program a quick
// loop feeds it truncations and mutations of a full settings file.
//
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVEXO_FUZZ=ON
//         -DVEXO_CORE_ONLY=ON -DVEXO_TESTS=OFF   (one command)
//   cmake --build build-fuzz --target fuzz_settings_reader
//   cp -r tests/settings/settings_reader_seeds tests/settings/settings_reader_corpus CORPUS_DIR
//   build-fuzz/fuzz_settings_reader -max_len=8192 -dict=tests/settings/settings_reader.dict CORPUS_DIR
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "settings/settings.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "settings reader fault: %s\n", what.c_str());
  std::abort();
}

bool InRange(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

}  // namespace

// The first byte picks the screen (known or not); the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vexo;
  const unsigned control = size > 0 ? data[0] : 0;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                                    size > 0 ? size - 1 : 0));
  const ScreenTwips screen = (control & 1) ? ScreenTwips{0, 0} : ScreenTwips{19200, 11520};
  Settings s;
  ReadSettings(s, in, "/opt/vexo/", screen);

  // What the rest of the program relies on, whatever the file said.
  if (!InRange(s.MaxObject, 4, 32767) || !InRange(s.MaxNode, 4, 32767))
    Fail("store capacity out of range");
  if ((s.MaxObject + 1LL) * (s.MaxNode + 1LL) > (1LL << 24)) Fail("store too large");
  if (s.narrowdirect < 1 || s.narcarrowd < 1 || s.InterpolCurve < 1 || s.InterpolAng < 1)
    Fail("a divisor or count below 1");
  for (float v : {s.arrowhead, s.darrowhead, s.DashLimit, s.InterpolLimit, s.ArrowAngle,
                  s.ArcArrowCorrection}) {
    if (!std::isfinite(v)) Fail("a real that is not finite");
  }
  if (s.Voice && !s.Sound) Fail("Voice without Sound");
  if (s.Eepicarrow && !s.Eepicsup) Fail("Eepicarrow without Eepicsup");
  if (s.PitchFamily != (s.NgraphPitch ? 1 : 0) || s.SizeDeclSet != (s.Xpt ? 0 : 1) ||
      s.JTeXType != (s.NTTJTeX ? 0 : 1) || s.StyleFileIndex != (s.Eepicsup ? 1 : 0)) {
    Fail("a derived index out of step with its flag");
  }
  for (int32_t c : {s.MainBackColor, s.MainForeColor}) {
    if (!InRange(c, -1, 0xFFFFFF)) Fail("a colour out of range");
  }
  if (screen.height > 0 && s.MainHeight > 0.9 * static_cast<double>(screen.height) &&
      s.MainHeight != 9216) {
    // Only a later Top line may move the window after the fit; the height stays fitted.
    Fail("a height beyond the screen");
  }
  if (s.AppDir != "/opt/vexo/") Fail("AppDir changed");
  return 0;
}

#ifndef VEXO_FUZZ_STANDALONE
#include <gtest/gtest.h>

#include <random>

#include "common/corpus_replay.h"

namespace vexo {
namespace {

void Feed(unsigned control, const std::string& file) {
  const std::string input = std::string(1, static_cast<char>(control)) + file;
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(SettingsReaderFuzz, TruncationsAndGarbageKeepEverySettingUsable) {
  const std::string file =
      "[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]\r\n"
      "Top=1000\r\nLeft=1000\r\nHeight=99999\r\nWidth=8000\r\nMaxObject=32766\r\n"
      "MaxNode=31.5\r\nLoadingPath=/home/u/figs\r\nSound=TRUE\r\nVoice=true\r\n"
      "Japanese=False\r\nNgraphPitch=True\r\nXpt=False\r\nNTTJTeX=False\r\n"
      "Eepicsup=False\r\nEepicarrow=True\r\narrowhead=8\r\ndarrowhead=1.5e38\r\n"
      "narrowdirect=0\r\nnarcarrowd=-3\r\nDashLimit=1e39\r\nInterpolLimit=-0\r\n"
      "InterpolCurve=32767\r\nInterpolAng=99999\r\nMainBackColor=16777216\r\n"
      "MainForeColor=-1\r\nEND\r\n";
  for (std::size_t cut = 0; cut <= file.size(); ++cut) {
    Feed(0, file.substr(0, cut));
    Feed(1, file.substr(0, cut));
  }
  std::mt19937 random(20261224);
  const std::string alphabet = "0123456789 .-+eE=[]\r\nTRUEfalsEND";
  for (int round = 0; round < 3000; ++round) {
    std::string mutated = file;
    const int edits = 1 + static_cast<int>(random() % 6);
    for (int e = 0; e < edits && !mutated.empty(); ++e) {
      const std::size_t at = random() % mutated.size();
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
    }
    Feed(static_cast<unsigned>(random() % 2), mutated);
  }
}

TEST(SettingsReaderFuzz, KeptCorpusReplays) {
  for (const char* dir : {"_seeds", "_corpus"}) {
    EXPECT_GT(
        testing::ReplayCorpus(VEXO_SOURCE_DIR "/tests/settings/settings_reader" + std::string(dir),
                              LLVMFuzzerTestOneInput),
        0)
        << dir;
  }
}

}  // namespace
}  // namespace vexo
#endif
