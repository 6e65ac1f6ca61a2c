// SPDX-License-Identifier: MIT
// The sound cues as the interaction code asks for them. The platform plays
// them; tests record them.
#pragma once

namespace vexo {

enum class Cue { Warning, Access, Transfer, Unable, Alert, Close, Open };

class Cues {
 public:
  virtual ~Cues() = default;

  void WarningCue() { Play(Cue::Warning); }
  void AccessCue() { Play(Cue::Access); }
  void TransferCue() { Play(Cue::Transfer); }
  void UnableCue() { Play(Cue::Unable); }
  void AlertCue() { Play(Cue::Alert); }
  void CloseCue() { Play(Cue::Close); }
  void OpenCue() { Play(Cue::Open); }

  // Every cue returns at once.
  virtual void Play(Cue cue) = 0;
};

}  // namespace vexo
