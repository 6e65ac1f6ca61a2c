// SPDX-License-Identifier: MIT
#include "sound/sound.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSoundEffect>
#include <QtEndian>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "settings/settings.h"

namespace vexo {
namespace {

// Runs deferred deletions and other posted events.
void Settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

struct CueCase {
  Cue cue;
  const char* voice;    // Sound and Voice on
  const char* noVoice;  // Sound on, Voice off
  CueOutput soundOff;   // Sound off (Voice either way)
};

// nullptr stands for no file.
const CueCase kCueTable[] = {
    {Cue::Warning, "Warn-s.wav", "Warn-s.wav", CueOutput::Beep},
    {Cue::Access, "Access-v.wav", "Warn-s.wav", CueOutput::Beep},
    {Cue::Transfer, "Trans-v.wav", "Trans-s.wav", CueOutput::Nothing},
    {Cue::Unable, "Unable-v.wav", "Unable-s.wav", CueOutput::Beep},
    {Cue::Alert, "Warn-v.wav", "Warn-s.wav", CueOutput::Beep},
    {Cue::Close, "Win-c.wav", "Win-c.wav", CueOutput::Nothing},
    {Cue::Open, "Win-o.wav", "Win-o.wav", CueOutput::Nothing},
};

void Invoke(SoundCues& cues, Cue cue) {
  switch (cue) {
    case Cue::Warning:
      cues.WarningCue();
      break;
    case Cue::Access:
      cues.AccessCue();
      break;
    case Cue::Transfer:
      cues.TransferCue();
      break;
    case Cue::Unable:
      cues.UnableCue();
      break;
    case Cue::Alert:
      cues.AlertCue();
      break;
    case Cue::Close:
      cues.CloseCue();
      break;
    case Cue::Open:
      cues.OpenCue();
      break;
  }
}

TEST(SoundCues, EachCueFollowsSoundAndVoiceReadAtTheMomentOfTheCue) {
  Settings settings;
  settings.AppDir = "/opt/vexo/";
  SoundCues cues(settings);
  std::vector<CueEvent> events;
  cues.SetRecorder([&events](const CueEvent& e) { events.push_back(e); });

  for (const CueCase& c : kCueTable) {
    SCOPED_TRACE(CueName(c.cue));
    struct Mode {
      bool sound, voice;
    };
    for (Mode m : {Mode{true, true}, Mode{true, false}, Mode{false, true}, Mode{false, false}}) {
      settings.Sound = m.sound;  // changed after construction on purpose
      settings.Voice = m.voice;
      events.clear();
      Invoke(cues, c.cue);
      ASSERT_EQ(events.size(), 1u);
      const CueEvent& e = events[0];
      EXPECT_EQ(e.cue, c.cue);
      if (m.sound) {
        EXPECT_EQ(e.output, CueOutput::Wave);
        EXPECT_EQ(e.path, std::string("/opt/vexo/") + (m.voice ? c.voice : c.noVoice));
      } else {
        EXPECT_EQ(e.output, c.soundOff);
        EXPECT_TRUE(e.path.empty());
      }
    }
  }
}

TEST(SoundCues, NamesAreTheProcedureNames) {
  EXPECT_STREQ(CueName(Cue::Warning), "WarningCue");
  EXPECT_STREQ(CueName(Cue::Open), "OpenCue");
}

// Reads the format block of a RIFF WAVE file; false when it is not one.
bool ReadWaveFormat(const QString& path, int& channels, int& rate, int& bits, double& seconds) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray d = f.readAll();
  if (d.size() < 44 || !d.startsWith("RIFF") || d.mid(8, 4) != "WAVE") return false;
  auto u16 = [&](int at) { return qFromLittleEndian<quint16>(d.constData() + at); };
  auto u32 = [&](int at) { return qFromLittleEndian<quint32>(d.constData() + at); };
  int pos = 12;
  bool haveFormat = false;
  int byteRate = 0;
  while (pos + 8 <= d.size()) {
    const QByteArray id = d.mid(pos, 4);
    const int size = static_cast<int>(u32(pos + 4));
    if (id == "fmt ") {
      if (u16(pos + 8) != 1) return false;  // plain PCM
      channels = u16(pos + 10);
      rate = static_cast<int>(u32(pos + 12));
      byteRate = static_cast<int>(u32(pos + 16));
      bits = u16(pos + 22);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat || byteRate == 0 || pos + 8 + size > d.size()) return false;
      seconds = static_cast<double>(size) / byteRate;
      return true;
    }
    pos += 8 + size + (size & 1);
  }
  return false;
}

