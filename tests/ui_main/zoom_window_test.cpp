// SPDX-License-Identifier: MIT
// The zoomed drawing area and its scrolling, driven with real Qt events: the
// same clicks, scaled, store the same drawing at every zoom, and the picture
// is a fresh redraw's after every gesture.
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include "main_fixture.h"
#include "render/render.h"
#include "settings/settings.h"
#include "ui/panels/string_panel.h"

namespace vexo::test {
namespace {

enum class Act { Click, Move, Press, Release };

struct AreaEvent {
  Act act;
  Qt::MouseButton button;
  float x, y;  // page units on the view
  Qt::KeyboardModifiers mods = Qt::NoModifier;
};

struct Gesture {
  const char* name;
  const char* button;  // the command
  std::vector<AreaEvent> events;
  // Objects to start from, so that edit commands have something to pick.
  bool withZigzags = false;
};

constexpr auto C = Act::Click;
constexpr auto M = Act::Move;
const auto L = Qt::LeftButton;
const auto R = Qt::RightButton;
const auto N = Qt::NoButton;

const std::vector<Gesture>& Gestures() {
  static const std::vector<Gesture> g = {
      {"zigzag with Shift and Ctrl rules",
       "cmdVdraw_0",
       {{C, L, 10, 12},
        {M, N, 50, 15, Qt::ShiftModifier},
        {C, L, 50, 15, Qt::ShiftModifier},
        {M, N, 63, 47, Qt::ControlModifier},
        {C, R, 63, 47, Qt::ControlModifier}}},
      {"curve", "cmdVdraw_2", {{C, L, 12, 40}, {C, L, 30, 10}, {C, L, 55, 45}, {C, R, 70, 20}}},
      {"circle", "cmdVdraw_4", {{C, L, 40, 35}, {M, N, 52, 30}, {C, R, 55, 30}}},
      {"arc", "cmdVdraw_5", {{C, L, 20, 40}, {C, L, 60, 40}, {M, N, 40, 25}, {C, R, 40, 20}}},
      {"ellipse", "cmdVdraw_6", {{C, L, 15, 15}, {M, N, 60, 30}, {C, R, 70, 45}}},
      {"box with fill",
       "cmdVdraw_7",
       {{C, L, 10, 10}, {C, L, 12, 12}, {M, N, 55, 40}, {C, R, 60, 45}}},
      {"move a picked object",
       "cmdVedit_1",
       {{C, L, 20, 20}, {M, N, 40, 30}, {C, R, 44, 33}},
       true},
      {"copy by a selection rectangle",
       "cmdVedit_0",
       {{Act::Press, L, 5, 5},
        {M, L, 25, 40},
        {M, L, 45, 70},
        {Act::Release, L, 45, 70},
        {M, N, 60, 50},
        {C, R, 61, 52}},
       true},
  };
  return g;
}

class ZoomWindowTest : public MainWindowTest {
 protected:
  QWidget* Area() { return Find<QWidget>("picVexo"); }
  double Zoom() { return W().AreaView()->Zoom(); }

  // The widget pixel of a unit: the last pixel of its block, so that a
  // rounding towards the pointer's neighbour would show.
  QPoint At(float x, float y) {
    const double z = Zoom();
    const double off = z > 1 ? z - 1 : 0;
    return QPoint(static_cast<int>(x * z + off), static_cast<int>(y * z + off));
  }

  void Do(const AreaEvent& e) {
    const QPoint p = At(e.x, e.y);
    if (e.act == Act::Move) {
      if (e.button == Qt::NoButton) {
        MoveOnArea(p.x(), p.y(), e.mods);
      } else {
        QMouseEvent ev(QEvent::MouseMove, QPointF(p), Area()->mapToGlobal(QPointF(p)), Qt::NoButton,
                       e.button, e.mods);
        QApplication::sendEvent(Area(), &ev);
      }
    } else {
      MoveOnArea(p.x(), p.y(), e.mods);
      if (e.act != Act::Release) QTest::mousePress(Area(), e.button, e.mods, p);
      if (e.act != Act::Press) QTest::mouseRelease(Area(), e.button, e.mods, p);
    }
    QCoreApplication::processEvents();
  }

