// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "model/pi.h"
#include "settings/settings.h"

namespace vexo {
namespace {

// What the in-class defaults say must be what SyncDerived computes from them,
// or a settings object that was never read would draw other arrows than one
// that was.
TEST(DerivedSettings, DefaultsAgreeWithTheirSources) {
  const Settings plain;
  Settings synced;
  synced.SyncDerived();
  EXPECT_EQ(plain.PitchFamily, synced.PitchFamily);
  EXPECT_EQ(plain.SizeDeclSet, synced.SizeDeclSet);
  EXPECT_EQ(plain.JTeXType, synced.JTeXType);
  EXPECT_EQ(plain.StyleFileIndex, synced.StyleFileIndex);
  EXPECT_EQ(plain.ArrowAngle, synced.ArrowAngle);
  EXPECT_EQ(plain.ArcArrowCorrection, synced.ArcArrowCorrection);
}

// A change made after reading (as the option panel makes it) reaches every
// derived value once SyncDerived runs, and the arrow values the geometry gets.
TEST(DerivedSettings, FollowAChangedSetting) {
  struct Case {
    const char* what;
    std::function<void(Settings&)> change;
    std::function<bool(const Settings&)> derived;
  };
  const Case cases[] = {
      {"Ngraph pitch", [](Settings& s) { s.NgraphPitch = true; },
       [](const Settings& s) { return s.PitchFamily == 1; }},
      {"LaTeX2e sizes", [](Settings& s) { s.Xpt = false; },
       [](const Settings& s) { return s.SizeDeclSet == 1; }},
      {"ASCII Japanese TeX", [](Settings& s) { s.NTTJTeX = false; },
       [](const Settings& s) { return s.JTeXType == 1; }},
      {"no style file", [](Settings& s) { s.Eepicsup = false; },
       [](const Settings& s) { return s.StyleFileIndex == 0; }},
      {"arrow opening", [](Settings& s) { s.narrowdirect = 4; },
       [](const Settings& s) {
         return s.ArrowAngle == pi / 4.0f && s.Arrows().ArrowAngle == pi / 4.0f;
       }},
      {"arc correction", [](Settings& s) { s.narcarrowd = 12; },
       [](const Settings& s) {
         return s.ArcArrowCorrection == pi / 12.0f && s.Arrows().ArcArrowCorrection == pi / 12.0f;
       }},
  };
  for (const Case& c : cases) {
    Settings s;
    c.change(s);
    s.SyncDerived();
    EXPECT_TRUE(c.derived(s)) << c.what;
  }
}

}  // namespace
}  // namespace vexo