// Every file a cue can name is in the source tree, is plain PCM the player
// takes, and stays small.
TEST(SoundFiles, EveryCueFileExistsAndIsASmallMonoWave) {
  std::set<std::string> names;
  for (const CueCase& c : kCueTable) {
    for (bool voice : {true, false}) names.insert(ChooseCue(c.cue, true, voice).file);
  }
  EXPECT_EQ(names.size(), 9u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const QString path = QString(VEXO_SOURCE_DIR "/data/sounds/") + QString::fromStdString(name);
    int channels = 0, rate = 0, bits = 0;
    double seconds = 0;
    ASSERT_TRUE(ReadWaveFormat(path, channels, rate, bits, seconds));
    EXPECT_EQ(channels, 1);
    EXPECT_LE(rate, 22050);
    EXPECT_EQ(bits, 16);
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 1.5);
  }
}

TEST(PlayWave, MissingFileStaysSilentAndRealFileStarts) {
  EXPECT_FALSE(PlayWave("/nonexistent/dir/Warn-s.wav"));
  EXPECT_FALSE(PlayWave(""));
  EXPECT_FALSE(PlayWave(VEXO_SOURCE_DIR "/data/sounds"));  // a directory
  // Whether or not an audio device exists, this returns at once.
  EXPECT_TRUE(PlayWave(VEXO_SOURCE_DIR "/data/sounds/Win-o.wav"));
  EXPECT_TRUE(PlayWave(VEXO_SOURCE_DIR "/data/sounds/Win-c.wav"));
  Settle();
  // Only the newest sound is kept; the one it replaced is gone.
  int playing = 0;
  for (QObject* child : QCoreApplication::instance()->children()) {
    if (child->objectName() == "vexoWavePlaying") ++playing;
  }
  EXPECT_LE(playing, 1);
}

// The sound effects the cues have started and not yet deleted.
QList<QSoundEffect*> Effects() {
  return QCoreApplication::instance()->findChildren<QSoundEffect*>(Qt::FindDirectChildrenOnly);
}

// Without a recorder a cue really plays: a wave cue starts an effect on the
// file beside the program, a beep or a silent cue starts none, and a missing
// file stays silent.
TEST(SoundCues, WithoutRecorderAWaveCueStartsItsFile) {
  Settings settings;
  SoundCues cues(settings);
  struct Case {
    const char* what;
    bool sound;
    const char* appDir;
    void (SoundCues::*cue)();
    const char* file;  // nullptr: no effect started
  };
  const Case cases[] = {
      {"sound off: warning beeps", false, VEXO_SOURCE_DIR "/data/sounds/", &SoundCues::WarningCue,
       nullptr},
      {"sound off: close is silent", false, VEXO_SOURCE_DIR "/data/sounds/", &SoundCues::CloseCue,
       nullptr},
      {"missing file", true, "/nonexistent/", &SoundCues::AlertCue, nullptr},
      {"alert", true, VEXO_SOURCE_DIR "/data/sounds/", &SoundCues::AlertCue, "Warn-s.wav"},
      {"close", true, VEXO_SOURCE_DIR "/data/sounds/", &SoundCues::CloseCue, "Win-c.wav"},
  };
  for (const Case& c : cases) {
    Settle();
    const qsizetype before = Effects().size();
    settings.Sound = c.sound;
    settings.AppDir = c.appDir;
    (cues.*c.cue)();
    const QList<QSoundEffect*> after = Effects();
    if (c.file == nullptr) {
      EXPECT_EQ(after.size(), before) << c.what;
      continue;
    }
    ASSERT_EQ(after.size(), before + 1) << c.what;
    EXPECT_TRUE(after.back()->source().toLocalFile().endsWith(QString("/") + c.file)) << c.what;
  }
  Settle();
}

}  // namespace
}  // namespace vexo
