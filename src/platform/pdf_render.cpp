// SPDX-License-Identifier: MIT
#include "platform/pdf_render.h"

#include <QBuffer>
#include <QHashFunctions>
#include <QIODevice>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "export/vector_shapes.h"
#include "io/atomic_write.h"
#include "model/store.h"
#include "platform/pdf_surface.h"
#include "render/render.h"
#include "settings/settings.h"

namespace vexo {

namespace {

// The writer's bytes passed on as they come, so that no export is held in
// memory whole. With a fixed creation time the digits of the document's
// creation date are replaced by it as they pass (the same number of bytes,
// so the cross-reference offsets stay right).
//
// The page object and the trailer are noted on the way, so that the shapes'
// own content stream can be added after the document as an update of it:
// the stream as a new object, the page again with both streams, and a
// cross-reference section for the two.
class PdfOutput : public QIODevice {
 public:
  PdfOutput(QIODevice* buffer, std::ostream* out, const std::string& fixedDate)
      : buffer_(buffer), out_(out), date_(fixedDate) {}
  bool isSequential() const override { return true; }

  // Appends the update that draws packed (a zlib stream) beneath the page's own stream;
  // false when the document is not one this can update.
  bool AddPageContent(const std::vector<std::string>& packed);

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 n) override {
    if (!date_.empty()) {
      std::string chunk(data, static_cast<std::size_t>(n));
      for (char& c : chunk) Filter(c);
      Note(chunk.data(), chunk.size());
      return Pass(chunk.data(), n);
    }
    Note(data, static_cast<std::size_t>(n));
    return Pass(data, n);
  }

