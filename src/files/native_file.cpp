// SPDX-License-Identifier: MIT
#include "files/native_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "io/atomic_write.h"
#include "model/kinds.h"
#include "numbers/number_format.h"

namespace vexo {

namespace {

constexpr const char* kLineEnd = "\r\n";

long long FlooredExtent(float v, int scalePercent) {
  const float scaled = std::floor(ScaledValue(v, scalePercent));
  if (!std::isfinite(scaled)) return 0;
  // Far beyond any page; only keeps the conversion defined.
  constexpr float kLimit = 9.0e18f;
  if (scaled >= kLimit || scaled <= -kLimit)
    return static_cast<long long>(scaled > 0 ? kLimit : -kLimit);
  return static_cast<long long>(scaled);
}

const char* KindName(int kind) {
  static const char* const names[] = {"",       "zigzag",    "polygon", "curve", "closed curve",
                                      "circle", "arc",       "ellipse", "box",   "filled box",
                                      "string", "arrow head"};
  return kind >= 1 && kind <= 11 ? names[kind] : "object";
}

// "a zigzag", "an arc".
std::string WithArticle(const std::string& name) {
  const bool vowel =
      !name.empty() && std::string_view("aeiou").find(name[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + name;
}

// ---- reading -------------------------------------------------------------

enum class Parsed { Ok, NotNumber, NotFinite };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 10^k for k = 0..22: every one of them is exact in a double.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A plain decimal of at most 19 digits beyond its leading zeros: its digits
// and the power of ten are exact doubles, so one division rounds exactly as
// the general conversion does. False when the number is beyond that.
bool ExactDecimal(bool negative, uint64_t digits, int significant, std::size_t places,
                  double& value) {
  if (significant > 19 || digits > (uint64_t{1} << 53) || places >= std::size(kExactPowersOfTen))
    return false;
  value = static_cast<double>(digits) / kExactPowersOfTen[places];
  if (negative) value = -value;
  return true;
}

// A number: optional sign, digits with an optional point (or a point and
// digits), optional exponent. Read as a double.
Parsed ParseNumber(std::string_view t, double& value) {
  const std::size_t n = t.size();
  std::size_t i = 0;
  bool negative = false;
  if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  // The digits as a whole number while it has at most 19 of them beyond its
  // leading zeros; past that the general conversion reads it.
  uint64_t digits = 0;
  int significant = 0;
  auto take = [&](char c) {
    if (significant > 19) return;
    digits = digits * 10 + static_cast<uint64_t>(c - '0');
    if (digits != 0) ++significant;
  };
  const std::size_t intStart = i;
  for (; i < n && IsDigit(t[i]); ++i) take(t[i]);
  const std::size_t intEnd = i;
  std::size_t fracStart = i, fracEnd = i;
  if (i < n && t[i] == '.') {
    fracStart = ++i;
    for (; i < n && IsDigit(t[i]); ++i) take(t[i]);
    fracEnd = i;
  }
  if (intEnd == intStart && fracEnd == fracStart) return Parsed::NotNumber;
  bool hasExponent = false;
  long long exponent = 0;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    hasExponent = true;
    ++i;
    bool expNegative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) expNegative = t[i++] == '-';
    if (i >= n || !IsDigit(t[i])) return Parsed::NotNumber;
    for (; i < n && IsDigit(t[i]); ++i) {
      if (exponent < 1000000000LL) exponent = exponent * 10 + (t[i] - '0');
    }
    if (expNegative) exponent = -exponent;
  }
  if (i != n) return Parsed::NotNumber;

  if (!hasExponent && ExactDecimal(negative, digits, significant, fracEnd - fracStart, value))
    return Parsed::Ok;

  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  const auto r = std::from_chars(first, t.data() + n, value, std::chars_format::general);
  if (r.ec == std::errc() && r.ptr == t.data() + n) {
    return std::isfinite(value) ? Parsed::Ok : Parsed::NotFinite;
  }
  if (r.ec != std::errc::result_out_of_range) return Parsed::NotNumber;
  // Out of double range: too large is not finite, too small reads as zero.
  long long magnitude = 0;
  bool found = false;
  for (std::size_t j = intStart; j < intEnd && !found; ++j) {
    if (t[j] != '0') {
      magnitude = static_cast<long long>(intEnd - j) - 1;
      found = true;
    }
  }
  for (std::size_t j = fracStart; j < fracEnd && !found; ++j) {
    if (t[j] != '0') {
      magnitude = -static_cast<long long>(j - fracStart) - 1;
      found = true;
    }
  }
  if (found && magnitude + exponent > 0) return Parsed::NotFinite;
  value = negative ? -0.0 : 0.0;
  return Parsed::Ok;
}

std::string Quoted(std::string_view token) {
  std::string shown;
  for (char c : token.substr(0, 24)) {
    const unsigned char u = static_cast<unsigned char>(c);
    shown += (u >= 32 && u < 127) ? c : '?';
  }
  if (token.size() > 24) shown += "...";
  return "\"" + shown + "\"";
}

bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '\r' || c == '\n'; }

// Numbers separated by runs of blanks, commas and line ends. What the stream
// buffer already holds is taken a block at a time, so that a character costs
// a compare; the buffer is asked for more only where a reading character by
// character would ask (a failing buffer fails at the same place).
class TokenReader {
 public:
  explicit TokenReader(std::streambuf& buf) : buf_(buf) {}