  void Wheel(QPointF at, int down, Qt::KeyboardModifiers mods = Qt::NoModifier, int across = 0) {
    QWheelEvent ev(at, Area()->mapToGlobal(at), QPoint(), QPoint(across, down), Qt::NoButton, mods,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(Area(), &ev);
    QCoreApplication::processEvents();
  }

  void ZoomWithKeys(int percent) {
    Key(Qt::Key_0, Qt::ControlModifier);
    while (W().ZoomPercent() < percent) Key(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(W().ZoomPercent(), percent);
  }

  // The area as a fresh redraw of the store paints it at the same zoom.
  QImage FreshRedraw() {
    const ViewSurface& shown = W().AreaView()->Surface();
    ViewSurface clean(shown.Image().width(), shown.Image().height());
    clean.SetPixelsPerUnit(shown.PixelsPerUnit());
    clean.SetBackColor(shown.BackColor());
    clean.SetForeColor(shown.ForeColor());
    RedrawAll(S(), program_.settings, clean, W().State().grid);
    return clean.Image().copy();
  }

  std::vector<float> Nodes() {
    std::vector<float> out;
    for (int o = 0; o < S().ObjCount; ++o) {
      out.push_back(static_cast<float>(S().Head(o, KindCode)));
      for (int i = 0; i <= S().Head(o, LastNode); ++i) {
        out.push_back(S().NodeX(o, i));
        out.push_back(S().NodeY(o, i));
      }
    }
    return out;
  }

  void FromTheCorner() {
    S().ScrollX = S().ScrollY = 0;
    W().RedrawNeeded();
  }

  std::vector<float> Run(const Gesture& g, int percent) {
    ZoomWithKeys(percent);
    // The keys zoomed about the centre; the clicks are meant from the page's corner.
    S().ScrollX = S().ScrollY = 0;
    if (g.withZigzags) AddZigzags(2);
    W().RedrawNeeded();
    Click(g.button);
    for (const AreaEvent& e : g.events) Do(e);
    // An edit command's node marks go with the command.
    if (g.withZigzags) Do({Act::Move, N, 90, 70});
    if (g.withZigzags) QTest::mouseDClick(Area(), L, Qt::NoModifier, At(90, 70));
    EXPECT_EQ(AreaImage(), FreshRedraw()) << g.name << " at " << percent << " %";
    return Nodes();
  }
};

TEST_F(ZoomWindowTest, TheSameClicksScaledStoreTheSameDrawingAtEveryZoom) {
  for (const Gesture& g : Gestures()) {
    Restart();
    const std::vector<float> plain = Run(g, 100);
    ASSERT_GT(plain.size(), 4u) << g.name;
    for (int percent : {200, 400}) {
      Restart();
      EXPECT_EQ(Run(g, percent), plain) << g.name << " at " << percent << " %";
    }
  }
}

TEST_F(ZoomWindowTest, PointCursorTracesAndFlushLeaveNoInvertedPixel) {
  Start();
  AddZigzags(2);
  for (int percent : {200, 400}) {
    ZoomWithKeys(percent);
    W().Gesture().CursorX = 30;
    W().Gesture().CursorY = 30;
    const QImage clean = AreaImage();
    EXPECT_EQ(clean, FreshRedraw());
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) Key(k);
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_NE(AreaImage(), clean) << "the point cursor shows";
    Click("cmdVedit_8");
    EXPECT_EQ(AreaImage(), clean) << percent;
  }
}

TEST_F(ZoomWindowTest, KeysStepTheZoomAndTheLabelShowsIt) {
  Start();
  EXPECT_FALSE(Find<QLabel>("lblVzoom")->isVisible());
  const std::vector<std::pair<std::pair<Qt::Key, Qt::KeyboardModifiers>, int>> steps = {
      {{Qt::Key_Plus, Qt::ControlModifier}, 200},
      {{Qt::Key_Equal, Qt::ControlModifier}, 300},
      {{Qt::Key_Plus, Qt::ControlModifier}, 400},
      {{Qt::Key_Plus, Qt::ControlModifier}, 600},
      {{Qt::Key_Plus, Qt::ControlModifier}, 800},
      {{Qt::Key_Plus, Qt::ControlModifier}, 800},  // the last step stays
      {{Qt::Key_Minus, Qt::ControlModifier}, 600},
      {{Qt::Key_0, Qt::ControlModifier}, 100},
      {{Qt::Key_Minus, Qt::ControlModifier}, 50},
      {{Qt::Key_Minus, Qt::ControlModifier}, 50},
  };
  for (const auto& [key, percent] : steps) {
    Key(key.first, key.second);
    EXPECT_EQ(W().ZoomPercent(), percent);
    EXPECT_EQ(W().AreaView()->Zoom(), percent / 100.0);
  }
  EXPECT_TRUE(Find<QLabel>("lblVzoom")->isVisible());
  EXPECT_EQ(Text("lblVzoom"), QString::fromUtf8("\u00d7\u00bd"));
  Key(Qt::Key_Plus, Qt::ControlModifier);
  Key(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(Text("lblVzoom"), QString::fromUtf8("\u00d72"));
}

TEST_F(ZoomWindowTest, CtrlWheelZoomsAboutThePointer) {
  Start();
  S().ScrollY = 200;
  W().RedrawNeeded();
  const QPointF at(150, 100);
  for (int down : {120, 120, 120, -120}) {
    const double before = Zoom();
    const double pageX = S().ScrollX + std::floor(at.x() / before);
    const double pageY = S().ScrollY + std::floor(at.y() / before);
    Wheel(at, down, Qt::ControlModifier);
    const double after = Zoom();
    EXPECT_NE(after, before);
    // The page point under the pointer stays under it, to a unit.
    EXPECT_NEAR(S().ScrollX + std::floor(at.x() / after), pageX, 1.0) << after;
    EXPECT_NEAR(S().ScrollY + std::floor(at.y() / after), pageY, 1.0) << after;
    EXPECT_EQ(AreaImage(), FreshRedraw());
  }
}

// At the default size the wheel reaches every part of the page, at any zoom,
// and never runs past it.
TEST_F(ZoomWindowTest, TheWheelScrollsToEveryEdgeOfThePageInWholeUnits) {
  Start();
  AddZigzags(3);
  for (int percent : {100, 400}) {
    ZoomWithKeys(percent);
    const QPointF at(100, 100);
    const float maxX = 840.0f - static_cast<float>(W().AreaWidthUnits());
    const float maxY = 1188.0f - static_cast<float>(W().AreaHeightUnits());
    for (int i = 0; i < 200 && S().ScrollY < maxY; ++i) Wheel(at, -120);
    EXPECT_EQ(S().ScrollY, maxY) << percent;
    for (int i = 0; i < 200 && S().ScrollX < maxX; ++i) Wheel(at, -120, Qt::ShiftModifier);
    EXPECT_EQ(S().ScrollX, maxX) << percent;
    EXPECT_EQ(std::floor(S().ScrollX), S().ScrollX);
    Wheel(at, -120);
    EXPECT_EQ(S().ScrollY, maxY);
    EXPECT_EQ(AreaImage(), FreshRedraw());
    for (int i = 0; i < 200 && S().ScrollY > 0; ++i) Wheel(at, 120);
    for (int i = 0; i < 200 && S().ScrollX > 0; ++i) Wheel(at, 0, Qt::NoModifier, 120);
    EXPECT_EQ(S().ScrollX, 0);
    EXPECT_EQ(S().ScrollY, 0);
  }
}

// A scroll in the middle of a figure keeps the point already entered.
TEST_F(ZoomWindowTest, WheelScrollingInTheMiddleOfAZigzagKeepsItsNodes) {
  Start();
  ZoomWithKeys(200);
  FromTheCorner();
  Click("cmdVdraw_0");
  Do({C, L, 20, 20});
  Wheel(QPointF(100, 100), -120);
  const float dy = S().ScrollY;
  ASSERT_GT(dy, 0);
  Do({C, R, 30, 30});
  ASSERT_EQ(S().ObjCount, 1);
  EXPECT_EQ(S().NodeY(0, 0), 20);
  EXPECT_EQ(S().NodeY(0, 1), 30 + dy);
  EXPECT_EQ(AreaImage(), FreshRedraw());
}

TEST_F(ZoomWindowTest, TheZoomIsKeptInTheSettingsOnlyWhenNotAtOneHundred) {
  Start();
  Key(Qt::Key_Plus, Qt::ControlModifier);
  W().Unload();
  const std::vector<std::string> lines = IniLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], "Zoom=200");
  Restart();
  EXPECT_EQ(W().ZoomPercent(), 200);
  EXPECT_TRUE(Find<QLabel>("lblVzoom")->isVisible());
  Key(Qt::Key_0, Qt::ControlModifier);
  W().Unload();
  for (const std::string& l : IniLines()) EXPECT_EQ(l.find("Zoom"), std::string::npos) << l;
}

}  // namespace
}  // namespace vexo::test

