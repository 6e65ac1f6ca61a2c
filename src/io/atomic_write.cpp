// SPDX-License-Identifier: MIT
#include "io/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <random>
#include <streambuf>

namespace vexo {

namespace {

bool gReplaceReadOnly = false;
bool gStandardOutputClosed = false;

// A write-only stream buffer over a file descriptor that remembers the first
// failure (its errno) instead of throwing.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return Drain() ? 0 : -1; }
  // A block as large as the buffer goes to the file as it is, without being
  // copied into the buffer first: the exports hand over their text so.
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (n < static_cast<std::streamsize>(buffer_.size())) return std::streambuf::xsputn(s, n);
    if (!Drain() || !Put(s, n)) return 0;
    return n;
  }

 private:
  bool Drain() {
    if (!Put(pbase(), pptr() - pbase())) return false;
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
  }

  bool Put(const char* p, std::streamsize n) {
    if (error_ != 0) return false;
    const char* const end = p + n;
    while (p < end) {
      const ssize_t w = ::write(fd_, p, static_cast<std::size_t>(end - p));
      if (w < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        return false;
      }
      p += w;
      written_ += w;
    }
    // The disk starts on what is written while the rest is being made, so
    // that the flush before the rename waits only for the last of it. A
    // descriptor that is no file (a pipe) refuses, which changes nothing.
    if (written_ - started_ >= kStartEvery) {
      (void)::sync_file_range(fd_, started_, written_ - started_, SYNC_FILE_RANGE_WRITE);
      started_ = written_;
    }
    return true;
  }

  static constexpr off_t kStartEvery = 1 << 20;
  int fd_;
  off_t written_ = 0;
  off_t started_ = 0;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_;
};

bool Fail(std::string* reason, const std::string& why) {
  if (reason) *reason = why;
  return false;
}

bool FailErrno(std::string* reason, int error) { return Fail(reason, std::strerror(error)); }

// Runs body over fd; 0 when all was written and flushed, else the errno (or
// -1 with why set when body threw).
int WriteBody(int fd, const std::function<void(std::ostream&)>& body, std::string& why) {
  DescriptorBuffer buffer(fd);
  std::ostream out(&buffer);
  try {
    body(out);
  } catch (const std::exception& e) {
    why = e.what();
    return -1;
  }
  out.flush();
  if (buffer.Error() != 0) return buffer.Error();
  if (!out) return EIO;
  return 0;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Where the symbolic link path points (a relative target counts from the
// link's own directory); false when path is not a link.
bool LinkTarget(const std::string& path, std::string& next) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
  std::array<char, 4096> link{};
  const ssize_t n = ::readlink(path.c_str(), link.data(), link.size() - 1);
  if (n <= 0) return false;
  const std::string to(link.data(), static_cast<std::size_t>(n));
  next = to[0] == '/' ? to : DirectoryOf(path) + to;
  return true;
}

// The file a path finally names once its symbolic links are followed. A path
// that names nothing yet, or cannot be examined, is its own target.
std::string FinalTarget(std::string path) {
  std::string next;
  for (int hops = 0; hops < 40 && LinkTarget(path, next); ++hops) path = next;
  return path;
}

// True when path is or leads through the name of an open descriptor, such as
// /dev/stdout: that is the file as this process holds it, so it is written in
// place, whatever kind of file it is.
bool NamesADescriptor(std::string path) {
  std::string next;
  for (int hops = 0; hops < 40; ++hops) {
    if (path.rfind("/proc/", 0) == 0 || path.rfind("/dev/fd/", 0) == 0) return true;
    if (!LinkTarget(path, next)) return false;
    path = next;
  }
  return false;
}

// A name beside target that no file has yet: target's name, ".vexo-" and
// eight random letters.
std::string TemporaryName(const std::string& target) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 random(
      std::random_device{}() ^ static_cast<std::uint64_t>(::getpid()) ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  const std::string dir = DirectoryOf(target);
  // A long name plus the suffix must still be a legal name.
  const std::string base = target.substr(dir.size()).substr(0, 200);
  std::string suffix = ".vexo-";
  for (int i = 0; i < 8; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
  return dir + base + suffix;
}

// A new file for target's content. Where the file system can, it has no
// name until it is whole (temp stays empty), so that a kill leaves nothing
// behind; otherwise it gets a name of its own beside target. Either way it
// has the mode from its first moment. -1 with errno set on failure.
int CreateTemporary(const std::string& target, mode_t mode, std::string& temp) {
  temp.clear();
  const std::string dir = DirectoryOf(target);
  // An unnamed file is linked in through /proc.
  if (::access("/proc/self/fd", X_OK) == 0) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    // Not every file system has unnamed files (nor every kernel).
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TemporaryName(target);
    const int named = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (named >= 0 || errno != EEXIST) return named;
  }
  return -1;
}

// Puts the whole file fd (made by CreateTemporary) in target's place.
int PutInPlace(int fd, const std::string& temp, const std::string& target) {
  if (!temp.empty()) return ::rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
  // An unnamed file gets a name beside target only now, for the instant
  // before the rename.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryName(target);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    if (::rename(name.c_str(), target.c_str()) == 0) return 0;
    const int error = errno;
    ::unlink(name.c_str());
    return error;
  }
  return EEXIST;
}