  // Skips separators; true when nothing but separators is left.
  bool AtEnd() {
    for (;;) {
      if (next_ == end_ && !Fill()) return true;
      const char c = *next_;
      if (!IsSeparator(c)) return false;
      if (c == '\n') ++line_;
      if (c == '\n' || c == '\r') lineEnded_ = true;
      ++next_;
    }
  }

  // Moves to the next token; false at the end of the input.
  bool Begin() {
    size_ = 0;
    token_ = copy_.data();
    if (AtEnd()) return false;
    tokenLine_ = line_;
    tooLong_ = false;
    lineEnded_ = false;
    return true;
  }

  // Reads the token at once where it is a plain decimal that lies whole in
  // the block, the common case, and gives its value; otherwise nothing is
  // read, and Rest() reads it the general way.
  bool PlainDecimal(double& value) {
    const char* p = next_;
    const bool negative = *p == '-';
    p += (*p == '-' || *p == '+') ? 1 : 0;
    uint64_t digits = 0;  // past 19 digits it wraps, and is not used
    int significant = 0;
    const char* const whole = p;
    for (; IsDigit(*p); ++p) {
      digits = digits * 10 + static_cast<uint64_t>(*p - '0');
      significant += digits != 0 ? 1 : 0;
    }
    const bool anyWhole = p != whole;
    std::size_t places = 0;
    if (*p == '.') {
      const char* const fraction = ++p;
      for (; IsDigit(*p); ++p) {
        digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        significant += digits != 0 ? 1 : 0;
      }
      places = static_cast<std::size_t>(p - fraction);
    }
    // The block ends in a blank of its own, so the scans above stop there.
    if (p == end_ || !IsSeparator(*p) || (!anyWhole && places == 0)) return false;
    const auto length = static_cast<std::size_t>(p - next_);
    if (length > kMaxToken || !ExactDecimal(negative, digits, significant, places, value))
      return false;
    token_ = next_;
    size_ = length;
    next_ = p;
    return true;
  }

  // Reads the rest of the token (all of it after Begin()).
  void Rest() {
    for (;;) {
      if (next_ == end_ && !Fill()) break;
      if (IsSeparator(*next_)) break;
      if (size_ == kMaxToken) {
        tooLong_ = true;  // the rest is not read: it may never end
        break;
      }
      // The run of the token's characters in this block.
      const char* p = next_;
      const char* stop = end_ - p > static_cast<std::ptrdiff_t>(kMaxToken - size_)
                             ? p + (kMaxToken - size_)
                             : end_;
      while (p < stop && !IsSeparator(*p)) ++p;
      std::memcpy(copy_.data() + size_, next_, static_cast<std::size_t>(p - next_));
      size_ += static_cast<std::size_t>(p - next_);
      next_ = p;
    }
  }

  // The last token read.
  std::string_view Token() const { return {token_, size_}; }