namespace vexo::test {
namespace {

// Whether the control lies wholly inside the window's client area.
bool InView(QWidget* w) {
  QWidget* top = w->window();
  const QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
  return w->isVisible() && top->rect().contains(r);
}

TEST_F(ZoomWindowTest, AtTheDefaultSizeTheDecksAndTheScrollBarsAreInViewAndReachTheWholePage) {
  Start();
  ASSERT_EQ(W().GeometryTwips().height, 5600);
  for (const char* name : {"lblVdeck_0", "lblVdeck_1", "lblVdeck_2", "lblVdeck_3", "lblVside_0",
                           "lblVside_1", "scrVexo_0", "scrVexo_1"}) {
    EXPECT_TRUE(InView(Find<QWidget>(name))) << name;
  }
  // The decks keep their jumps.
  ClickLabel("lblVdeck_3");
  EXPECT_EQ(S().ScrollY, 600);
  for (int percent : {100, 400}) {
    ZoomWithKeys(percent);
    auto* across = Find<QScrollBar>("scrVexo_0");
    auto* down = Find<QScrollBar>("scrVexo_1");
    down->setValue(down->maximum());
    across->setValue(across->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(S().ScrollY + static_cast<float>(W().AreaHeightUnits()), 1188.0f) << percent;
    EXPECT_EQ(S().ScrollX + static_cast<float>(W().AreaWidthUnits()), 840.0f) << percent;
    EXPECT_EQ(AreaImage(), FreshRedraw());
    down->setValue(0);
    across->setValue(0);
    EXPECT_EQ(S().ScrollX, 0);
    EXPECT_EQ(S().ScrollY, 0);
    // The bars follow a scroll by the wheel.
    Wheel(QPointF(50, 50), -120);
    EXPECT_EQ(down->value(), static_cast<int>(S().ScrollY));
    EXPECT_GT(down->value(), 0);
  }
}

}  // namespace
}  // namespace vexo::test

namespace vexo::test {
namespace {

// The string's outline follows the mouse at the zoom and leaves nothing
// behind; the text lands on the unit clicked.
TEST_F(ZoomWindowTest, AStringIsPlacedOnTheClickedUnitAtEveryZoom) {
  for (int percent : {100, 200, 400}) {
    Restart();
    ZoomWithKeys(percent);
    FromTheCorner();
    Click("cmdVdraw_8");
    ASSERT_NE(W().StringPanel(), nullptr);
    auto* text = W().StringPanel()->findChild<QLineEdit*>("txtVstring");
    ASSERT_NE(text, nullptr);
    QTest::keyClicks(text, "A_1@ b");
    QTest::keyClick(text, Qt::Key_Return);
    QCoreApplication::processEvents();
    Do({M, N, 20, 25});
    Do({M, N, 30, 40});
    Do({C, R, 30, 40});
    ASSERT_EQ(S().ObjCount, 1) << percent;
    EXPECT_EQ(S().NodeX(0, 0), 30) << percent;
    EXPECT_EQ(S().NodeY(0, 0), 40) << percent;
    EXPECT_EQ(AreaImage(), FreshRedraw()) << percent;
  }
}

}  // namespace
}  // namespace vexo::test
