// SPDX-License-Identifier: MIT
// Reads a named pipe in a thread of its own, so that a writer can be tested
// on it. The pipe is opened at once (without waiting for a writer); a reader
// whose writer never comes gives up after ten quiet seconds instead of
// hanging the test.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <thread>

namespace vexo::testing {

class PipeReader {
 public:
  // Reads everything, or only the first limit bytes and then closes the pipe.
  explicit PipeReader(const std::string& fifo, std::size_t limit = std::string::npos)
      : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK)), thread_([this, limit] { Run(limit); }) {}
  ~PipeReader() { Wait(); }
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;

  // Waits for the writer to close the pipe; what was read.
  const std::string& Wait() {
    if (thread_.joinable()) thread_.join();
    return got_;
  }

 private:
  void Run(std::size_t limit) {
    if (fd_ < 0) return;
    char buffer[65536];
    while (got_.size() < limit) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 10000) <= 0) break;
      const std::size_t room =
          limit - got_.size() < sizeof buffer ? limit - got_.size() : sizeof buffer;
      const ssize_t n = ::read(fd_, buffer, room);
      if (n > 0) {
        got_.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        break;
      }
    }
    ::close(fd_);
  }

  int fd_;
  std::string got_;
  std::thread thread_;
};

}  // namespace vexo::testing