  // True when the input ends on the line of the last token, without a line
  // end: the file was cut there, maybe inside that very number.
  bool EndsInsideALine() { return AtEnd() && !lineEnded_; }

  long long TokenLine() const { return tokenLine_; }
  long long Line() const { return line_; }
  // True when the last token was cut at kMaxToken characters.
  bool TokenTooLong() const { return tooLong_; }

  // Longer than any number a drawing holds in any plain notation (a float's
  // whole digits are at most 39), with room for leading zeros.
  static constexpr std::size_t kMaxToken = 128;

 private:
  // Takes the next block from the buffer; false at the end of the input.
  bool Fill() {
    if (buf_.sgetc() == std::char_traits<char>::eof()) return false;
    // What the buffer holds now, without asking it for more.
    std::streamsize n = buf_.in_avail();
    if (n <= 1) {
      block_[0] = static_cast<char>(buf_.sbumpc());
      n = 1;
    } else {
      n = buf_.sgetn(block_.data(), std::min<std::streamsize>(n, kBlock));
    }
    next_ = block_.data();
    end_ = next_ + n;
    block_[static_cast<std::size_t>(n)] = ' ';
    return n > 0;
  }

  static constexpr std::streamsize kBlock = 1 << 14;
  std::streambuf& buf_;
  std::array<char, kBlock + 1> block_;  // and a blank after the last
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  std::array<char, kMaxToken> copy_;  // a token read the general way
  const char* token_ = copy_.data();  // in the block or in copy_
  std::size_t size_ = 0;
  // Wide enough that no file can overflow it.
  long long line_ = 2;  // the header line has been read
  long long tokenLine_ = 2;
  bool lineEnded_ = true;
  bool tooLong_ = false;
};

class RecordReader {
 public:
  explicit RecordReader(std::streambuf& buf) : tokens_(buf) {}

  bool AtEnd() { return tokens_.AtEnd(); }
  bool EndsInsideALine() { return tokens_.EndsInsideALine(); }
  long long TokenLine() const { return tokens_.TokenLine(); }
  const std::string& Error() const { return error_; }

  // The record being read, for the messages: an object's number, or -1 for
  // the extents line. Its name is made only for a message.
  void SetRecord(int k) { record_ = k; }
  std::string What() const {
    return record_ < 0 ? "the extents line" : "object " + std::to_string(record_);
  }

  // One value as a double.
  bool Value(double& value) {
    if (!tokens_.Begin()) {
      error_ = "line " + std::to_string(tokens_.Line()) + ": the file ends inside " + What();
      return false;
    }
    if (tokens_.PlainDecimal(value)) return true;
    tokens_.Rest();
    if (tokens_.TokenTooLong()) return Reject("is too long to be a number");
    switch (ParseNumber(tokens_.Token(), value)) {
      case Parsed::Ok:
        return true;
      case Parsed::NotNumber:
        return Reject("is not a number");
      case Parsed::NotFinite:
        return Reject("is not a finite number");
    }
    return false;
  }

  // A coordinate, length, angle or character byte: a double stored as a float.
  bool FloatValue(float& value) {
    double d = 0;
    if (!Value(d)) return false;
    value = static_cast<float>(d);
    if (!std::isfinite(value)) return Reject("is too large for a coordinate");
    return true;
  }

  // A header value: a whole number within 16 bits.
  bool HeadValue(int16_t& value) {
    double d = 0;
    if (!Value(d)) return false;
    if (d != std::trunc(d) || d < -32768.0 || d > 32767.0)
      return Reject("is not a whole 16-bit number");
    value = static_cast<int16_t>(d);
    return true;
  }

  std::string At() const { return "line " + std::to_string(tokens_.TokenLine()) + ": "; }

 private:
  // Names the last token and what is wrong with it; always false.
  bool Reject(const char* why) {
    error_ = At() + What() + ": " + Quoted(tokens_.Token()) + " " + why;
    return false;
  }

