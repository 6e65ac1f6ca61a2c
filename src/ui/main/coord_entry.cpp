// SPDX-License-Identifier: MIT
#include "ui/main/coord_entry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vexo {

CoordEntry::CoordEntry(QWidget* area, std::function<void(const QString&, bool)> entered)
    : QFrame(area), entered_(std::move(entered)) {
  setObjectName("picVcoord");
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(1);
  text_ = new QLineEdit(this);
  text_->setObjectName("txtVcoord");
  text_->setPlaceholderText("x, y  @dx, dy  @r<a");
  text_->installEventFilter(this);
  layout->addWidget(text_);
  message_ = new QLabel(this);
  message_->setObjectName("lblVcoord");
  message_->setStyleSheet("color: #cc0000;");
  message_->hide();
  layout->addWidget(message_);
  hide();
}

void CoordEntry::Open(int x, int y, const QString& first) {
  message_->clear();
  message_->hide();
  text_->setText(first);
  adjustSize();
  resize(std::max(width(), 170), height());
  // By the pointer, but whole inside the area.
  QWidget* area = parentWidget();
  const int left = std::clamp(x + 12, 0, std::max(0, area->width() - width()));
  const int top = std::clamp(y + 12, 0, std::max(0, area->height() - height()));
  move(left, top);
  show();
  raise();
  text_->setFocus();
  text_->end(false);
}

void CoordEntry::ShowError(const QString& message) {
  message_->setText(message);
  message_->show();
  adjustSize();
  resize(std::max(width(), 170), height());
  text_->setFocus();
}

void CoordEntry::Close() {
  const bool had = text_->hasFocus();
  hide();
  if (had && parentWidget() != nullptr) parentWidget()->setFocus();
}

bool CoordEntry::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      Close();
      return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // The handler may close the entry or show a message in it.
      if (entered_) entered_(text_->text(), (key->modifiers() & Qt::ShiftModifier) != 0);
      return true;
    }
  }
  if (watched == text_ && event->type() == QEvent::FocusOut && isVisible()) {
    // A click elsewhere drops the entry, as Esc would.
    hide();
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace vexo
