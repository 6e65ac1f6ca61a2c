// SPDX-License-Identifier: MIT
// The drawing surface on a QImage, painted without antialiasing so that every
// pixel is either under the pen or not. Invert mode inverts each pixel under
// the pen whatever the colour, so a shape drawn twice leaves the image as it was.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "raster/raster.h"
#include "render/surface.h"

namespace vexo {

class ImageSurface : public Surface {
 public:
  ImageSurface(int width, int height);
  ~ImageSurface() override;
  ImageSurface(const ImageSurface&) = delete;
  ImageSurface& operator=(const ImageSurface&) = delete;

  // The pixels drawn so far, for a widget to show or a test to read.
  const QImage& Image() const;
  // A new blank image of the given size (at least 1 x 1), cleared to the background.
  void Resize(int width, int height);
  // The part of the image drawn on since the last call (empty when nothing
  // was), in image pixels, for a widget to show only what changed. It may
  // hold more than the pixels that changed, never less.
  QRect TakeDrawn();
  // Pixels per surface unit (1 on the drawing area; the preview shows the page
  // reduced). Pen widths stay in pixels whatever the scale.
  void SetUserScale(double sx, double sy);

  // Keeps a copy of the picture and state a redraw leaves, for the next
  // redraw of the same drawing (the drawing area's surface does).
  void KeepPictures(bool on);
  bool KeepPixels() override;
  bool PutBackPixels() override;

  // A redraw shared among threads (Surface::Shares), on a surface that
  // keeps pictures: images like this one, and their ink gathered back.
  std::vector<Surface*> Shares(int n) override;
  int InkRows() const override { return height_; }
  void TakeInk(int from, int to) override { TakeInkOf(shareImages_, from, to); }
  // Rows [from, to) of the ink of images of this size (every pixel not in
  // this surface's background colour), in the fore colour.
  void TakeInkOf(const std::vector<ImageSurface*>& shares, int from, int to);
  // Part of a kept picture repainted (Surface::Scratch).
  Surface* Scratch() override;
  InkBox TakeInkBox() override;
  void ClearBox(const InkBox& box) override;
  void CopyBox(const InkBox& box) override {
    if (scratch_) CopyBoxFrom(*scratch_, box);
  }
  // A box of pixels from another image of this size.
  void CopyBoxFrom(ImageSurface& from, const InkBox& box);
  // Fetches the image's rows now, so that threads may draw on them or read
  // them without asking again; a surface being drawn on by a thread is
  // never read from another one until that thread is done.
  void HoldRows() { Canvas(); }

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

  void Print(const std::u16string& text) override;
  void NewLine() override;
  bool SetFont(const std::string& name, float points, bool bold, bool italic) override;
  const QFont& Font() const { return font_; }

  Rgb PixelAt(int x, int y) const override;
  void SetBackColor(Rgb c) override;
  void SetForeColor(Rgb c) override;
  void SetMode(DrawMode m) override;
  void SetPenWidth(int w) override;
  void SetPen(PenStyle s) override;
  // The pen width in pixels that still shows the dash pattern: 1, or the
  // width of one page unit on a magnified view.
  void SetPatternWidth(int w);

 private:
  QPainter& Painter();
  void EndPainting() const;
  void ApplyState();
  void PixelIn(float x, float y, Rgb color);
  void Oval(float cx, float cy, float rx, float ry);
  // Every line but a one-pixel one near the surface at full scale.
  void OtherLine(float x0, float y0, float x1, float y1);
  // The image's scanlines for the rasteriser; the pointer is kept between
  // shapes, and asked again once the image may have been shared (Image) or
  // replaced (Resize).
  const raster::Canvas& Canvas() {
    if (!bits_) {
      bits_ = image_.bits();
      stride_ = image_.bytesPerLine();
      canvas_ = {bits_, stride_, width_, height_};
    }
    return canvas_;
  }
  // Widens the drawn part by a shape's box in surface units (the pen's reach
  // is added when it is taken); a box with a side not a number adds nothing.
  void Touch(double l, double t, double r, double b) {
    // After a clear the whole image is drawn on: a redraw pays nothing more.
    if (drawnAll_) return;
    drawnL_ = std::min(drawnL_, l);
    drawnT_ = std::min(drawnT_, t);
    drawnR_ = std::max(drawnR_, r);
    drawnB_ = std::max(drawnB_, b);
    drawnPen_ = std::max(drawnPen_, state_.width);
  }
  // The pen as the rasteriser takes it, kept up to date by the setters: a
  // redraw hands it over for every line.
  const raster::Pen& RasterPen() const { return rasterPen_; }
  void KeepRasterPen() {
    rasterPen_ = {foreArgb_, state_.width, static_cast<raster::Dash>(state_.style),
                  state_.mode == DrawMode::Invert};
  }