 private:
  qint64 Pass(const char* data, qint64 n) {
    written_ += n;
    if (buffer_) return buffer_->write(data, n);
    out_->write(data, static_cast<std::streamsize>(n));
    return *out_ ? n : -1;
  }
  bool PassAll(const std::string& text) {
    return Pass(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
  }

  // Keeps the page object (from its "N 0 obj" to "endobj") and the last
  // bytes, where the trailer is.
  void Note(const char* data, std::size_t n) {
    static constexpr std::string_view kPage = "/Type /Page\n";
    if (page_.empty()) {
      const std::size_t keep = recent_.size();
      recent_.append(data, n);
      const std::size_t at = recent_.find(kPage, keep < 64 ? 0 : keep - 64);
      if (at != std::string::npos) {
        const std::size_t obj = recent_.rfind(" 0 obj", at);
        const std::size_t line = obj == std::string::npos ? obj : recent_.rfind('\n', obj);
        if (line != std::string::npos) {
          page_ = recent_.substr(line + 1);
        }
      }
      if (recent_.size() > 256) recent_.erase(0, recent_.size() - 256);
    } else if (!pageWhole_) {
      page_.append(data, n);
    }
    if (!pageWhole_ && !page_.empty()) {
      const std::size_t end = page_.find("endobj");
      if (end != std::string::npos) {
        page_.resize(end + 6);
        pageWhole_ = true;
      }
    }
    tail_.append(data, n);
    if (tail_.size() > 4096) tail_.erase(0, tail_.size() - 1024);
  }

  // After "/CreationDate (D:" come fourteen digits and the zone: "Z" or
  // "+HH'MM'" / "-HH'MM'"; the zone's digits become zeros (still UTC).
  void Filter(char& c) {
    static constexpr char kKey[] = "/CreationDate (D:";
    constexpr std::size_t kKeyLength = sizeof kKey - 1;
    if (matched_ < kKeyLength) {
      matched_ = c == kKey[matched_] ? matched_ + 1 : (c == kKey[0] ? 1 : 0);
      return;
    }
    const std::size_t at = matched_ - kKeyLength;
    if (at < 14) {
      if (c >= '0' && c <= '9') c = date_[at];
      ++matched_;
      return;
    }
    if (c == ')' || c == 'Z' || at > 24) {
      matched_ = 0;
      return;
    }
    if (at == 14 && c == '-') c = '+';
    if (c >= '0' && c <= '9') c = '0';
    ++matched_;
  }

  QIODevice* buffer_;
  std::ostream* out_;
  std::string date_;
  std::size_t matched_ = 0;
  qint64 written_ = 0;
  std::string recent_;
  std::string page_;
  bool pageWhole_ = false;
  std::string tail_;
};

// The number after key in text (as "/Size 25"), or -1.
long long NumberAfter(const std::string& text, std::string_view key, std::size_t from = 0) {
  const std::size_t at = text.find(key, from);
  if (at == std::string::npos) return -1;
  const char* p = text.c_str() + at + key.size();
  while (*p == ' ' || *p == '\n' || *p == '\r') ++p;
  if (*p < '0' || *p > '9') return -1;
  return std::strtoll(p, nullptr, 10);
}

// The line of text that starts with key ("/Root 2 0 R"), with its end.
std::string LineOf(const std::string& text, std::string_view key) {
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return {};
  const std::size_t end = text.find('\n', at);
  return text.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

std::string XrefEntry(qint64 offset) {
  char entry[32];
  std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
  return entry;
}

bool PdfOutput::AddPageContent(const std::vector<std::string>& packed) {
  const std::size_t trailerAt = tail_.rfind("trailer");
  if (!pageWhole_ || trailerAt == std::string::npos) return false;
  const std::string trailer = tail_.substr(trailerAt);
  const long long size = NumberAfter(trailer, "/Size");
  const long long previous = NumberAfter(trailer, "startxref");
  const long long pageNumber = std::strtoll(page_.c_str(), nullptr, 10);
  const std::string root = LineOf(trailer, "/Root");
  const std::size_t contentsAt = page_.find("/Contents ");
  if (size <= 0 || previous < 0 || pageNumber <= 0 || root.empty() ||
      contentsAt == std::string::npos) {
    return false;
  }
  // The page as it was, its one stream now the second of two.
  const std::size_t refAt = contentsAt + 10;
  const std::size_t refEnd = page_.find(" R", refAt);
  if (refEnd == std::string::npos) return false;
  const std::string shapes = std::to_string(size);
  std::string page = page_.substr(0, refAt) + "[" + shapes + " 0 R " +
                     page_.substr(refAt, refEnd + 2 - refAt) + "]" + page_.substr(refEnd + 2) +
                     "\n";
  std::size_t length = 0;
  for (const std::string& part : packed) length += part.size();
  if (length == 0) return false;

  std::string update = "\n";
  const qint64 streamAt = written_ + static_cast<qint64>(update.size());
  update += shapes + " 0 obj\n<<\n/Length " + std::to_string(length) +
            "\n/Filter /FlateDecode\n>>\nstream\n";
  if (!PassAll(update)) return false;
  for (const std::string& part : packed)
    if (!PassAll(part)) return false;
  update = "\nendstream\nendobj\n";
  const qint64 pageAt = written_ + static_cast<qint64>(update.size());
  update += page;
  const qint64 xrefAt = written_ + static_cast<qint64>(update.size());
  update += "xref\n" + std::to_string(pageNumber) + " 1\n" + XrefEntry(pageAt) + shapes + " 1\n" +
            XrefEntry(streamAt) + "trailer\n<<\n/Size " + std::to_string(size + 1) + "\n" +
            LineOf(trailer, "/Info") + root + LineOf(trailer, "/ID") + "/Prev " +
            std::to_string(previous) + "\n>>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
  return PassAll(update);
}

// The creation time builds ask for with SOURCE_DATE_EPOCH (seconds since
// 1970, UTC) as the fourteen digits of a PDF date; empty without it or when
// it is not such a number.
std::string FixedCreationDate() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (!epoch || !*epoch) return {};
  char* end = nullptr;
  errno = 0;
  const long long seconds = std::strtoll(epoch, &end, 10);
  if (errno != 0 || *end != '\0' || seconds < 0 || seconds > 253402300799LL) return {};
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (!::gmtime_r(&t, &utc)) return {};
  char digits[32];
  std::strftime(digits, sizeof digits, "%Y%m%d%H%M%S", &utc);
  // The writer lists its fonts in the order of a hash table, whose seed is
  // random per process: a fixed seed for the tables made from here on gives
  // the same document on every run (tables made before keep their own).
  QHashSeed::setDeterministicGlobalSeed();
  return digits;
}

// Draws the figure of frame into device; false with error set on failure.
bool DrawPdf(const Store& store, const Settings& s, const VectorFrame& frame, PdfOutput& device,
             std::string& error) {
  bool finished = false;
  {
    PdfSurface surface(device, static_cast<int>(std::ceil(frame.Width())),
                       static_cast<int>(std::ceil(frame.Height())));
    surface.SetBackColor(RgbOf(255, 255, 255));
    surface.SetForeColor(RgbOf(0, 0, 0));
    // The page's corner shows the frame's top-left page point.
    RedrawAll(store, s, surface, GridState{}, ViewOrigin{frame.minX, frame.minY});
    finished = surface.Finish() && device.AddPageContent(surface.PackedContent());
  }
  if (!finished) error = "the PDF could not be made";
  return finished;
}

bool FrameFor(const Store& store, VectorFrame& frame, std::string& error) {
  frame = VectorFrameOf(store);
  if (!frame.ok) error = "the drawing is too large for a PDF page";
  return frame.ok;
}

}  // namespace

std::string RenderPdf(const Store& store, const Settings& s, std::string& error) {
  VectorFrame frame;
  if (!FrameFor(store, frame, error)) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  PdfOutput output(&buffer, nullptr, FixedCreationDate());
  if (!buffer.open(QIODevice::WriteOnly) || !output.open(QIODevice::WriteOnly)) {
    error = "not enough memory for the PDF";
    return {};
  }
  if (!DrawPdf(store, s, frame, output, error)) return {};
  if (bytes.isEmpty()) {
    error = "the PDF could not be made";
    return {};
  }
  return bytes.toStdString();
}

bool RenderAndExportPdf(const Store& store, const Settings& s, const std::string& path,
                        std::string& error) {
  VectorFrame frame;
  if (!FrameFor(store, frame, error)) return false;
  const std::string date = FixedCreationDate();
  bool drawn = false;
  std::string reason;
  const bool written = WriteFileReplacing(
      path,
      [&](std::ostream& out) {
        PdfOutput output(nullptr, &out, date);
        if (!output.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write");
        drawn = DrawPdf(store, s, frame, output, error);
        // A document that could not be made is not put in place; a failed
        // write is the stream's to report.
        if (!drawn && out) throw std::runtime_error(error);
      },
      &reason);
  if (written) return true;
  if (!drawn && reason == error) return false;
  error = "cannot write: " + reason;
  return false;
}

}  // namespace vexo
