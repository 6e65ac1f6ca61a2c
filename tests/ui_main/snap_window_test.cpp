// SPDX-License-Identifier: MIT
// Snapping and typed points in the real window, driven with Qt mouse and key
// events: the stored nodes, the indicators, the entry and the mark's pixels.
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "main_fixture.h"
#include "render/render.h"

namespace vexo::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

class SnapWindowTest : public MainWindowTest {
 protected:
  QWidget* Area() { return Find<QWidget>("picVexo"); }

  void Press(Qt::MouseButton b, double x, double y) {
    const QPoint p(static_cast<int>(x), static_cast<int>(y));
    MoveOnArea(x, y);
    QTest::mousePress(Area(), b, Qt::NoModifier, p);
    QTest::mouseRelease(Area(), b, Qt::NoModifier, p);
    QCoreApplication::processEvents();
  }

  void Zigzag(std::initializer_list<std::pair<float, float>> pts) {
    vexo::testing::AddObject(S(),
                             {kZigzag, static_cast<int16_t>(pts.size() - 1),
                              static_cast<int16_t>(pts.size() - 1),
                              static_cast<int16_t>(pts.size() - 1), 0, 0, 0},
                             vexo::testing::Nodes(pts));
    W().RedrawNeeded();
  }

  QImage CleanImage() {
    ImageSurface clean(W().AreaView()->Surface().Width(), W().AreaView()->Surface().Height());
    clean.SetBackColor(W().AreaView()->Surface().BackColor());
    clean.SetForeColor(W().AreaView()->Surface().ForeColor());
    RedrawAll(S(), program_.settings, clean, W().State().grid);
    return clean.Image().copy();
  }
  // The area as a fresh redraw of the store would paint it.
  void ExpectNoTrace() { EXPECT_TRUE(CleanImage() == AreaImage()) << "a trace was left"; }

  bool Shown(const char* name) { return Find<QLabel>(name)->isVisible(); }
};

TEST_F(SnapWindowTest, F4StartsAZigzagExactlyOnTheEndOfAnother) {
  Start();
  Zigzag({{99.8f, 100}, {200, 150}});
  EXPECT_FALSE(Shown("lblVsnap_0"));
  Key(Qt::Key_F4);
  EXPECT_TRUE(program_.settings.Snap.nodes);
  EXPECT_TRUE(Shown("lblVsnap_0"));
  EXPECT_FALSE(Shown("lblVsnap_1"));
  EXPECT_EQ(Find<QLabel>("lblVsnap_0")->toolTip().toStdString(), "F4: snap to nodes");
  Click("cmdVdraw_0");
  Press(Qt::LeftButton, 103, 100);  // 0.8 mm from the end
  // The read-out shows the snapped point while the pointer rests.
  MoveOnArea(103, 100);
  EXPECT_EQ(Text("lblVexoloc_3").toStdString(), "24.95");
  Press(Qt::RightButton, 300, 300);
  ASSERT_EQ(S().ObjCount, 2);
  EXPECT_EQ(S().NodeX(1, 0), 99.8f);
  EXPECT_EQ(S().NodeY(1, 0), 100);
  ExpectNoTrace();
  // Off again: the click stays where it is.
  Key(Qt::Key_F4);
  EXPECT_FALSE(Shown("lblVsnap_0"));
  Press(Qt::LeftButton, 103, 100);
  Press(Qt::RightButton, 300, 320);
  EXPECT_EQ(S().NodeX(2, 0), 103);
}

TEST_F(SnapWindowTest, F7GivesTheCrossingOfTwoLines) {
  Start();
  Zigzag({{100, 100}, {210, 190}});
  Zigzag({{100, 200}, {200, 110}});
  Key(Qt::Key_F7);
  Click("cmdVdraw_0");
  Press(Qt::LeftButton, 157, 148);
  Press(Qt::RightButton, 300, 300);
  // (100 + 110 t, 100 + 90 t) = (100 + 100 s, 200 - 90 s): s = 1.1 t, t = 100 / 189.
  const double t = 100.0 / 189, x = 100 + 110 * t, y = 100 + 90 * t;
  ASSERT_EQ(S().ObjCount, 3);
  EXPECT_NEAR(S().NodeX(2, 0), x, 4e-4);
  EXPECT_NEAR(S().NodeY(2, 0), y, 4e-4);
  ExpectNoTrace();
}

