// SPDX-License-Identifier: MIT
// Sound cues: a wave file from the program's directory (or the installed
// data directory), the system beep or nothing, chosen by the Sound and Voice
// settings at the moment of the cue.
#pragma once

#include <functional>
#include <string>

#include "interaction/cues.h"

namespace vexo {

struct Settings;

// Starts playing a wave file and returns at once. A new sound replaces one
// still playing. A missing file or a missing audio device stays silent.
// Returns whether playing was started; callers may ignore it.
bool PlayWave(const std::string& path);

enum class CueOutput { Nothing, Beep, Wave };

struct CueChoice {
  CueOutput output = CueOutput::Nothing;
  const char* file = "";  // wave file name without directory, for CueOutput::Wave
};

// The table of cues: what a cue does with the given settings.
CueChoice ChooseCue(Cue cue, bool sound, bool voice);

// One cue as requested, for tests and diagnostics.
struct CueEvent {
  Cue cue = Cue::Warning;
  CueOutput output = CueOutput::Nothing;
  std::string path;  // the wave file (DataFilePath) for CueOutput::Wave, else empty
};

// The seven cues. The settings are read at every cue, so option changes take
// effect at once. Every cue returns at once.
class SoundCues : public Cues {
 public:
  explicit SoundCues(const Settings& settings);

  void Play(Cue cue) override;

  // With a recorder set, every cue (also a silent one) is handed to it and
  // nothing is played or beeped. Pass an empty function to play again.
  using Recorder = std::function<void(const CueEvent&)>;
  void SetRecorder(Recorder recorder) { recorder_ = std::move(recorder); }

 private:
  const Settings& settings_;
  Recorder recorder_;
};

// Name of a cue as written in code ("WarningCue"), for test messages.
const char* CueName(Cue cue);

}  // namespace vexo
