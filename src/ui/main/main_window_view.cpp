// SPDX-License-Identifier: MIT
// The main window's view of the page: zoom steps, scrolling by the wheel, the
// selectors and the scroll bars.
#include <QLabel>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "program/program.h"
#include "ui/main/main_controls.h"
#include "ui/main/main_look.h"
#include "ui/main/main_window.h"

namespace vexo {

// ------------------------------------------------------------------ zoom and scrolling

float frmVexo::MaxScrollX() const {
  return std::max(0.0f, kPageUnitsWide - static_cast<float>(picVexo_->UnitsWide()));
}

float frmVexo::MaxScrollY() const {
  return std::max(0.0f, kPageUnitsHigh - static_cast<float>(picVexo_->UnitsHigh()));
}

void frmVexo::ZoomTo(int percent, float anchorX, float anchorY) {
  if (std::find(kZoomSteps.begin(), kZoomSteps.end(), percent) == kZoomSteps.end()) return;
  Store& store = program_.store;
  const double before = picVexo_->Zoom();
  const double after = percent / 100.0;
  // The page point under the anchor stays there, to the nearest whole unit.
  const double pageX = store.ScrollX + static_cast<double>(anchorX);
  const double pageY = store.ScrollY + static_cast<double>(anchorY);
  const double cursorX = store.ScrollX + static_cast<double>(area_.CursorX);
  const double cursorY = store.ScrollY + static_cast<double>(area_.CursorY);
  zoomPercent_ = percent;
  program_.settings.Zoom = static_cast<int16_t>(percent);
  picVexo_->SetZoom(after);
  const double scrollX = std::nearbyint(pageX - anchorX * before / after);
  const double scrollY = std::nearbyint(pageY - anchorY * before / after);
  store.ScrollX = std::clamp(static_cast<float>(scrollX), 0.0f, MaxScrollX());
  store.ScrollY = std::clamp(static_cast<float>(scrollY), 0.0f, MaxScrollY());
  area_.CursorX = static_cast<float>(cursorX - store.ScrollX);
  area_.CursorY = static_cast<float>(cursorY - store.ScrollY);
  ShowZoom();
  ScrollLabelColours();
  commands_.RedrawWithMarks();
  DrawRulers();
}

void frmVexo::ZoomStep(int dir, float anchorX, float anchorY) {
  const auto at = std::find(kZoomSteps.begin(), kZoomSteps.end(), zoomPercent_);
  const long i = at == kZoomSteps.end() ? 1 : at - kZoomSteps.begin();
  const long next = std::clamp(i + dir, 0L, static_cast<long>(kZoomSteps.size()) - 1);
  if (next != i) ZoomTo(kZoomSteps[static_cast<size_t>(next)], anchorX, anchorY);
}

void frmVexo::ZoomStepByKey(int dir) {
  const float w = static_cast<float>(picVexo_->UnitsWide());
  const float h = static_cast<float>(picVexo_->UnitsHigh());
  const bool cursorInView =
      area_.CursorX > 0 && area_.CursorY > 0 && area_.CursorX < w && area_.CursorY < h;
  if (cursorInView) {
    ZoomStep(dir, area_.CursorX, area_.CursorY);
  } else {
    ZoomStep(dir, w / 2, h / 2);
  }
}

void frmVexo::ScrollBy(float dx, float dy) {
  Store& store = program_.store;
  // A view beyond the usual end (STARBOARD in a wide window) may still move
  // back, never further out.
  const auto moved = [](float scroll, float d, float max) {
    const float to = std::nearbyint(scroll + d);
    if (d > 0) return std::min(to, std::max(scroll, max));
    return std::max(to, std::min(scroll, 0.0f));
  };
  const float x = dx == 0 ? store.ScrollX : moved(store.ScrollX, dx, MaxScrollX());
  const float y = dy == 0 ? store.ScrollY : moved(store.ScrollY, dy, MaxScrollY());
  if (x == store.ScrollX && y == store.ScrollY) return;
  store.ScrollX = x;
  store.ScrollY = y;
  ScrollLabelColours();
  commands_.RedrawWithMarks();
  DrawRulers();
}

void frmVexo::WheelTurned(int across, int down, int shift, float x, float y) {
  if (shift & 2) {
    // Ctrl: a notch (or small turns adding up to one) per zoom step.
    wheelZoom_ += down != 0 ? down : across;
    while (wheelZoom_ >= 120) {
      wheelZoom_ -= 120;
      ZoomStep(1, x, y);
    }
    while (wheelZoom_ <= -120) {
      wheelZoom_ += 120;
      ZoomStep(-1, x, y);
    }
    return;
  }
  // Turned away from the user the wheel shows what lies above (or left).
  const double units = kWheelPixels / picVexo_->Zoom() / 120.0;
  if (shift & 1) {
    ScrollBy(static_cast<float>(-(down != 0 ? down : across) * units), 0);
  } else {
    ScrollBy(static_cast<float>(-across * units), static_cast<float>(-down * units));
  }
}

void frmVexo::ShowZoom() {
  if (zoomPercent_ == 100) {
    lblVzoom_->hide();
    return;
  }
  lblVzoom_->setText(zoomPercent_ == 50 ? QString::fromUtf8("\u00d7\u00bd")
                                        : QString::fromUtf8("\u00d7%1").arg(zoomPercent_ / 100));
  lblVzoom_->show();
  lblVzoom_->raise();
}

void frmVexo::ScrollLabelColours() {
  const auto paint = [](QLabel* l, bool selected) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, selected ? kSelected : kUnselected);
    l->setPalette(p);
  };
  const Store& store = program_.store;
  for (int i = 0; i < 2; ++i) {
    paint(lblVside_[static_cast<size_t>(i)], store.ScrollX == 200.0f * static_cast<float>(i));
  }
  for (int i = 0; i < 4; ++i) {
    paint(lblVdeck_[static_cast<size_t>(i)], store.ScrollY == 200.0f * static_cast<float>(i));
  }
  // Every change of the view passes here.
  SyncScrollBars();
}