  TokenReader tokens_;
  int record_ = -1;
  std::string error_;
};

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The model rules for a header record; owners are looked up in the store.
// Returns an empty text when the header is sound.
std::string CheckHeader(const std::array<int16_t, 7>& h, const Store& store, int base,
                        int fileIndex) {
  const int kind = h[KindCode];
  if (!InRange(kind, 1, 11)) return "kind " + std::to_string(kind) + " is not 1..11";
  // Made only for a message.
  auto name = [kind] { return WithArticle(KindName(kind)); };
  const int n = h[LastNode];
  if (!InRange(n, 0, store.MaxNode)) {
    return "LastNode " + std::to_string(n) + " is outside 0.." + std::to_string(store.MaxNode);
  }
  if (!LastNodeSuits(kind, n)) return "LastNode " + std::to_string(n) + " does not suit " + name();

  const int pick = PickNodeFor(kind, n), edit = EditNodeFor(kind, n);
  if (h[LastPickNode] != pick) {
    return "LastPickNode " + std::to_string(h[LastPickNode]) + " of " + name() + " should be " +
           std::to_string(pick);
  }
  if (h[LastEditNode] != edit) {
    return "LastEditNode " + std::to_string(h[LastEditNode]) + " of " + name() + " should be " +
           std::to_string(edit);
  }

  const int width = h[Width], style = h[Style], fill = h[Fill];
  auto range = [&](const char* slot, int v, int lo, int hi) -> std::string {
    if (InRange(v, lo, hi)) return {};
    const std::string allowed =
        lo == hi ? std::to_string(lo) : std::to_string(lo) + ".." + std::to_string(hi);
    return std::string(slot) + " " + std::to_string(v) + " of " + name() + " is not " + allowed;
  };
  std::string bad;
  const KindRules& rules = RulesOf(kind);
  switch (kind) {
    case kString:
      if (width != rules.widthLo && width != rules.widthHi)
        return "size " + std::to_string(width) + " of a string is not 10 or 12";
      if (!(bad = range("Style", style, 0, rules.styleHi)).empty()) return bad;
      return range("Fill", fill, rules.fillLo, rules.fillHi);
    case kArrowHead: {
      if (!(bad = range("Width", width, rules.widthLo, rules.widthHi)).empty()) return bad;
      if (!InRange(style, 0, fileIndex - 1)) {
        return "arrow head owner " + std::to_string(style) + " is not an earlier object";
      }
      const int owner = base + style;
      const int ownerKind = store.KindOf(owner);
      if (!CarriesArrowHeads(ownerKind)) {
        return "arrow head owner " + std::to_string(style) + " is " +
               WithArticle(KindName(ownerKind)) + ", not a zigzag, curve or arc";
      }
      const int ownerEnd = store.Head(owner, LastPickNode);
      if (fill != 0 && fill != ownerEnd) {
        return "arrow head owner node " + std::to_string(fill) + " is not 0 or " +
               std::to_string(ownerEnd);
      }
      return {};
    }
    default:
      // Width class, then the style and fill ranges of the kind.
      if (!(bad = range("Width", width, rules.widthLo, rules.widthHi)).empty()) return bad;
      if (!(bad = range("Style", style, 0, rules.styleHi)).empty()) return bad;
      return range("Fill", fill, rules.fillLo, rules.fillHi);
  }
}

// Reads the first line and tells whether it is the header (one trailing CR allowed).
bool ReadHeaderLine(std::streambuf& buf, std::string& detail) {
  const std::string_view header = kNativeHeader;
  std::string line;
  bool sawAny = false;
  for (;;) {
    const int c = buf.sbumpc();
    if (c == std::char_traits<char>::eof() || c == '\n') break;
    sawAny = true;
    line += static_cast<char>(c);
    if (line.size() > header.size() + 1) break;  // too long to be the header
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line == header) return true;
  detail = sawAny ? "the first line is not \"" + std::string(header) + "\"" : "the file is empty";
  return false;
}

}  // namespace

bool StartsAsNativeFile(const std::string& path) {
  std::filebuf buf;
  if (!buf.open(path, std::ios::in | std::ios::binary)) return false;
  std::string detail;
  return ReadHeaderLine(buf, detail);
}

