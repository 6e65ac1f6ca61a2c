// SPDX-License-Identifier: MIT
#include "sound/sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include "program/places.h"
#include "settings/settings.h"

namespace vexo {
namespace {

// The effect now playing is a child of the application object under this
// name, so a new sound can find and replace it without any global of ours.
constexpr const char* kPlayingName = "vexoWavePlaying";

void Retire(QSoundEffect* effect) {
  effect->setObjectName(QString());
  effect->stop();
  effect->deleteLater();
}

}  // namespace

bool PlayWave(const std::string& path) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  const QString file = QString::fromStdString(path);
  if (!QFileInfo(file).isFile()) return false;

  if (auto* old = app->findChild<QSoundEffect*>(kPlayingName, Qt::FindDirectChildrenOnly)) {
    Retire(old);
  }
  auto* effect = new QSoundEffect(app);
  effect->setObjectName(kPlayingName);
  // Once it has played, or when it cannot load or has no device, it goes away.
  QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
    if (!effect->isPlaying()) Retire(effect);
  });
  QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
    if (effect->status() == QSoundEffect::Error) Retire(effect);
  });
  effect->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
  effect->play();
  return true;
}

CueChoice ChooseCue(Cue cue, bool sound, bool voice) {
  if (!sound) {
    switch (cue) {
      case Cue::Transfer:
      case Cue::Close:
      case Cue::Open:
        return {CueOutput::Nothing, ""};
      default:
        return {CueOutput::Beep, ""};
    }
  }
  switch (cue) {
    case Cue::Warning:
      return {CueOutput::Wave, "Warn-s.wav"};
    case Cue::Access:
      return {CueOutput::Wave, voice ? "Access-v.wav" : "Warn-s.wav"};
    case Cue::Transfer:
      return {CueOutput::Wave, voice ? "Trans-v.wav" : "Trans-s.wav"};
    case Cue::Unable:
      return {CueOutput::Wave, voice ? "Unable-v.wav" : "Unable-s.wav"};
    case Cue::Alert:
      return {CueOutput::Wave, voice ? "Warn-v.wav" : "Warn-s.wav"};
    case Cue::Close:
      return {CueOutput::Wave, "Win-c.wav"};
    case Cue::Open:
      return {CueOutput::Wave, "Win-o.wav"};
  }
  return {CueOutput::Nothing, ""};
}

SoundCues::SoundCues(const Settings& settings) : settings_(settings) {}

void SoundCues::Play(Cue cue) {
  const CueChoice choice = ChooseCue(cue, settings_.Sound, settings_.Voice);
  CueEvent event;
  event.cue = cue;
  event.output = choice.output;
  if (choice.output == CueOutput::Wave) event.path = DataFilePath(settings_.AppDir, choice.file);
  if (recorder_) {
    recorder_(event);
    return;
  }
  switch (choice.output) {
    case CueOutput::Beep:
      if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
      break;
    case CueOutput::Wave:
      PlayWave(event.path);
      break;
    case CueOutput::Nothing:
      break;
  }
}

const char* CueName(Cue cue) {
  switch (cue) {
    case Cue::Warning:
      return "WarningCue";
    case Cue::Access:
      return "AccessCue";
    case Cue::Transfer:
      return "TransferCue";
    case Cue::Unable:
      return "UnableCue";
    case Cue::Alert:
      return "AlertCue";
    case Cue::Close:
      return "CloseCue";
    case Cue::Open:
      return "OpenCue";
  }
  return "?";
}

}  // namespace vexo
