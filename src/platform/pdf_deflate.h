// SPDX-License-Identifier: MIT
// One zlib stream made of pieces that other threads compress while the page
// is still being drawn. Each piece is deflated on its own, primed with the
// 32 KB before it and ended on a byte boundary, so the pieces join into one
// stream; the bytes depend only on the input and where it was cut.
#pragma once

#include <cstddef>
#include <deque>
#include <future>
#include <string>
#include <vector>

namespace vexo {

class PieceDeflater {
 public:
  explicit PieceDeflater(int level) : level_(level) {}
  ~PieceDeflater();
  PieceDeflater(const PieceDeflater&) = delete;
  PieceDeflater& operator=(const PieceDeflater&) = delete;

  // The next piece of the input; last ends the stream. Nothing may follow a
  // last piece.
  void Add(std::string piece, bool last = false);
  // The whole stream (header, deflated data, checksum) once the last piece
  // is in, as parts to be written one after the other; none when it could
  // not be made.
  std::vector<std::string> Take();

 private:
  struct Packed {
    std::string data;
    unsigned long adler = 1;
    std::size_t size = 0;
    bool ok = false;
  };
  static Packed Pack(std::string piece, std::string window, int level, bool last);
  void Collect();

  int level_;
  std::string window_;  // the end of the input so far, the next piece's dictionary
  std::deque<std::future<Packed>> pending_;
  std::vector<std::string> out_;
  unsigned long adler_ = 1;
  bool ok_ = true;
  bool ended_ = false;
};

}  // namespace vexo