// Writes straight into an existing special file (or standard output).
bool WriteDirect(int fd, bool closeAfter, const std::function<void(std::ostream&)>& body,
                 std::string* reason) {
  std::string why;
  int error = WriteBody(fd, body, why);
  if (closeAfter && ::close(fd) != 0 && error == 0) error = errno;
  if (error == -1) return Fail(reason, why);
  if (error != 0) return FailErrno(reason, error);
  return true;
}

bool WriteReplacing(const std::string& path, const std::function<void(std::ostream&)>& body,
                    std::string* reason) {
  const std::string target = FinalTarget(path);
  struct stat old {};
  if (::lstat(target.c_str(), &old) == 0 && S_ISLNK(old.st_mode)) {
    // Links that never end (a loop) name no file to replace.
    return FailErrno(reason, ELOOP);
  }
  const bool existed = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // Read-only to its owner counts as well: the superuser may write anything.
  if (existed && !gReplaceReadOnly &&
      ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) {
    return Fail(reason, "the file is read-only");
  }

  // The new file is the old one's successor: same permissions. A new file
  // takes the usual ones (0666 less the umask).
  const mode_t mode = existed ? (old.st_mode & 07777) : 0666;
  std::string temp;
  const int fd = CreateTemporary(target, existed ? (mode & 0777) : mode, temp);
  if (fd < 0) return FailErrno(reason, errno);
  // The umask may have narrowed the old file's mode (never widened it).
  if (existed) (void)::fchmod(fd, mode);

  std::string why;
  int error = WriteBody(fd, body, why);
  // On the disk before the rename, so that a crash leaves the old file or
  // the new one: once, for the whole file.
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (error == 0) error = PutInPlace(fd, temp, target);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    if (!temp.empty()) ::unlink(temp.c_str());
    if (error == -1) return Fail(reason, why);
    return FailErrno(reason, error);
  }
  return true;
}

}  // namespace

bool WriteFileReplacing(const std::string& path, const std::function<void(std::ostream&)>& body,
                        std::string* reason) {
  if (path.empty()) return Fail(reason, "no file name");
  const bool standardOutput =
      path == "-" || path == "/dev/stdout" || path == "/dev/fd/1" || path == "/proc/self/fd/1";
  // Descriptor 1 then holds /dev/null or whatever was opened since.
  if (standardOutput && gStandardOutputClosed) return Fail(reason, "standard output is closed");
  if (path == "-") return WriteDirect(STDOUT_FILENO, false, body, reason);
  struct stat st {};
  const bool found = ::stat(path.c_str(), &st) == 0;
  if (!found && errno == ELOOP) return FailErrno(reason, ELOOP);
  if (found) {
    if (S_ISDIR(st.st_mode)) return FailErrno(reason, EISDIR);
    if (!S_ISREG(st.st_mode) || NamesADescriptor(path)) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
      if (fd < 0) return FailErrno(reason, errno);
      return WriteDirect(fd, true, body, reason);
    }
  }
  return WriteReplacing(path, body, reason);
}

void ReplaceReadOnlyFiles(bool replace) { gReplaceReadOnly = replace; }

void GuardStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDOUT_FILENO) gStandardOutputClosed = true;
    // The lowest free descriptor is fd itself.
    (void)::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
}

bool WriteFileReplacing(const std::string& path, std::string_view content, std::string* reason) {
  return WriteFileReplacing(
      path,
      [content](std::ostream& out) {
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
      },
      reason);
}

}  // namespace vexo
