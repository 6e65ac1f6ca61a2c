// SPDX-License-Identifier: MIT
#include "interaction/option_choices.h"

#include "settings/settings.h"

namespace vexo {

void OptionBoxes::SetSound(bool on) {
  sound = on;
  voiceEnabled = on;
  if (!on) voice = false;
}

void OptionBoxes::SetEepicsup(bool on) {
  eepicsup = on;
  arrowEnabled = on;
  if (!on) eepicarrow = false;
}

OptionBoxes LoadOptionBoxes(Settings& s) {
  OptionBoxes b;
  b.sound = b.voice = b.voiceEnabled = false;
  if (s.Sound) {
    b.sound = true;
    b.voiceEnabled = true;
    b.voice = s.Voice;
  }
  b.languageEnabled = s.JapaneseFontsOK;
  if (!s.JapaneseFontsOK) s.Japanese = false;
  b.japanese = s.JapaneseFontsOK && s.Japanese;
  b.ngraphPitch = s.NgraphPitch;
  b.xpt = s.Xpt;
  b.nttJTeX = s.NTTJTeX;
  b.eepicsup = b.eepicarrow = b.arrowEnabled = false;
  if (s.Eepicsup) {
    b.eepicsup = true;
    b.arrowEnabled = true;
    b.eepicarrow = s.Eepicarrow;
  }
  return b;
}

void ApplyOptionBoxes(const OptionBoxes& b, Settings& s) {
  s.Sound = b.sound;
  s.Voice = b.sound && b.voice;
  // A disabled language box is never checked, so Japanese stays off without fonts.
  s.Japanese = b.japanese && s.JapaneseFontsOK;
  s.NgraphPitch = b.ngraphPitch;
  s.Xpt = b.xpt;
  s.NTTJTeX = b.nttJTeX;
  s.Eepicsup = b.eepicsup;
  s.Eepicarrow = b.eepicsup && b.eepicarrow;
  s.SyncDerived();
}

}  // namespace vexo
