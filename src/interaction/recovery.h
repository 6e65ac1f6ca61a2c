// SPDX-License-Identifier: MIT
// The recovery file: the unsaved drawing, written now and then while the
// program runs, so that a crash loses little. The next start offers it back.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "files/native_file.h"

namespace vexo {

class History;
class Store;

// AlertCode of the question at start "Recover Unsaved Drawing?".
inline constexpr int kAlertRecover = 20;

inline constexpr const char* kRecoveryName = "Vexo.rcv";
inline constexpr const char* kRecoveryAsideName = "Vexo.rcv.old";

// The recovery file of a settings file: beside it, wherever that lives.
std::string RecoveryPathFor(const std::string& settingsPath);

class RecoveryFile {
 public:
  using Clock = std::chrono::steady_clock;
  // The drawing is written at most this often, and only after a change.
  static constexpr std::chrono::seconds kInterval{30};

  RecoveryFile(const Store& store, const History& history);
  ~RecoveryFile();
  RecoveryFile(const RecoveryFile&) = delete;
  RecoveryFile& operator=(const RecoveryFile&) = delete;

  void SetPath(std::string path);
  const std::string& Path() const { return path_; }
  std::string AsidePath() const;
  // The groups of the drawing in the file: the drawing format keeps none,
  // and only the recovery reads this one.
  std::string GroupsPath() const { return path_ + ".grp"; }

  // One tick of the window's timer. Writes the drawing when it is dirty, has
  // changed since it was last written, and the last write is kInterval ago;
  // a drawing that is no longer dirty takes its file away. Returns whether it
  // wrote.
  bool Tick(Clock::time_point now);
  // Writes a dirty drawing now unless the file already holds it; true when
  // the file holds the drawing afterwards.
  bool WriteNow(Clock::time_point now);
  // Why the last write failed, given once per run of failures (the writes
  // go on being tried); empty otherwise.
  std::string TakeFailure();
  // The drawing is safe (saved, cleared, a normal end): the file goes.
  void Remove();
  // Removes the file only when this run wrote it.
  void RemoveOwn();
  // The exit is decided: no write happens any more, so a drawing the user
  // discarded is never written again during the closing.
  void Stop() { stopped_ = true; }

  // At start: a file left by a run that did not end normally. A file that
  // another running program keeps is not offered.
  bool Offered();
  // Reads the offered file into the store as Load reads a drawing, with its
  // groups when the groups file was written with this very drawing.
  ReadResult Restore(Store& store) const;
  // Moves the offered file aside to AsidePath; one put there before moves
  // on to AsidePath + ".1" (or the next free number).
  bool KeepAside() const;

 private:
  bool Write(Clock::time_point now);
  // Per object its group number, then NextGroup.
  std::vector<int16_t> Groups() const;
  bool WriteGroups(std::string& error);
  bool InFile() const;
  // Only one running program keeps the file of a directory: the first to
  // take the lock on it. The lock goes with the process, a crash included.
  bool Claim();
  void Unclaim();

  const Store& store_;
  const History& history_;
  std::string path_;
  bool written_ = false;  // this run's drawing is in the file
  uint64_t writtenRevision_ = 0;
  std::vector<int16_t> writtenGroups_;
  bool triedOnce_ = false;
  bool failing_ = false;
  std::string failure_;
  bool stopped_ = false;
  Clock::time_point lastTry_{};
  int lockFd_ = -1;
};

}  // namespace vexo
