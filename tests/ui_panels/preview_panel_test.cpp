// SPDX-License-Identifier: MIT
#include "ui/panels/preview_panel.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "program/program.h"
#include "ui_panels/qt_env.h"

namespace vexo {
namespace {

constexpr Rgb kInk = RgbOf(0, 0, 0);

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program.store.Allocate(15, 7);
    view = new QPushButton("[V]iew", &main);
    view->setObjectName("cmdVpre");
    view->setEnabled(false);
  }
  void TearDown() override {
    if (panel) panel->close();
    test::Settle();
  }

  // A flat zigzag across the page at height y, in page units.
  void Line(int o, float y) {
    Store& s = program.store;
    s.Head(o, KindCode) = 1;
    s.Head(o, LastNode) = 1;
    s.Head(o, LastPickNode) = 1;
    s.Head(o, LastEditNode) = 1;
    s.Head(o, Width) = 0;
    s.Head(o, Style) = 0;
    s.Head(o, Fill) = 0;
    s.NodeX(o, 0) = 100;
    s.NodeY(o, 0) = y;
    s.NodeX(o, 1) = 700;
    s.NodeY(o, 1) = y;
    if (s.ObjCount <= o) s.ObjCount = static_cast<int16_t>(o + 1);
  }

  // The colour at page point (x, y).
  Rgb At(float x, float y) const {
    return panel->Picture()->Surface().PixelAt(static_cast<int>(x * frmVpreview::ScaleX()),
                                               static_cast<int>(y * frmVpreview::ScaleY()));
  }

  void Open() {
    panel = new frmVpreview(program, &main);
    // As the window's opener does: the button comes back on closing.
    panel->SetClosedHook([this] { view->setEnabled(true); });
    panel->show();
  }

  Program program;
  QWidget main;
  QPushButton* view = nullptr;
  QPointer<frmVpreview> panel;
};

TEST_F(PreviewTest, DrawsAtPageCoordinatesAndOnlyAgainOnBeamUp) {
  Line(0, 100);
  program.store.ScrollX = 200;
  program.store.ScrollY = 400;
  Open();
  EXPECT_EQ(panel->windowTitle(), "Vexo: Long-Range-Scan Viewer");
  EXPECT_EQ(At(400, 100), kInk);  // not shifted by the scroll offsets
  EXPECT_NE(At(400, 300), kInk);

  // The drawing changes underneath: the picture stays as it was.
  Line(0, 300);
  panel->repaint();
  EXPECT_EQ(At(400, 100), kInk);
  EXPECT_NE(At(400, 300), kInk);

  QTest::mouseClick(panel->findChild<QPushButton*>("cmdVpre_1"), Qt::LeftButton);
  EXPECT_NE(At(400, 100), kInk);
  EXPECT_EQ(At(400, 300), kInk);
  EXPECT_EQ(program.store.ScrollX, 200);
  EXPECT_EQ(program.store.ScrollY, 400);
}

TEST_F(PreviewTest, ShowsAboutTwoHundredEightyMillimetresOfThePage) {
  Line(0, 1100);
  Line(1, 1150);
  Open();
  const ImageSurface& s = panel->Picture()->Surface();
  EXPECT_EQ(s.Width(), 276);   // 840 units in 4140 twips
  EXPECT_EQ(s.Height(), 369);  // 1120 units in 5535 twips
  EXPECT_EQ(At(400, 1100), kInk);
  EXPECT_GE(1150 * frmVpreview::ScaleY(), s.Height());  // below the picture
}

TEST_F(PreviewTest, KeepsTheColoursItOpenedWith) {
  Line(0, 100);
  program.settings.ColorGiven = true;
  program.settings.MainBackColor = RgbOf(10, 20, 30);
  program.settings.MainForeColor = RgbOf(250, 200, 0);
  Open();
  EXPECT_EQ(At(50, 50), RgbOf(10, 20, 30));
  EXPECT_EQ(At(400, 100), RgbOf(250, 200, 0));
  program.settings.MainBackColor = RgbOf(0, 0, 255);
  panel->BeamUp();
  EXPECT_EQ(At(50, 50), RgbOf(10, 20, 30));

  // A colour of -1 keeps the picture's own.
  panel->close();
  test::Settle();
  program.settings.MainForeColor = -1;
  Open();
  EXPECT_EQ(At(400, 100), kInk);
}

TEST_F(PreviewTest, ClosingKeepsThePlaceAndGivesBackTheViewButton) {
  Line(0, 100);
  program.settings.PreviewLeft = 1500;
  program.settings.PreviewTop = 900;
  Open();
  EXPECT_EQ(panel->pos(), QPoint(100, 60));
  panel->move(200, 150);
  QTest::mouseClick(panel->findChild<QPushButton*>("cmdVpre_0"), Qt::LeftButton);
  test::Settle();
  EXPECT_TRUE(panel.isNull());
  EXPECT_TRUE(view->isEnabled());
  EXPECT_EQ(program.settings.PreviewLeft, 3000);
  EXPECT_EQ(program.settings.PreviewTop, 2250);
}

TEST_F(PreviewTest, CommandBoxMovesByItsGrabOffsetAndOnlyWhenDroppedOnThePicture) {
  Line(0, 100);
  Open();
  QFrame* box = panel->CommandBox();
  auto* label = box->findChild<QLabel*>("lblVpre");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "MOVABLE  CMD  BOX");
  const QPoint start = box->pos();
  const QPoint grabInLabel(6, 4);
  const QPoint grabInBox = label->mapTo(box, grabInLabel);

  // Dropped on the picture at (60, 200): the grabbed point lands there.
  const QPoint drop(60, 200);
  QTest::mousePress(label, Qt::LeftButton, {}, grabInLabel);
  QTest::mouseRelease(label, Qt::LeftButton, {}, label->mapFrom(panel->Picture(), drop));
  EXPECT_LE((box->pos() - (drop - grabInBox)).manhattanLength(), 1) << box->pos().x();

  // Dropped outside the picture: it stays.
  const QPoint placed = box->pos();
  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseRelease(box, Qt::LeftButton, {}, box->mapFrom(panel->Picture(), QPoint(-40, 10)));
  EXPECT_EQ(box->pos(), placed);
  EXPECT_NE(placed, start);
}

}  // namespace
}  // namespace vexo
