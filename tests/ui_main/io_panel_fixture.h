// SPDX-License-Identifier: MIT
// A started main window whose Load and Save open the input and output panel.
#pragma once

#include <QTest>

#include "ui/panels/io_panel.h"
#include "ui_main/main_fixture.h"

namespace vexo::test {

class IoPanelFixture : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Start();
    root_->AddIoPanel();
  }
  void TearDown() override {
    if (QWidget* p = TopLevel("frmVio")) p->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MainWindowTest::TearDown();
  }
  frmVio* Panel() { return qobject_cast<frmVio*>(TopLevel("frmVio")); }
  void AltKey(Qt::Key key) {
    QTest::keyClick(Panel()->findChild<QWidget*>("txtViosave"), key, Qt::AltModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

}  // namespace vexo::test