float ScaledValue(float v, int scalePercent) {
  // v * 100 / 100 in single precision can move the last digit.
  if (scalePercent == 100) return v;
  return v * static_cast<float>(scalePercent) / 100.0f;
}

bool NativeValuesFit(const Store& store, int scalePercent) {
  for (int o = 0; o < store.ObjCount && store.InRange(o); ++o) {
    const int kind = store.KindOf(o);
    const int last = store.Head(o, LastNode);
    for (int n = 0; n <= last && store.NodeInRange(n); ++n) {
      for (const auto& [scaled, v] : {std::pair{NodeXIsLength(kind, n), store.NodeX(o, n)},
                                      std::pair{NodeYIsLength(kind, n), store.NodeY(o, n)}}) {
        if (scaled && std::isfinite(v) && !std::isfinite(ScaledValue(v, scalePercent)))
          return false;
      }
    }
  }
  return true;
}

void WriteNativeFile(const Store& store, std::ostream& out, int scalePercent) {
  auto node = [&](bool scaled, float v) { return scaled ? ScaledValue(v, scalePercent) : v; };
  // One line at a time: the file is never held in memory as a whole.
  std::string line = kNativeHeader;
  line += kLineEnd;
  line += NumberLayout(FlooredExtent(store.BoxMinX, scalePercent));
  line += NumberLayout(FlooredExtent(store.BoxMaxX, scalePercent));
  line += NumberLayout(FlooredExtent(store.BoxMinY, scalePercent));
  line += NumberLayout(FlooredExtent(store.BoxMaxY, scalePercent));
  line += kLineEnd;
  out << line;
  for (int o = 0; o < store.ObjCount && store.InRange(o); ++o) {
    const int kind = store.KindOf(o);
    line = NumberLayout(kind);
    for (int slot = LastNode; slot <= Fill; ++slot)
      line += NumberLayout(static_cast<int>(store.Head(o, slot)));
    line += kLineEnd;
    out << line;
    const int last = store.Head(o, LastNode);
    for (int n = 0; n <= last && store.NodeInRange(n); ++n) {
      line = NumberLayout(node(NodeXIsLength(kind, n), store.NodeX(o, n)));
      line += NumberLayout(node(NodeYIsLength(kind, n), store.NodeY(o, n)));
      line += kLineEnd;
      out << line;
    }
  }
}

std::string NativeFileText(const Store& store, int scalePercent) {
  std::ostringstream text;
  WriteNativeFile(store, text, scalePercent);
  return text.str();
}

bool WriteNativeFile(const Store& store, const std::string& path, int scalePercent,
                     std::string& error) {
  if (scalePercent < kMinScalePercent || scalePercent > kMaxScalePercent) {
    error = "the scale " + std::to_string(scalePercent) + " is not between 50 and 200%";
    return false;
  }
  if (!NativeValuesFit(store, scalePercent)) {
    error = "a value is too large to be saved at " + std::to_string(scalePercent) + "%";
    return false;
  }
  std::string reason;
  if (!WriteFileReplacing(
          path, [&](std::ostream& out) { WriteNativeFile(store, out, scalePercent); }, &reason)) {
    error = "cannot write: " + reason;
    return false;
  }
  error.clear();
  return true;
}

