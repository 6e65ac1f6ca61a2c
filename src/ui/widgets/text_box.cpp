// SPDX-License-Identifier: MIT
#include "ui/widgets/text_box.h"

#include <QKeyEvent>

namespace vexo {

void TextBox::keyPressEvent(QKeyEvent* e) {
  // AltGr arrives as its own modifier, so its characters still come in.
  const Qt::KeyboardModifiers m = e->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
  if (m == Qt::AltModifier && !e->text().isEmpty()) return;
  QLineEdit::keyPressEvent(e);
}

}  // namespace vexo
