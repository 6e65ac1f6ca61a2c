// SPDX-License-Identifier: MIT
// The panels' one-line text box. Alt with a letter is a command key in every
// panel, never typing: one that no button takes is dropped, not put into the text.
#pragma once

#include <QLineEdit>

namespace vexo {

class TextBox : public QLineEdit {
 public:
  explicit TextBox(QWidget* parent = nullptr) : QLineEdit(parent) {}
  TextBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace vexo