void frmVexo::PlaceScrollBars() {
  if (scrVexo_[0] == nullptr) return;
  // In window pixels: picVscreen's place plus the area's place in it.
  const QRect area(picVscreen_->pos() + picVexo_->pos(), picVexo_->size());
  const int thick = Px(150);
  scrVexo_[0]->setGeometry(area.left(), area.bottom() + 1 + Px(15), area.width(), thick);
  scrVexo_[1]->setGeometry(area.right() + 1 + Px(15), area.top(), thick, area.height());
  for (QScrollBar* bar : scrVexo_) bar->raise();
}

void frmVexo::SyncScrollBars() {
  if (scrVexo_[0] == nullptr) return;
  const Store& store = program_.store;
  syncingBars_ = true;
  const float scroll[2] = {store.ScrollX, store.ScrollY};
  const float max[2] = {MaxScrollX(), MaxScrollY()};
  const int shown[2] = {picVexo_->UnitsWide(), picVexo_->UnitsHigh()};
  for (int i = 0; i < 2; ++i) {
    QScrollBar* bar = scrVexo_[i];
    // A jump beyond the usual end (STARBOARD in a wide window) stays in range.
    bar->setRange(0, static_cast<int>(std::max(max[i], scroll[i])));
    bar->setPageStep(std::max(1, shown[i]));
    bar->setSingleStep(std::max(1, static_cast<int>(kWheelPixels / picVexo_->Zoom())));
    bar->setValue(static_cast<int>(scroll[i]));
  }
  syncingBars_ = false;
}

void frmVexo::ScrollBarMoved() {
  if (syncingBars_) return;
  Store& store = program_.store;
  ScrollBy(static_cast<float>(scrVexo_[0]->value()) - store.ScrollX,
           static_cast<float>(scrVexo_[1]->value()) - store.ScrollY);
  FocusArea();
}

}  // namespace vexo
