// SPDX-License-Identifier: MIT
// The drawing surface on a PDF page: the screen renderer's calls as vectors,
// one surface unit = one page unit (0.25 mm), pen widths in units, strings
// as real text in the screen's fonts. There are no pixels to read back and
// nothing to invert: the export draws in final mode only.
//
// The strings go through Qt's PDF writer, which embeds their fonts: each
// character laid out once per font, and the page's characters handed over
// as a few glyph runs with the same glyphs and positions. The shapes are
// written here as a page content stream of their own (Content()), with
// short whole numbers and each part of the pen set only when it changes;
// the caller puts it on the page beneath the strings. Everything is drawn in one colour on
// white, so shapes first and strings after look as drawn in turn.
#pragma once

#include <QFont>
#include <QIODevice>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/pdf_deflate.h"
#include "render/surface.h"

namespace vexo {

class PdfSurface : public Surface {
 public:
  // A page of width x height units written to device; call Finish() to end it.
  PdfSurface(QIODevice& device, int width, int height);
  ~PdfSurface() override;
  PdfSurface(const PdfSurface&) = delete;
  PdfSurface& operator=(const PdfSurface&) = delete;

  // Ends the document; false when the painter could not be opened or ended.
  bool Finish();
  // The shapes' content stream, zlib-compressed, whole after Finish(): its
  // parts one after the other.
  const std::vector<std::string>& PackedContent() const { return packed_; }

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  void Clear() override;
  void Line(float x0, float y0, float x1, float y1) override;
  void Box(float x0, float y0, float x1, float y1) override;
  void Circle(float cx, float cy, float r) override;
  void Arc(float cx, float cy, float r, float a0, float a1) override;
  void Ellipse(float cx, float cy, float r, float aspect) override;
  void Pixel(float x, float y) override;
  void PixelColor(float x, float y, Rgb color) override;
  bool DotLattice(float x, float y, float dx, float dy, long nx, long ny) override;

  void Print(const std::u16string& text) override;
  bool PrintsLatin1() const override { return true; }
  void NewLine() override;
  bool SetFont(const std::string& name, float points, bool bold, bool italic) override;

  Rgb PixelAt(int, int) const override { return state_.back; }
  void SetForeColor(Rgb c) override;
  // Final mode only: the mode stays Copy.
  void SetMode(DrawMode) override {}
  void SetPenWidth(int w) override;
  void SetPen(PenStyle s) override;

 private:
  // The stream's text since the last piece was handed on: one buffer, kept
  // for the next piece, with room asked for before numbers are written in.
  class Text {
   public:
    explicit Text(std::size_t capacity) : data_(capacity) {}
    std::size_t size() const { return used_; }
    char& back() { return data_[used_ - 1]; }
    // Room for n more characters at the end; Commit(end) takes them.
    char* Room(std::size_t n) {
      if (used_ + n > data_.size()) data_.resize(std::max(2 * data_.size(), used_ + n));
      return data_.data() + used_;
    }
    void Commit(const char* end) { used_ = static_cast<std::size_t>(end - data_.data()); }
    void append(const char* text, std::size_t n) {
      std::memcpy(Room(n), text, n);
      used_ += n;
    }
    Text& operator+=(const std::string& text) {
      append(text.data(), text.size());
      return *this;
    }
    Text& operator+=(const char* text) {
      append(text, std::strlen(text));
      return *this;
    }
    Text& operator+=(char c) {
      *Room(1) = c;
      ++used_;
      return *this;
    }
    // The text so far, which is then cleared.
    std::string Take() {
      std::string text(data_.data(), used_);
      used_ = 0;
      return text;
    }

   private:
    std::vector<char> data_;
    std::size_t used_ = 0;
  };

  void ApplyPen();
  // The stroke's line state, written only when it is not the current one.
  void UseStroke(double width, int cap, int join, const char* dashes);
  void UsePen();
  void UseFill(Rgb color);
  void Number(double v);
  // a b in whole steps of a unit, then op.
  void Pair(double a, double b, const char* op);
  // x y relative to the origin, then op.
  void Point(double x, double y, const char* op);
  // Moves the origin of the numbers near (x, y), between paths only.
  void Origin(double x, double y);
  // A Qt path's elements, with Qt's closing rule: a subpath that ends where
  // it began is closed.
  void PathOf(const QPainterPath& path);
  void Oval(float cx, float cy, float rx, float ry);
  void Dot(float x, float y, Rgb color);
  // Fill dots gathered into one path: a page of them stays one fill.
  void FlushDots();
  // Lines that meet end to start gathered into one path, so that a polyline
  // or curve is one stroke rather than one per segment.
  void FlushLines();
  void Flush() {
    FlushDots();
    FlushLines();
  }

  // A character's glyphs as Qt's writer would print it alone: the font of
  // each (an index into rawFonts_) and its place from the print position on
  // the baseline.
  struct CharGlyphs {
    std::vector<int> fonts;
    QList<quint32> glyphs;
    QList<QPointF> offsets;
    double advance = 0;
  };
  struct FontFace {
    QFont font;
    bool ok = false;
    double ascent = 0;
    double lineSpacing = 0;
    std::unordered_map<std::u16string, CharGlyphs> chars;
  };
  // A face's metrics as the screen's measure takes them.
  static std::unique_ptr<FontFace> FaceOf(const QFont& font, bool ok);
  const CharGlyphs& GlyphsOf(FontFace& face, const std::u16string& text);
  // The characters printed so far, one run per font, to Qt's writer.
  void FlushText();

  QPdfWriter writer_;
  std::unique_ptr<QPainter> painter_;
  int width_;
  int height_;
  std::map<std::tuple<std::string, float, bool, bool>, std::size_t> faceOf_;
  std::vector<std::unique_ptr<FontFace>> faces_;
  FontFace* face_ = nullptr;
  std::vector<QRawFont> rawFonts_;
  struct TextRun {
    QList<quint32> glyphs;
    QList<QPointF> positions;
  };
  std::vector<TextRun> runs_;  // one per raw font
  Rgb textColor_ = 0;
  std::vector<QRectF> dots_;
  Text content_;
  // Level 1: the stream is large and made of few kinds of line.
  PieceDeflater deflater_{1};
  std::vector<std::string> packed_;
  // The line state last written; none at first.
  long long lineWidth_ = -1;
  int lineCap_ = -1;
  int lineJoin_ = -1;
  std::string dashes_ = "?";
  Rgb strokeColor_ = -1;
  Rgb fillColor_ = -1;
  double originX_ = 0;
  double originY_ = 0;
  bool linesOpen_ = false;
  QPointF linesStart_;
  QPointF linesEnd_;
  Rgb dotColor_ = 0;
};

}  // namespace vexo
