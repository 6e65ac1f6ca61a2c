// SPDX-License-Identifier: MIT
#include "platform/pdf_render.h"

#include <QBuffer>
#include <QIODevice>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <stdexcept>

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
class PdfOutput : public QIODevice {
 public:
  PdfOutput(QIODevice* buffer, std::ostream* out, const std::string& fixedDate)
      : buffer_(buffer), out_(out), date_(fixedDate) {}
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 n) override {
    if (!date_.empty()) {
      std::string chunk(data, static_cast<std::size_t>(n));
      for (char& c : chunk) Filter(c);
      return Pass(chunk.data(), n);
    }
    return Pass(data, n);
  }

 private:
  qint64 Pass(const char* data, qint64 n) {
    if (buffer_) return buffer_->write(data, n);
    out_->write(data, static_cast<std::streamsize>(n));
    return *out_ ? n : -1;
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
};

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
  return digits;
}

// Draws the figure of frame into device; false with error set on failure.
bool DrawPdf(Store& store, const Settings& s, const VectorFrame& frame, QIODevice& device,
             std::string& error) {
  bool finished = false;
  {
    PdfSurface surface(device, static_cast<int>(std::ceil(frame.Width())),
                       static_cast<int>(std::ceil(frame.Height())));
    surface.SetBackColor(RgbOf(255, 255, 255));
    surface.SetForeColor(RgbOf(0, 0, 0));
    // The page's corner shows the frame's top-left page point; the redraw
    // must not move the view or the extents the frame came from.
    ViewGuard keep(store);
    store.ScrollX = frame.minX;
    store.ScrollY = frame.minY;
    RedrawAll(store, s, surface, GridState{});
    finished = surface.Finish();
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

std::string RenderPdf(Store& store, const Settings& s, std::string& error) {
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

bool RenderAndExportPdf(Store& store, const Settings& s, const std::string& path,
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