  // A string as the painter draws it at full scale, kept per font and
  // fraction of a pixel of its position: a redraw prints the same strings
  // again and again, and laying out and rasterizing each character dominated
  // it. The pixels are the painter's own, taken from a scratch image.
  struct TextKey {
    int font = 0;
    float fx = 0, fy = 0;
    std::u16string text;
    bool operator==(const TextKey& o) const {
      return font == o.font && fx == o.fx && fy == o.fy && text == o.text;
    }
  };
  struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const;
  };
  struct TextPixels {
    float advance = 0;
    // The spans' box, inclusive; none when there are no spans.
    int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
    std::vector<raster::RunSpan> spans;  // from the whole-pixel origin
  };
  struct FontEntry {
    QFont font;
    bool ok = false;
  };
  const TextPixels& CachedText(const QString& s, float fx, float fy);
  void PutText(const TextPixels& t, int ox, int oy);

  double UnitsWide() const { return image_.width() / scaleX_; }
  double UnitsHigh() const { return image_.height() / scaleY_; }

  // The kept picture: the image's rows as they were, and the state with them.
  struct Kept {
    bool valid = false;
    int width = 0, height = 0;
    qsizetype stride = 0;
    std::vector<unsigned char> pixels;
    PenState state;
    FontChoice asked;
    QFont font;
    int fontId = -1;
  };
  bool keeps_ = false;
  Kept kept_;
  std::vector<std::unique_ptr<ImageSurface>> shares_;
  std::vector<ImageSurface*> shareImages_;  // those of the last Shares call
  std::unique_ptr<ImageSurface> scratch_;
  // Makes or sets other as a blank-able surface like this one.
  void MakeLike(std::unique_ptr<ImageSurface>& other) const;

  QImage image_;
  int width_ = 0, height_ = 0;
  mutable uchar* bits_ = nullptr;
  raster::Canvas canvas_;  // over bits_, while it is set
  raster::Pen rasterPen_;
  qsizetype stride_ = 0;
  // What TakeDrawn gives next, in surface units, and the widest pen on it.
  double drawnL_ = INFINITY, drawnT_ = INFINITY, drawnR_ = -INFINITY, drawnB_ = -INFINITY;
  int drawnPen_ = 0;
  bool drawnAll_ = true;
  double scaleX_ = 1;
  double scaleY_ = 1;
  // Kept open between calls: opening a painter per line would dominate a redraw.
  mutable std::unique_ptr<QPainter> painter_;
  bool stateDirty_ = true;
  // What the painter was last given, so that only changes reach it.
  struct Applied {
    bool valid = false;
    Rgb fore = 0;
    int penWidth = 0;
    PenStyle pen = PenStyle::Solid;
    int patternWidth = 1;
    DrawMode mode = DrawMode::Copy;
    double scaleX = 0, scaleY = 0;
    bool font = false;
  } applied_;
  uint32_t foreArgb_ = 0xFF000000u;  // the fore colour as the image stores it
  int patternWidth_ = 1;
  // A one-pixel pen at full scale: Line's common case.
  bool directThin_ = true;
  QFont font_;
  int fontId_ = -1;  // font_'s place in fonts_; -1 for the start font
  std::map<std::tuple<std::string, float, bool, bool>, int> fontIds_;
  std::vector<FontEntry> fonts_;
  std::unordered_map<TextKey, TextPixels, TextKeyHash> texts_;
};

// How many of n shares of a redraw, images of width x height pixels each,
// fit in the 64 MB they may take.
int SharesWithin(int n, int width, int height);

// Colour conversions between the program's red + 256 green + 65536 blue and Qt.
QColor ToQColor(Rgb c);
Rgb FromQRgb(QRgb c);

}  // namespace vexo
