// SPDX-License-Identifier: MIT
// Writes the gallery page (every kind, width class, line attribute and fill,
// and strings) into a directory for a person to look at: the page, the page
// under a grid, and the page as an X bitmap.
//
//   build/vexo_render_gallery DIR
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "common/gallery_page.h"
#include "platform/fonts.h"
#include "platform/image_surface.h"
#include "platform/xbm_render.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(dir.path())) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  using namespace vexo;
  Store store(255, 31);
  Settings s;
  s.JapaneseFontsOK = ProbeJapaneseFont();
  testing::BuildGalleryPage(store, s);

  bool ok = true;
  auto report = [&](bool written, const QString& path) {
    std::fprintf(written ? stdout : stderr, "%s %s\n", written ? "wrote" : "could not write",
                 path.toLocal8Bit().constData());
    ok = ok && written;
  };
  ImageSurface surface(testing::kGalleryWidth, testing::kGalleryHeight);
  testing::PaintGalleryPage(store, s, surface);
  const QString page = dir.filePath("render_gallery.png");
  report(surface.Image().save(page), page);

  // A fine grid over the page, to see the invert mode on the drawing.
  ImageSurface gridded(testing::kGalleryWidth, testing::kGalleryHeight);
  GridState grid;
  grid.GridOn = true;
  grid.GridPitch = 5;
  RedrawAll(store, s, gridded, grid);
  const QString griddedPath = dir.filePath("render_gallery_grid.png");
  report(gridded.Image().save(griddedPath), griddedPath);

  // The same page as an X bitmap, with the extents the redraw left.
  const QString xbm = dir.filePath("render_gallery.xbm");
  std::string error;
  const bool xbmOk = RenderAndExportXbm(store, s, xbm.toStdString(), error);
  if (!xbmOk) std::fprintf(stderr, "%s\n", error.c_str());
  report(xbmOk, xbm);
  return ok ? 0 : 1;
}
