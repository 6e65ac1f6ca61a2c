// SPDX-License-Identifier: MIT
// Helpers shared by the panel tests.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <functional>
#include <vector>

#include "sound/sound.h"
#include "settings/settings.h"

namespace vexo::test {

// Collects the cues a SoundCues object was asked for.
struct CueLog {
  std::vector<CueEvent> events;
  void Attach(SoundCues& cues) {
    cues.SetRecorder([this](const CueEvent& e) { events.push_back(e); });
  }
  std::vector<Cue> Cues() const {
    std::vector<Cue> out;
    for (const CueEvent& e : events) out.push_back(e.cue);
    return out;
  }
};

// A random source that repeats the given values.
inline std::function<float()> Scripted(std::vector<float> values) {
  auto index = std::make_shared<size_t>(0);
  return [values = std::move(values), index] {
    float v = values[*index % values.size()];
    ++*index;
    return v;
  };
}

// Runs deferred deletions and other posted events.
inline void Settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

}  // namespace vexo::test
