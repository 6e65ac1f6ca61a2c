// SPDX-License-Identifier: MIT
// The one-line entry of a typed point, opened by the pointer in the drawing
// area. It reads nothing itself: Enter hands the text over, Esc or leaving it
// drops it, and a message for a bad entry shows beneath the text.
#pragma once

#include <QFrame>
#include <functional>

class QLabel;
class QLineEdit;

namespace vexo {

class CoordEntry : public QFrame {
  Q_OBJECT
 public:
  // entered(text, last): Enter (last false) or Shift+Enter (last true).
  CoordEntry(QWidget* area, std::function<void(const QString&, bool last)> entered);

  // Opens at (x, y) of the area with the first character typed.
  void Open(int x, int y, const QString& first);
  // The entry's text stays; the message says what is wrong with it.
  void ShowError(const QString& message);
  void Close();

  QLineEdit* Text() const { return text_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* text_ = nullptr;
  QLabel* message_ = nullptr;
  std::function<void(const QString&, bool)> entered_;
};

}  // namespace vexo
