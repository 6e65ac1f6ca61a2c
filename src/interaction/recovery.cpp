// SPDX-License-Identifier: MIT
#include "interaction/recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "interaction/history.h"
#include "model/store.h"
#include "settings/file_presence.h"

namespace vexo {

namespace fs = std::filesystem;

std::string RecoveryPathFor(const std::string& settingsPath) {
  return (fs::path(settingsPath).parent_path() / kRecoveryName).string();
}

RecoveryFile::RecoveryFile(const Store& store, const History& history)
    : store_(store), history_(history) {}

RecoveryFile::~RecoveryFile() { Unclaim(); }

void RecoveryFile::SetPath(std::string path) {
  Unclaim();
  path_ = std::move(path);
}

bool RecoveryFile::Claim() {
  if (lockFd_ >= 0) return true;
  if (path_.empty()) return false;
  fs::path dir = fs::path(path_).parent_path();
  std::error_code ec;
  if (dir.empty()) dir = fs::current_path(ec);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  lockFd_ = fd;
  return true;
}

void RecoveryFile::Unclaim() {
  if (lockFd_ < 0) return;
  ::close(lockFd_);
  lockFd_ = -1;
}

std::string RecoveryFile::AsidePath() const {
  return (fs::path(path_).parent_path() / kRecoveryAsideName).string();
}

bool RecoveryFile::Write(Clock::time_point now) {
  triedOnce_ = true;
  lastTry_ = now;
  if (path_.empty() || stopped_) return false;
  std::error_code ec;
  const fs::path dir = fs::path(path_).parent_path();
  if (!dir.empty()) fs::create_directories(dir, ec);
  // Another program running beside this one keeps its own drawing there.
  if (!Claim()) return false;
  // A failure keeps the last good file; the next try comes after the interval.
  std::string error;
  if (!WriteNativeFile(store_, path_, 100, error)) {
    if (!failing_) failure_ = error.empty() ? "cannot write" : error;
    failing_ = true;
    return false;
  }
  failing_ = false;
  written_ = true;
  writtenRevision_ = history_.Revision();
  return true;
}

bool RecoveryFile::Tick(Clock::time_point now) {
  if (!store_.Dirty || store_.ObjCount == 0) {
    if (written_) Remove();
    return false;
  }
  if (written_ && writtenRevision_ == history_.Revision()) return false;
  if (triedOnce_ && now - lastTry_ < kInterval) return false;
  return Write(now);
}

bool RecoveryFile::WriteNow(Clock::time_point now) {
  if (!store_.Dirty || store_.ObjCount == 0) return false;
  if (written_ && writtenRevision_ == history_.Revision()) return true;
  return Write(now);
}

std::string RecoveryFile::TakeFailure() {
  std::string why;
  why.swap(failure_);
  return why;
}

void RecoveryFile::Remove() {
  written_ = false;
  if (path_.empty() || !Claim()) return;
  std::error_code ec;
  fs::remove(path_, ec);
}

void RecoveryFile::RemoveOwn() {
  if (written_) Remove();
}

bool RecoveryFile::Offered() { return !path_.empty() && !FileIsAbsent(path_) && Claim(); }

ReadResult RecoveryFile::Restore(Store& store) const { return ReadNativeFile(store, path_, false); }

bool RecoveryFile::KeepAside() const {
  if (lockFd_ < 0) return false;
  const fs::path aside = AsidePath();
  std::error_code ec;
  // A drawing put aside at an earlier start is the user's too: it moves on
  // to the first free number instead of being overwritten.
  if (fs::is_regular_file(aside, ec)) {
    for (int n = 1; n < 1000; ++n) {
      fs::path older = aside;
      older += "." + std::to_string(n);
      if (fs::exists(older, ec) || ec) continue;
      fs::rename(aside, older, ec);
      break;
    }
  }
  ec.clear();
  fs::rename(path_, aside, ec);
  return !ec;
}

}  // namespace vexo