namespace {

// The reading proper; a failing stream buffer may throw out of it, with
// result telling what was done so far.
void ReadInto(Store& store, std::streambuf& buf, bool append, ReadResult& result) {
  if (!ReadHeaderLine(buf, result.detail)) {
    result.status = ReadResult::NotVexo;
    return;
  }

  const int base = append ? store.ObjCount : 0;
  // A load starts a new figure, so an earlier nearly-full state no longer applies.
  if (!append) store.MemoryFull = false;
  store.ObjCount = static_cast<int16_t>(base);

  RecordReader reader(buf);
  auto damaged = [&](const std::string& why) {
    result.status = ReadResult::Damaged;
    result.detail = why;
  };
  const std::string cut = ": the last line has no line end, so the file was cut";

  std::array<float, 4> extents{};
  for (float& e : extents) {
    if (!reader.FloatValue(e)) return damaged(reader.Error());
  }
  if (reader.EndsInsideALine()) return damaged(reader.At() + reader.What() + cut);
  if (!append) {
    store.BoxMinX = extents[0];
    store.BoxMaxX = extents[1];
    store.BoxMinY = extents[2];
    store.BoxMaxY = extents[3];
  }

  const std::size_t nodeRoom = store.MaxNode >= 0 ? static_cast<std::size_t>(store.MaxNode) + 1 : 0;
  std::vector<float> xs(nodeRoom), ys(nodeRoom);
  for (int k = 0;; ++k) {
    if (reader.AtEnd()) break;
    if (store.IsFull()) {
      result.stoppedFull = true;
      break;
    }
    reader.SetRecord(k);
    std::array<int16_t, 7> head{};
    for (int16_t& v : head) {
      if (!reader.HeadValue(v)) return damaged(reader.Error());
    }
    const long long headLine = reader.TokenLine();
    const std::string wrong = CheckHeader(head, store, base, k);
    if (!wrong.empty())
      return damaged("line " + std::to_string(headLine) + ": " + reader.What() + ": " + wrong);

    const int kind = head[KindCode];
    const int last = head[LastNode];
    for (int n = 0; n <= last; ++n) {
      const std::size_t i = static_cast<std::size_t>(n);
      if (!reader.FloatValue(xs[i]) || !reader.FloatValue(ys[i])) return damaged(reader.Error());
      if (kind == kString && n >= 1) {
        for (float byte : {xs[i], ys[i]}) {
          if (byte != std::trunc(byte) || byte < 0.0f || byte > 255.0f) {
            return damaged(reader.At() + reader.What() + ": character " + std::to_string(n) +
                           " is not made of bytes 0..255");
          }
        }
      }
    }

    if (reader.EndsInsideALine()) return damaged(reader.At() + reader.What() + cut);

    const int o = store.ObjCount;
    for (int slot = 0; slot < 7; ++slot) store.Head(o, slot) = head[static_cast<std::size_t>(slot)];
    if (kind == kArrowHead) store.Head(o, Style) = static_cast<int16_t>(head[Style] + base);
    for (int n = 0; n <= last; ++n) {
      store.NodeX(o, n) = xs[static_cast<std::size_t>(n)];
      store.NodeY(o, n) = ys[static_cast<std::size_t>(n)];
    }
    store.CommitObjects(1);
    ++result.objectsRead;
    if (store.MemoryFull) {
      result.stoppedFull = !reader.AtEnd();
      break;
    }
  }
}

}  // namespace

ReadResult ReadNativeFile(Store& store, std::istream& in, bool append) {
  ReadResult result;
  std::streambuf* buf = in.rdbuf();
  if (buf == nullptr) {
    result.status = ReadResult::CannotOpen;
    result.detail = "no input";
    return result;
  }
  auto cannotRead = [&](std::string why) {
    result.status = ReadResult::CannotRead;
    result.detail = std::move(why);
  };
  // A failure before the first object leaves the store as it was.
  const int16_t count = store.ObjCount;
  const std::array<float, 4> box{store.BoxMinX, store.BoxMaxX, store.BoxMinY, store.BoxMaxY};
  const bool full = store.MemoryFull;
  try {
    ReadInto(store, *buf, append, result);
  } catch (const std::ios_base::failure& e) {
    // The system's reason, such as "Input/output error".
    cannotRead(e.code() ? e.code().message() : std::string(e.what()));
  } catch (const std::exception& e) {
    cannotRead(e.what());
  }
  if (result.status == ReadResult::CannotRead && result.objectsRead == 0) {
    store.ObjCount = count;
    store.BoxMinX = box[0];
    store.BoxMaxX = box[1];
    store.BoxMinY = box[2];
    store.BoxMaxY = box[3];
    store.MemoryFull = full;
  }
  return result;
}

ReadResult ReadNativeFile(Store& store, const std::string& path, bool append) {
  ReadResult result;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    result.status = ReadResult::CannotOpen;
    result.detail = "is a directory";
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.status = ReadResult::CannotOpen;
    result.detail = std::strerror(errno);
    return result;
  }
  return ReadNativeFile(store, in, append);
}

}  // namespace vexo