TEST_F(SnapWindowTest, F8GivesAThirtyDegreeSegment) {
  Start();
  Key(Qt::Key_F8);
  EXPECT_TRUE(Shown("lblVsnap_4"));
  Click("cmdVdraw_0");
  Press(Qt::LeftButton, 200, 300);
  Press(Qt::RightButton, 286, 248);  // 31.2 degrees
  ASSERT_EQ(S().ObjCount, 1);
  const double dx = S().NodeX(0, 1) - S().NodeX(0, 0);
  const double dy = S().NodeY(0, 0) - S().NodeY(0, 1);
  EXPECT_NEAR(std::atan2(dy, dx) * 180 / kPi, 30, 1e-4);
  ExpectNoTrace();
}

TEST_F(SnapWindowTest, TheMarkShowsAndLeavesNoInvertedPixelAfterFlushOrTheFigure) {
  Start();
  Zigzag({{100, 100}, {200, 200}});
  Zigzag({{100, 200}, {200, 100}});
  Key(Qt::Key_F4);
  Key(Qt::Key_F7);
  Click("cmdVdraw_0");
  MoveOnArea(152, 151);
  EXPECT_FALSE(CleanImage() == AreaImage()) << "no mark shown";
  MoveOnArea(400, 300);
  ExpectNoTrace();
  MoveOnArea(101, 102);
  Click("cmdVedit_8");  // Flush
  ExpectNoTrace();
  MoveOnArea(152, 151);
  MoveOnArea(400, 300);
  ExpectNoTrace();
  // During a figure, and after it ends on a snapped point.
  Click("cmdVdraw_0");
  Press(Qt::LeftButton, 300, 300);
  MoveOnArea(199, 198);
  Press(Qt::RightButton, 199, 198);
  EXPECT_EQ(S().NodeX(2, 1), 200);
  ExpectNoTrace();
  MoveOnArea(151, 149);
  QTest::mouseDClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(151, 149));
  QCoreApplication::processEvents();
  ExpectNoTrace();
}

TEST_F(SnapWindowTest, ATypedPointIsPlacedAndABadOneSaysWhy) {
  Start();
  Key(Qt::Key_5);  // no command: no entry
  auto* entry = Find<QLineEdit>("txtVcoord");
  EXPECT_FALSE(entry->isVisible());
  Click("cmdVdraw_0");
  MoveOnArea(300, 300);
  const auto type = [&](const char* first, const char* rest, Qt::KeyboardModifiers mods) {
    QTest::keyClicks(Area(), first);
    QCoreApplication::processEvents();
    ASSERT_TRUE(entry->isVisible());
    QTest::keyClicks(entry, rest);
    QTest::keyClick(entry, Qt::Key_Return, mods);
    QCoreApplication::processEvents();
  };
  type("1", "0, 20", Qt::NoModifier);
  EXPECT_FALSE(entry->isVisible());
  type("@", "12.5, 0", Qt::NoModifier);
  type("1", "2, x", Qt::NoModifier);
  EXPECT_TRUE(entry->isVisible());
  EXPECT_EQ(Find<QLabel>("lblVcoord")->text().toStdString(), "Not a number: x");
  QTest::keyClick(entry, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_FALSE(entry->isVisible());
  EXPECT_EQ(S().ObjCount, 0);
  type("@", "5<90", Qt::ShiftModifier);
  ASSERT_EQ(S().ObjCount, 1);
  ASSERT_EQ(S().Head(0, LastNode), 2);
  EXPECT_EQ(S().NodeX(0, 0), 40);
  EXPECT_EQ(S().NodeY(0, 0), 80);
  EXPECT_EQ(S().NodeX(0, 1), 90);
  EXPECT_EQ(S().NodeX(0, 2), 90);
  EXPECT_EQ(S().NodeY(0, 2), 60);
  ExpectNoTrace();
}

TEST_F(SnapWindowTest, ModesOnAreKeptInTheSettingsFile) {
  WriteIni(
      "[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]\r\nSnapCentres=True\r\nEND\r\n");
  Start();
  EXPECT_TRUE(Shown("lblVsnap_1"));
  EXPECT_FALSE(Shown("lblVsnap_0"));
  EXPECT_TRUE(program_.settings.Snap.centres);
}

}  // namespace
}  // namespace vexo::test
