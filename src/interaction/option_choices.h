// SPDX-License-Identifier: MIT
// The boxes of the option panel as plain values, and the rules that tie them
// to the settings: how they are filled from the settings when the panel
// opens, how the dependent boxes follow their master, and what an apply sets.
#pragma once

namespace vexo {

struct Settings;

struct OptionBoxes {
  bool sound = false;         // chkVopsound
  bool voice = false;         // chkVopbeep
  bool voiceEnabled = false;  // chkVopbeep with its frame fraVopbeep(1)
  bool japanese = false;      // chkVoplang
  bool languageEnabled = true;
  bool ngraphPitch = false;  // optVopchr(0) selected, else optVopchr(1)
  bool xpt = true;           // optVopfsize(0) selected, else optVopfsize(1)
  bool nttJTeX = true;       // optVopjtex(0) selected, else optVopjtex(1)
  bool eepicsup = true;      // chkVopeep
  bool eepicarrow = true;    // chkVopsty
  bool arrowEnabled = true;  // chkVopsty with its frame fraVopsty(1)

  // Clearing a master box disables and clears its dependent box; checking it
  // enables the dependent box without checking it.
  void SetSound(bool on);
  void SetEepicsup(bool on);
};

// The boxes as the panel shows them on opening. Without Japanese fonts the
// language box is disabled and the Japanese setting is switched off at once.
OptionBoxes LoadOptionBoxes(Settings& s);

// "Make it so!": every option from its box, the derived indices with them.
// Voice and Eepicarrow count only together with their master box.
void ApplyOptionBoxes(const OptionBoxes& b, Settings& s);

}  // namespace vexo
