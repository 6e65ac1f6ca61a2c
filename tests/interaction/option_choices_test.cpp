// SPDX-License-Identifier: MIT
#include "interaction/option_choices.h"

#include <gtest/gtest.h>

#include "settings/settings.h"

namespace vexo {
namespace {

Settings Defaults() {
  Settings s;
  s.SyncDerived();
  return s;
}

TEST(OptionBoxes, OpeningShowsTheSettingsWithTheDependentBoxesGoverned) {
  struct Case {
    const char* name;
    bool sound, voice, eepicsup, eepicarrow;
    bool voiceEnabled, voiceShown, arrowEnabled, arrowShown;
  };
  const Case cases[] = {
      {"all on", true, true, true, true, true, true, true, true},
      {"sound without voice", true, false, true, false, true, false, true, false},
      {"voice without sound", false, true, false, true, false, false, false, false},
      {"all off", false, false, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    Settings s = Defaults();
    s.Sound = c.sound;
    s.Voice = c.voice;
    s.Eepicsup = c.eepicsup;
    s.Eepicarrow = c.eepicarrow;
    const OptionBoxes b = LoadOptionBoxes(s);
    EXPECT_EQ(b.sound, c.sound) << c.name;
    EXPECT_EQ(b.voiceEnabled, c.voiceEnabled) << c.name;
    EXPECT_EQ(b.voice, c.voiceShown) << c.name;
    EXPECT_EQ(b.eepicsup, c.eepicsup) << c.name;
    EXPECT_EQ(b.arrowEnabled, c.arrowEnabled) << c.name;
    EXPECT_EQ(b.eepicarrow, c.arrowShown) << c.name;
  }
}

TEST(OptionBoxes, WithoutJapaneseFontsTheLanguageGoesOffAtOpening) {
  Settings s = Defaults();
  s.Japanese = true;
  s.JapaneseFontsOK = false;
  const OptionBoxes b = LoadOptionBoxes(s);
  EXPECT_FALSE(s.Japanese);  // before any apply
  EXPECT_FALSE(b.languageEnabled);
  EXPECT_FALSE(b.japanese);

  // Even a box forced on cannot bring the language back without fonts.
  OptionBoxes forced = b;
  forced.japanese = true;
  ApplyOptionBoxes(forced, s);
  EXPECT_FALSE(s.Japanese);

  Settings withFonts = Defaults();
  withFonts.Japanese = true;
  const OptionBoxes shown = LoadOptionBoxes(withFonts);
  EXPECT_TRUE(shown.languageEnabled);
  EXPECT_TRUE(shown.japanese);
  EXPECT_TRUE(withFonts.Japanese);
}

TEST(OptionBoxes, ClearingAMasterClearsItsDependentAndCheckingItLeavesItClear) {
  OptionBoxes b;
  b.SetSound(true);
  b.voice = true;
  b.SetSound(false);
  EXPECT_FALSE(b.voice);
  EXPECT_FALSE(b.voiceEnabled);
  b.SetSound(true);
  EXPECT_TRUE(b.voiceEnabled);
  EXPECT_FALSE(b.voice);

  b.SetEepicsup(true);
  b.eepicarrow = true;
  b.SetEepicsup(false);
  EXPECT_FALSE(b.eepicarrow);
  EXPECT_FALSE(b.arrowEnabled);
  b.SetEepicsup(true);
  EXPECT_TRUE(b.arrowEnabled);
  EXPECT_FALSE(b.eepicarrow);
}

TEST(OptionBoxes, ApplySetsEveryFlagAndItsIndex) {
  struct Case {
    const char* name;
    OptionBoxes boxes;
    bool sound, voice, ngraph, xpt, ntt, eepicsup, eepicarrow;
    int pitch, sizeDecl, jtex, styleFile;
  };
  OptionBoxes soundOffVoiceOn;
  soundOffVoiceOn.sound = false;
  soundOffVoiceOn.voice = true;  // a stale check must not survive
  OptionBoxes eepOffArrowOn;
  eepOffArrowOn.eepicsup = false;
  eepOffArrowOn.eepicarrow = true;
  OptionBoxes flipped;
  flipped.sound = true;
  flipped.voice = true;
  flipped.ngraphPitch = true;
  flipped.xpt = false;
  flipped.nttJTeX = false;
  const Case cases[] = {
      {"Sound off clears Voice", soundOffVoiceOn, false, false, false, true, true, true, true, 0, 0,
       0, 1},
      {"Eepicsup off clears Eepicarrow", eepOffArrowOn, false, false, false, true, true, false,
       false, 0, 0, 0, 0},
      {"every pair on its other side", flipped, true, true, true, false, false, true, true, 1, 1, 1,
       1},
  };
  for (const Case& c : cases) {
    Settings s = Defaults();
    s.Voice = true;
    ApplyOptionBoxes(c.boxes, s);
    EXPECT_EQ(s.Sound, c.sound) << c.name;
    EXPECT_EQ(s.Voice, c.voice) << c.name;
    EXPECT_EQ(s.NgraphPitch, c.ngraph) << c.name;
    EXPECT_EQ(s.Xpt, c.xpt) << c.name;
    EXPECT_EQ(s.NTTJTeX, c.ntt) << c.name;
    EXPECT_EQ(s.Eepicsup, c.eepicsup) << c.name;
    EXPECT_EQ(s.Eepicarrow, c.eepicarrow) << c.name;
    EXPECT_EQ(s.PitchFamily, c.pitch) << c.name;
    EXPECT_EQ(s.SizeDeclSet, c.sizeDecl) << c.name;
    EXPECT_EQ(s.JTeXType, c.jtex) << c.name;
    EXPECT_EQ(s.StyleFileIndex, c.styleFile) << c.name;
  }
}

}  // namespace
}  // namespace vexo
