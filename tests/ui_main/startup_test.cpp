// SPDX-License-Identifier: MIT
// Start-up with and without a settings file, the controls and their layout.
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>

#include "main_fixture.h"
#include "render/render.h"
#include "ui/panels/panel_support.h"

namespace vexo::test {
namespace {

QRect TwipsRect(int l, int t, int w, int h) { return QRect(Px(l), Px(t), Px(w), Px(h)); }

TEST_F(MainWindowTest, StartsWithDefaultsWithoutSettingsFile) {
  Start();
  EXPECT_EQ(W().windowTitle(), "Vexo: Main Viewer");
  EXPECT_TRUE(W().isVisible());
  // Placed at the default twips, outer geometry.
  EXPECT_EQ(W().frameGeometry(), QRect(Px(1000), Px(1000), Px(8000), Px(5600)));
  const frmVexo::Twips t = W().GeometryTwips();
  EXPECT_EQ(t.top, 1000);
  EXPECT_EQ(t.left, 1000);
  EXPECT_EQ(t.height, 5600);
  EXPECT_EQ(t.width, 8000);

  EXPECT_TRUE(program_.settings.FirstRun);
  ASSERT_FALSE(cues_.empty());
  EXPECT_EQ(cues_.front(), Cue::Open);
  EXPECT_EQ(Status(), "CURRENT JOB");
  EXPECT_FALSE(Find<QWidget>("picVangle")->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("picVexo"));
  EXPECT_EQ(Find<QPlainTextEdit>("txtVexo")->toPlainText(), "Help messages");
  EXPECT_TRUE(QRegularExpression("^[A-Z]000$").match(Text("lblVobj_0")).hasMatch())
      << Text("lblVobj_0").toStdString();
  EXPECT_TRUE(QRegularExpression("^[A-Z][0-9]00$").match(Text("lblVobj_1")).hasMatch());

  const MainState& st = W().State();
  EXPECT_EQ(st.CurCommand, Command::None);
  EXPECT_FALSE(st.CommandBusy);
  EXPECT_FALSE(st.UsageMode);
  EXPECT_FALSE(st.grid.GridOn);
  EXPECT_EQ(st.grid.GridPitch, 2);
  // (background Or drawing colour) Xor white: cyan background, black pen.
  EXPECT_EQ(st.grid.GridPen, RgbOf(255, 63, 63));
  EXPECT_EQ(W().AreaView()->Surface().PixelAt(5, 5), RgbOf(0, 192, 192));
  EXPECT_EQ(S().ObjCount, 0);
  EXPECT_FALSE(S().Dirty);
  EXPECT_TRUE(S().Allocated());
  EXPECT_EQ(S().MaxObject, 255);
  // The opening panel is gone.
  EXPECT_EQ(TopLevel("frmVopen"), nullptr);
}

TEST_F(MainWindowTest, StartsFromSettingsFile) {
  WriteIni(
      "[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]\r\n"
      "Top=1500\r\nLeft=3000\r\nHeight=6000\r\nWidth=9000\r\n"
      "MainBackColor=255\r\nMainForeColor=16711680\r\nEND\r\n");
  Start();
  EXPECT_FALSE(program_.settings.FirstRun);
  EXPECT_EQ(W().frameGeometry(), QRect(Px(3000), Px(1500), Px(9000), Px(6000)));
  Surface& area = W().AreaView()->Surface();
  EXPECT_EQ(area.BackColor(), RgbOf(255, 0, 0));
  EXPECT_EQ(area.ForeColor(), RgbOf(0, 0, 255));
  EXPECT_EQ(area.PixelAt(3, 3), RgbOf(255, 0, 0));
  // Red Or blue, Xor white.
  EXPECT_EQ(W().State().grid.GridPen, RgbOf(0, 255, 0));
  EXPECT_EQ(Find<QWidget>("picVlwidth")->palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_EQ(Find<LineControl>("linVlstyle_2")->Color(), QColor(0, 0, 255));
  // Laid out for the outer size 9000 x 6000 twips.
  EXPECT_EQ(Find<QWidget>("picVexo")->size(), QSize(Px(9000 - 2400), Px(6000 - 2445 + 1480)));
}

// A place wholly off the screen (kept from a larger desktop) is given up for
// the default place; a window partly on the screen stays where it was put.
TEST_F(MainWindowTest, AWindowOffTheScreenComesBack) {
  const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
  struct Case {
    long left, top;
    bool kept;
  };
  for (Case c : {Case{(screen.right() + 10) * 15L, 1500, false}, Case{3000, -(6000 + 150), false},
                 Case{-(9000 + 300), 1500, false}, Case{(screen.right() - 40) * 15L, 1500, true},
                 Case{3000, -3000, true}}) {
    SCOPED_TRACE(std::to_string(c.left) + ", " + std::to_string(c.top));
    WriteIni("[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]\r\nTop=" +
             std::to_string(c.top) + "\r\nLeft=" + std::to_string(c.left) +
             "\r\nHeight=6000\r\nWidth=9000\r\nEND\r\n");
    Restart();
    const Settings& s = program_.settings;
    EXPECT_EQ(s.MainLeft, c.kept ? c.left : 1000);
    EXPECT_EQ(s.MainTop, c.kept ? c.top : 1000);
    EXPECT_TRUE(W().frameGeometry().intersects(screen));
    EXPECT_EQ(W().frameGeometry().size(), QSize(Px(9000), Px(6000)));
  }
}

TEST_F(MainWindowTest, EveryControlSitsAtItsDesignGeometry) {
  Start();
  struct Row {
    const char* name;
    const char* parent;
    int l, t, w, h;
  };
  const Row rows[] = {
      {"cmdVedit_0", "picVcmds", 0, 0, 735, 255},
      {"cmdVedit_7", "picVcmds", 0, 1785, 735, 255},
      {"cmdVdraw_9", "picVcmds", 0, 2040, 735, 255},
      {"cmdVdraw_0", "picVcmds", 740, 0, 735, 255},
      {"cmdVdraw_8", "picVcmds", 740, 2040, 735, 255},
      {"cmdVlpatten_0", "picVcmds", 0, 2310, 615, 255},
      {"picVlwidth", "picVcmds", 600, 2310, 875, 255},
      {"cmdVlpatten_1", "picVcmds", 0, 2565, 615, 255},
      {"picVlstyle_3", "picVcmds", 600, 2565, 875, 255},
      {"cmdVedit_8", "picVcmds", 0, 3140, 735, 255},
      {"cmdVgrid", "picVcmds", 735, 3140, 735, 255},
      {"cmdVkill_0", "picVcmds", 0, 3475, 735, 255},
      {"cmdVkill_1", "picVcmds", 735, 3475, 735, 255},
      {"cmdVhelp_2", "picVcmds", 0, 3830, 735, 255},
      {"cmdVpre", "picVcmds", 735, 3830, 735, 255},
      {"cmdVhelp_0", "picVcmds", 0, 4085, 735, 255},
      {"cmdVhelp_1", "picVcmds", 735, 4085, 735, 255},
      {"cmdVfileload", "picVcmds", 0, 4430, 735, 255},
      {"cmdVfilesave", "picVcmds", 735, 4430, 735, 255},
      {"cmdVexoend", "picVcmds", 0, 4685, 1475, 255},
      {"imgVjunk_1", "picVcmds", 0, 5040, 1500, 1200},
      {"imgVjunk_0", "picVcmds", 0, 6240, 1500, 1200},
      {"imgVjunk_2", "picVcmds", 0, 7440, 1500, 1200},
      {"picVhlpquit", "picVscreen", 0, 600, 495, 270},
      {"picVangle", "picVscreen", 3150, 1470, 1340, 280},
      {"lblVexo", "picVscreen", 960, 1500, 1335, 200},
      {"lblVobj_0", "picVscreen", 0, 2545, 420, 200},
      {"lblVobj_1", "picVscreen", 0, 2945, 420, 200},
      // The decks end with the area where it ends above their design place.
      {"lblVdeck_0", "picVscreen", 0, 5955, 420, 150},
      {"lblVdeck_3", "picVscreen", 0, 6405, 420, 150},
  };
  for (const Row& r : rows) {
    QWidget* w = Find<QWidget>(r.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget()->objectName(), r.parent) << r.name;
    EXPECT_EQ(w->geometry(), TwipsRect(r.l, r.t, r.w, r.h)) << r.name;
  }
  // A window tall enough shows them at their design place.
  W().resize(W().width(), Px(7000));
  QCoreApplication::processEvents();
  EXPECT_EQ(Find<QWidget>("lblVdeck_0")->geometry(), TwipsRect(0, 6600, 420, 150));
  EXPECT_EQ(Find<QWidget>("lblVdeck_3")->geometry(), TwipsRect(0, 7050, 420, 150));
  W().resize(W().width(), Px(5600) - (W().frameGeometry().height() - W().height()));
  QCoreApplication::processEvents();
  // Positions only, where the size is the look's.
  const Row tops[] = {
      {"lblVexoloc_0", "", 0, 2860, 0, 0},    {"lblVexoloc_3", "", 120, 2860, 0, 0},
      {"lblVexoloc_1", "", 670, 2860, 0, 0},  {"lblVexoloc_4", "", 790, 2860, 0, 0},
      {"lblVexoloc_2", "", 1340, 2860, 0, 0}, {"lblVside_0", "", 5420, 1605, 0, 0},
      {"lblVside_1", "", 5780, 1605, 0, 0},
  };
  for (const Row& r : tops)
    EXPECT_EQ(Find<QWidget>(r.name)->pos(), QPoint(Px(r.l), Px(r.t))) << r.name;

  const char* captions[][2] = {
      {"cmdVdraw_0", "&Zigzag"},   {"cmdVdraw_1", "&Polygon"},  {"cmdVdraw_2", "cur&Ve"},
      {"cmdVdraw_3", "cls c&Urv"}, {"cmdVdraw_4", "&Circle"},   {"cmdVdraw_5", "&Arc"},
      {"cmdVdraw_6", "&Ellipse"},  {"cmdVdraw_7", "bo&X"},      {"cmdVdraw_8", "&String"},
      {"cmdVdraw_9", "a&Rrow"},    {"cmdVedit_0", "c&Opy"},     {"cmdVedit_1", "&Move"},
      {"cmdVedit_2", "ro&Tate"},   {"cmdVedit_3", "s&Ym cp"},   {"cmdVedit_4", "e&Dit"},
      {"cmdVedit_5", "&Node"},     {"cmdVedit_6", "num&Ber"},   {"cmdVedit_7", "&Group"},
      {"cmdVedit_8", "&Flush!"},   {"cmdVlpatten_0", "&Width"}, {"cmdVlpatten_1", "sty&Le"},
      {"cmdVkill_0", "&Kill"},     {"cmdVkill_1", "[Z]ap!"},    {"cmdVhelp_0", "w&Ho"},
      {"cmdVhelp_1", "opt&Ion"},   {"cmdVhelp_2", "&Query"},    {"cmdVfileload", "[L]oad"},
      {"cmdVfilesave", "[S]ave"},  {"cmdVpre", "[V]iew"},       {"cmdVgrid", "[G]rid"},
      {"cmdVexoend", "e[X]it"},
  };
  for (const auto& c : captions) EXPECT_EQ(Find<QPushButton>(c[0])->text(), c[1]) << c[0];

  const char* names[] = {
      "picVexoScale_0",  "picVexoScale_1",   "picVexoScale_2", "picVexoScale_3",  "shpVscale_0",
      "shpVscale_1",     "txtVangle",        "lblVangle",      "txtVexo",         "shpVhlp_0",
      "shpVhlp_2",       "shpVexo_0",        "shpVexo_9",      "shpVindicator_0", "shpVindicator_2",
      "linVindicator_0", "linVindicator_12", "linVjunk_0",     "linVjunk_1",      "linVlwidth",
      "linVlstyle_0",    "linVlstyle_3"};
  for (const char* n : names) EXPECT_NE(Find<QWidget>(n), nullptr) << n;
}

TEST_F(MainWindowTest, LayoutFollowsTheOuterSize) {
  Start();
  QWidget* screen = Find<QWidget>("picVscreen");
  QWidget* area = Find<QWidget>("picVexo");
  QWidget* cmds = Find<QWidget>("picVcmds");
  // Default 8000 x 5600 twips, usage area closed.
  EXPECT_EQ(screen->geometry(), QRect(Px(1560), Px(-1480), Px(8000 - 1680), Px(5600 - 405 + 1480)));
  EXPECT_EQ(cmds->height(), screen->height());
  EXPECT_EQ(area->geometry(), QRect(Px(600), Px(1920), Px(5600), Px(5600 - 2445 + 1480)));
  EXPECT_EQ(Find<QWidget>("picVexoScale_0")->width(), area->width());
  EXPECT_EQ(Find<QWidget>("picVexoScale_3")->height(), area->height());
  EXPECT_EQ(Find<QWidget>("shpVexo_2")->width(), screen->width());
  EXPECT_EQ(Find<QWidget>("shpVexo_8")->height(), screen->height());
  EXPECT_EQ(W().AreaView()->Surface().Width(), area->width());

  W().resize(700, 500);
  QCoreApplication::processEvents();
  // The formulas take the outer size, frame included.
  const int outerW = W().frameGeometry().width() * 15;
  const int outerH = W().frameGeometry().height() * 15;
  EXPECT_EQ(screen->width(), Px(outerW - 1680));
  EXPECT_EQ(area->size(), QSize(Px(outerW - 2400), Px(outerH - 2445 + 1480)));
  EXPECT_EQ(W().AreaView()->Surface().Height(), area->height());

  // Too small for the width formulas: those sizes stay.
  const int before = area->width();
  W().resize(100, 500);
  QCoreApplication::processEvents();
  EXPECT_EQ(area->width(), before);
}

TEST(MainLayout, TinyWindowKeepsPreviousSizes) {
  LayoutSizes s;
  LayoutWindowSizes(s, 8000, 5600, false);
  const LayoutSizes before = s;
  LayoutWindowSizes(s, 1600, 1000, false);
  EXPECT_EQ(s.screenWidth, before.screenWidth);
  EXPECT_EQ(s.areaWidth, before.areaWidth);
  EXPECT_EQ(s.areaHeight, before.areaHeight);
  EXPECT_EQ(s.screenHeight, 1000 - 405 + 1480);  // unconditional while closed
  LayoutWindowSizes(s, 8000, 2500, true);
  EXPECT_EQ(s.screenHeight, 2500 - 405);
  EXPECT_EQ(s.areaHeight, before.areaHeight);  // H <= 2510 with the area open
  EXPECT_EQ(s.screenTop, 0);
  // The slide ends where the open layout puts things.
  EXPECT_EQ(OpeningSlideFrame(5600, kSlideSteps).screenTop, 0);
  EXPECT_EQ(OpeningSlideFrame(5600, kSlideSteps).areaHeight, 5600 - 2445);
  EXPECT_EQ(ClosingSlideFrame(5600, kSlideSteps).screenTop, -1480);
  EXPECT_EQ(ClosingSlideFrame(5600, kSlideSteps).areaHeight, 5600 - 2445 + 1480);
}

// What exit writes for the window: a side not changed since placing keeps its
// twips. A window manager that frames the window only after it was placed
// grows the frame, not the window, and must not make the file drift.
TEST(MainLayout, OuterTwipsOfAnUntouchedWindowAreThePlacedOnes) {
  const WindowTwips placed{1000, 1000, 5600, 8000};
  // Frame left, top, width, height and the client size; placed before the
  // window manager added its frame.
  const WindowPixels atPlacing{67, 67, 533, 373, 533, 373};
  struct Case {
    const char* what;
    WindowPixels now;
    WindowTwips written;
  };
  const Case cases[] = {
      {"untouched", {67, 67, 533, 373, 533, 373}, {1000, 1000, 5600, 8000}},
      {"framed later", {67, 67, 537, 404, 533, 373}, {1000, 1000, 5600, 8000}},
      {"moved", {77, 87, 537, 404, 533, 373}, {87 * 15, 77 * 15, 5600, 8000}},
      {"resized", {67, 67, 544, 404, 540, 373}, {1000, 1000, 5600, 544 * 15}},
      {"taller", {67, 67, 537, 424, 533, 393}, {1000, 1000, 424 * 15, 8000}},
  };
  for (const Case& c : cases) {
    const WindowTwips t = OuterTwips(placed, atPlacing, c.now);
    EXPECT_EQ(t.top, c.written.top) << c.what;
    EXPECT_EQ(t.left, c.written.left) << c.what;
    EXPECT_EQ(t.height, c.written.height) << c.what;
    EXPECT_EQ(t.width, c.written.width) << c.what;
  }
}

}  // namespace
}  // namespace vexo::test

namespace vexo::test {
namespace {

TEST_F(MainWindowTest, DrawingAreaHasTheCrossHair) {
  Start();
  const QCursor cursor = Find<QWidget>("picVexo")->cursor();
  EXPECT_EQ(cursor.hotSpot(), QPoint(15, 15));
  const QImage shape = cursor.bitmap().toImage();
  ASSERT_EQ(shape.size(), QSize(32, 32));
  const auto on = [&](int x, int y) { return shape.pixelIndex(x, y) == 1; };
  // Lines across the whole cell through the hot spot...
  EXPECT_TRUE(on(0, 15));
  EXPECT_TRUE(on(31, 15));
  EXPECT_TRUE(on(15, 0));
  EXPECT_TRUE(on(15, 31));
  // ...broken by an open circle of radius 2.
  EXPECT_FALSE(on(15, 15));
  EXPECT_FALSE(on(14, 15));
  EXPECT_TRUE(on(13, 15));
  EXPECT_TRUE(on(15, 17));
  EXPECT_FALSE(on(3, 3));
}

}  // namespace
}  // namespace vexo::test
