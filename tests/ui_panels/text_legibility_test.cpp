// SPDX-License-Identifier: MIT
// Every text of the panels as painted: readable against what is behind it
// (contrast 4.5 : 1 at least, enabled or greyed), and whole in its control.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <map>
#include <string>

#include "model/store.h"
#include "program/program.h"
#include "settings/settings.h"
#include "sound/sound.h"
#include "ui/panels/io_panel.h"
#include "ui/panels/preview_panel.h"
#include "common/temp_dir.h"
#include "common/legibility.h"
#include "ui_panels/qt_env.h"

namespace vexo {
namespace {

using testing::Contrast;
using testing::ExpectReadable;

class LegibilityTest : public ::testing::Test {
 protected:
  LegibilityTest() : cues(settings) {}
  void SetUp() override {
    store.Allocate(255, 31);
    settings.AppDir = tmp.Dir();
    settings.LoadingPath = tmp.Dir();
    testing::TempDir::Write(tmp.File("a.vxg"), "% Output of vexo\r\n");
    testing::TempDir::Write(tmp.File("a.tex"), "x");
  }
  testing::TempDir tmp;
  Store store;
  Settings settings;
  IoMemory memory;
  SoundCues cues;
  QWidget main;
};

TEST_F(LegibilityTest, InputAndOutputPanelInBothModesAndItsDriveList) {
  for (bool save : {true, false}) {
    SCOPED_TRACE(save ? "save" : "load");
    auto* panel = new frmVio(store, settings, memory, cues, save, &main, {});
    panel->show();
    test::Settle();
    ExpectReadable(panel, save ? "save mode" : "load mode");
    auto* drives = panel->findChild<QComboBox*>("drvVio");
    ASSERT_NE(drives, nullptr);
    drives->showPopup();
    test::Settle();
    QAbstractItemView* list = drives->view();
    // Every row as painted, not only the chosen one, which has colours of its own.
    for (int row = 0; row < drives->count(); ++row) {
      const QRect at = list->visualRect(list->model()->index(row, 0));
      const double best = testing::PaintedContrast(list->viewport(), at);
      EXPECT_GE(best, 4.5) << "drive list row " << row;
    }
    // The list shows every entry whole; the box keeps the tag.
    for (int i = 0; i < drives->count(); ++i) {
      EXPECT_LE(list->fontMetrics().horizontalAdvance(drives->itemText(i)),
                list->viewport()->width())
          << drives->itemText(i).toStdString();
      EXPECT_TRUE(drives->itemText(i).startsWith('[') || drives->itemText(i).startsWith('/'));
    }
    drives->hidePopup();
    auto* heading = panel->findChild<QLabel*>("lblVioload");
    for (const char* type : {".gra", ".tex", ".xbm", ".svg", ".pdf"})
      EXPECT_TRUE(heading->text().contains(type)) << type;
    EXPECT_LE(heading->fontMetrics().horizontalAdvance(heading->text()),
              heading->contentsRect().width());
    panel->close();
    test::Settle();
  }
}

TEST_F(LegibilityTest, PreviewCaptionsKeepClearOfTheirBorders) {
  Program program;
  program.store.Allocate(15, 7);
  auto* view = new QPushButton("[V]iew", &main);
  view->setObjectName("cmdVpre");
  auto* panel = new frmVpreview(program, &main);
  panel->show();
  test::Settle();
  ExpectReadable(panel, "preview");
  for (const char* name : {"cmdVpre_0", "cmdVpre_1"}) {
    auto* b = panel->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr);
    QString caption = b->text();
    caption.remove('&');
    // Two pixels of border and a pixel of air on each side at least.
    EXPECT_LE(b->fontMetrics().horizontalAdvance(caption) + 6, b->width()) << name;
  }
  panel->close();
  test::Settle();
}

}  // namespace
}  // namespace vexo
