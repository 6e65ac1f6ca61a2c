// SPDX-License-Identifier: MIT
#include "platform/pdf_deflate.h"

#include <zlib.h>

#include <system_error>
#include <utility>

namespace vexo {

namespace {

// Deflate's window: what a piece may refer back to.
constexpr std::size_t kWindow = 32768;
// Pieces being packed at once; the drawing waits for the oldest beyond that.
constexpr std::size_t kInFlight = 4;

}  // namespace

PieceDeflater::~PieceDeflater() {
  for (std::future<Packed>& p : pending_)
    if (p.valid()) p.wait();
}

PieceDeflater::Packed PieceDeflater::Pack(std::string piece, std::string window, int level,
                                          bool last) {
  Packed packed;
  packed.size = piece.size();
  packed.adler = adler32_z(1, reinterpret_cast<const Bytef*>(piece.data()), piece.size());
  z_stream z{};
  // Raw deflate: the one header and checksum are the whole stream's.
  if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return packed;
  bool ok =
      window.empty() || deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(window.data()),
                                             static_cast<uInt>(window.size())) == Z_OK;
  packed.data.resize(deflateBound(&z, static_cast<uLong>(piece.size())) + 16);
  z.next_in = reinterpret_cast<Bytef*>(piece.data());
  z.avail_in = static_cast<uInt>(piece.size());
  z.next_out = reinterpret_cast<Bytef*>(packed.data.data());
  z.avail_out = static_cast<uInt>(packed.data.size());
  // A piece that is not the last ends on a byte boundary, so the next one
  // can follow it.
  const int result = ok ? deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH) : Z_STREAM_ERROR;
  ok = ok && (last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0);
  packed.data.resize(packed.data.size() - z.avail_out);
  deflateEnd(&z);
  packed.ok = ok;
  return packed;
}

void PieceDeflater::Add(std::string piece, bool last) {
  if (ended_) {
    ok_ = false;
    return;
  }
  ended_ = last;
  // Pieces go through zlib's 32-bit counts.
  if (piece.size() > (1u << 30)) {
    ok_ = false;
    return;
  }
  std::string window = std::move(window_);
  if (!last) {
    if (piece.size() >= kWindow) {
      window_.assign(piece, piece.size() - kWindow, kWindow);
    } else {
      window_ = window + piece;
      if (window_.size() > kWindow) window_.erase(0, window_.size() - kWindow);
    }
  }
  if (pending_.size() >= kInFlight) Collect();
  try {
    pending_.push_back(std::async(std::launch::async, &PieceDeflater::Pack, std::move(piece),
                                  std::move(window), level_, last));
  } catch (const std::system_error&) {
    // No thread to be had: packed here, in turn.
    std::promise<Packed> now;
    now.set_value(Pack(std::move(piece), std::move(window), level_, last));
    pending_.push_back(now.get_future());
  }
}

void PieceDeflater::Collect() {
  Packed p = pending_.front().get();
  pending_.pop_front();
  ok_ = ok_ && p.ok;
  adler_ = adler32_combine(adler_, p.adler, static_cast<z_off_t>(p.size));
  out_.push_back(std::move(p.data));
}

std::vector<std::string> PieceDeflater::Take() {
  while (!pending_.empty()) Collect();
  if (!ok_ || !ended_) return {};
  // The zlib header of a 32 KB window with the level's class, then the
  // deflated pieces and the checksum of all of the input, high byte first.
  constexpr int kMethod = 0x78;
  int flags = (level_ <= 1 ? 0 : level_ < 6 ? 1 : level_ == 6 ? 2 : 3) << 6;
  flags += 31 - (kMethod * 256 + flags) % 31;
  std::vector<std::string> stream;
  stream.reserve(out_.size() + 2);
  stream.push_back({static_cast<char>(kMethod), static_cast<char>(flags)});
  for (std::string& part : out_) stream.push_back(std::move(part));
  std::string check;
  for (int shift = 24; shift >= 0; shift -= 8) check += static_cast<char>((adler_ >> shift) & 0xFF);
  stream.push_back(check);
  out_.clear();
  return stream;
}

}  // namespace vexo
