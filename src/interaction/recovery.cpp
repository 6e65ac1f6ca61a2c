// SPDX-License-Identifier: MIT
#include "interaction/recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "interaction/history.h"
#include "io/atomic_write.h"
#include "io/file_presence.h"
#include "model/store.h"

namespace vexo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kGroupsHeader = "% Groups of the recovered drawing";

// Ties the groups file to the drawing text it was written with, so groups of
// another drawing (a run killed between the two writes) are never applied.
uint64_t TextHash(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace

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
  if (!WriteGroups(error)) {
    if (!failing_) failure_ = error;
    failing_ = true;
    return false;
  }
  failing_ = false;
  written_ = true;
  writtenRevision_ = history_.Revision();
  writtenGroups_ = Groups();
  return true;
}

std::vector<int16_t> RecoveryFile::Groups() const {
  std::vector<int16_t> groups;
  for (int o = 0; o < store_.ObjCount && store_.InRange(o); ++o)
    groups.push_back(store_.GroupOf(o));
  groups.push_back(store_.NextGroup);
  return groups;
}

bool RecoveryFile::WriteGroups(std::string& error) {
  const std::vector<int16_t> groups = Groups();
  std::error_code ec;
  if (std::all_of(groups.begin(), groups.end() - 1, [](int16_t g) { return g == 0; })) {
    fs::remove(GroupsPath(), ec);
    return true;
  }
  std::string text = std::string(kGroupsHeader) + "\r\n";
  text += std::to_string(TextHash(NativeFileText(store_, 100))) + "\r\n";
  for (int16_t g : groups) text += std::to_string(g) + "\r\n";
  std::string reason;
  if (WriteFileReplacing(GroupsPath(), text, &reason)) return true;
  error = "cannot write the groups: " + reason;
  return false;
}

bool RecoveryFile::InFile() const {
  return written_ && writtenRevision_ == history_.Revision() && writtenGroups_ == Groups();
}

bool RecoveryFile::Tick(Clock::time_point now) {
  if (!store_.Dirty || store_.ObjCount == 0) {
    if (written_) Remove();
    return false;
  }
  if (InFile()) return false;
  if (triedOnce_ && now - lastTry_ < kInterval) return false;
  return Write(now);
}

bool RecoveryFile::WriteNow(Clock::time_point now) {
  if (!store_.Dirty || store_.ObjCount == 0) return false;
  if (InFile()) return true;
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
  fs::remove(GroupsPath(), ec);
}

void RecoveryFile::RemoveOwn() {
  if (written_) Remove();
}

bool RecoveryFile::Offered() { return !path_.empty() && !FileIsAbsent(path_) && Claim(); }

ReadResult RecoveryFile::Restore(Store& store) const {
  const ReadResult r = ReadNativeFile(store, path_, false);
  if (r.status != ReadResult::Whole) return r;
  std::error_code ec;
  if (!fs::is_regular_file(GroupsPath(), ec)) return r;
  std::ifstream groupsIn(GroupsPath(), std::ios::binary);
  std::string header;
  if (!groupsIn || !std::getline(groupsIn, header) || header != std::string(kGroupsHeader) + "\r")
    return r;
  uint64_t hash = 0;
  std::vector<int> groups;
  groupsIn >> hash;
  for (int g; groupsIn >> g;) groups.push_back(g);
  if (groups.size() != static_cast<std::size_t>(store.ObjCount) + 1) return r;
  std::ifstream drawingIn(path_, std::ios::binary);
  const std::string drawing{std::istreambuf_iterator<char>(drawingIn), {}};
  if (TextHash(drawing) != hash) return r;
  for (int g : groups) {
    if (g < 0 || g > Store::kMaxGroup) return r;
  }
  for (int o = 0; o < store.ObjCount; ++o)
    store.Head(o, KindCode) = static_cast<int16_t>(store.KindOf(o) + 100 * groups[o]);
  if (groups.back() >= 1) store.NextGroup = static_cast<int16_t>(groups.back());
  return r;
}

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
  if (ec) return false;
  // The drawing put aside is a plain drawing; its groups stay with no one.
  fs::remove(GroupsPath(), ec);
  return true;
}

}  // namespace vexo
