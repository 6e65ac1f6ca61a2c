// SPDX-License-Identifier: MIT
// The input and output panel opened from the main window's Load and Save.
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <sstream>

#include "files/native_file.h"
#include "render/render.h"
#include "ui/panels/io_panel.h"
#include "ui_main/io_panel_fixture.h"

namespace vexo::test {
namespace {

class IoPanelWindowTest : public IoPanelFixture {
 protected:
  void TypeName(const char* name) {
    auto* box = Panel()->findChild<QLineEdit*>("txtViosave");
    box->clear();
    QTest::keyClicks(box, name);
  }
  QWidget* Area() { return Find<QWidget>("picVexo"); }
  void Press(Qt::MouseButton b, int x, int y) {
    MoveOnArea(x, y);
    QTest::mousePress(Area(), b, Qt::NoModifier, QPoint(x, y));
    QTest::mouseRelease(Area(), b, Qt::NoModifier, QPoint(x, y));
    QCoreApplication::processEvents();
  }
  // The area as a fresh redraw of the store paints it.
  bool Clean() {
    ViewSurface& shown = W().AreaView()->Surface();
    ImageSurface clean(shown.Width(), shown.Height());
    clean.SetBackColor(shown.BackColor());
    clean.SetForeColor(shown.ForeColor());
    RedrawAll(S(), program_.settings, clean, W().State().grid);
    return clean.Image() == AreaImage();
  }
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(IoPanelWindowTest, SaveThenLoadThroughThePanel) {
  AddZigzags(3);
  cues_.clear();
  Click("cmdVfilesave");
  // Opening for Save measured the drawing anew: the extents are the drawn ones.
  const std::string expected = NativeFileText(S(), 100);
  EXPECT_EQ(expected.substr(0, expected.find('\n', 20)), "% Output of vexo\r\n 20  100  20  60 \r");
  frmVio* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->height(), TwipsToPixels(50 + (frmVio::kSaveHeightTwips - 50) / 30 * 30));
  for (const char* off : {"picVcmds", "cmdVfileload", "cmdVfilesave"})
    EXPECT_FALSE(Find(off)->isEnabled()) << off;
  EXPECT_EQ(panel->focusWidget(), panel->findChild<QWidget*>("txtViosave"));
  EXPECT_EQ(Count(Cue::Open), 1);
  TypeName("fig");
  AltKey(Qt::Key_S);
  EXPECT_EQ(Read(AppDir() + "fig.vxg"), expected);
  EXPECT_FALSE(S().Dirty);
  AltKey(Qt::Key_D);
  EXPECT_EQ(Panel(), nullptr);
  for (const char* on : {"picVcmds", "cmdVfileload", "cmdVfilesave"})
    EXPECT_TRUE(Find(on)->isEnabled()) << on;
  EXPECT_EQ(Count(Cue::Close), 1);

  // Load over the three zigzags and one more: asked, then replaced.
  AddZigzags(1);
  Click("cmdVfileload");
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->findChild<QLineEdit*>("txtViosave")->text(), "fig.vxg");
  AltKey(Qt::Key_L);
  EXPECT_EQ(Panel()->Logic().Question(), IoQuestion::Load);
  AltKey(Qt::Key_O);
  EXPECT_EQ(S().ObjCount, 3);
  EXPECT_FALSE(S().Dirty);
  EXPECT_EQ(Panel()->Logic().Message(), " `fig.vxg' is successfully input into memory.");
}

TEST_F(IoPanelWindowTest, ColumnKeysStayOutWhileThePanelIsOpen) {
  AddZigzags(2);
  Click("cmdVfilesave");
  ASSERT_NE(Panel(), nullptr);
  cues_.clear();
  const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
  for (Qt::Key key : {Qt::Key_L, Qt::Key_S, Qt::Key_Z, Qt::Key_G, Qt::Key_V, Qt::Key_X})
    Key(key, all);
  int panels = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    panels += w->objectName() == "frmVio" && w->isVisible() ? 1 : 0;
  EXPECT_EQ(panels, 1);
  EXPECT_EQ(TopLevel("frmVok"), nullptr);
  EXPECT_EQ(TopLevel("frmVpreview"), nullptr);
  EXPECT_FALSE(ended_);
  EXPECT_EQ(S().ObjCount, 2);
  EXPECT_EQ(Count(Cue::Warning), 6);

  // With the panel closed the same keys work again.
  AltKey(Qt::Key_C);
  ASSERT_EQ(Panel(), nullptr);
  Key(Qt::Key_L, all);
  EXPECT_NE(Panel(), nullptr);
}

// A figure half entered when a drawing comes in stays whole: it moves with
// its slot and the user finishes it as drawn.
TEST_F(IoPanelWindowTest, AFigureBeingEnteredSurvivesLoadAndAppend) {
  {
    Store one(255, 31);
    vexo::testing::AddObject(one, {kCircle, 2, 1, -1, 0, 0, 0}, {{300, 300}, {320, 300}, {20, 0}});
    std::ofstream(AppDir() + "one.vxg", std::ios::binary) << NativeFileText(one, 100);
  }
  struct Row {
    const char* what;
    const char* command;
    int before;  // objects in memory before the Load
    Qt::Key button;
    int objects;  // after the figure is finished
  };
  for (const Row& row : {Row{"zigzag, load", "cmdVdraw_0", 0, Qt::Key_L, 2},
                         Row{"zigzag, load over", "cmdVdraw_0", 2, Qt::Key_L, 2},
                         Row{"polygon, append", "cmdVdraw_1", 2, Qt::Key_A, 4},
                         Row{"curve, append", "cmdVdraw_2", 0, Qt::Key_A, 2}}) {
    SCOPED_TRACE(row.what);
    S().Clear();
    AddZigzags(row.before);
    Click(row.command);
    Press(Qt::LeftButton, 100, 100);
    Press(Qt::LeftButton, 150, 100);
    MoveOnArea(170, 120);
    Click("cmdVfileload");
    ASSERT_NE(Panel(), nullptr);
    TypeName("one");
    AltKey(row.button);
    if (Panel()->Logic().Question() == IoQuestion::Load) AltKey(Qt::Key_O);
    AltKey(Qt::Key_D);
    ASSERT_EQ(Panel(), nullptr);
    Press(Qt::RightButton, 200, 150);
    ASSERT_EQ(S().ObjCount, row.objects);
    const int f = row.objects - 1;
    const bool closed = std::string(row.command) == "cmdVdraw_1";
    ASSERT_EQ(S().Head(f, LastNode), closed ? 3 : 2);
    const float want[][2] = {{100, 100}, {150, 100}, {200, 150}, {100, 100}};
    for (int i = 0; i <= S().Head(f, LastNode); ++i) {
      EXPECT_FLOAT_EQ(S().NodeX(f, i), want[i][0]) << i;
      EXPECT_FLOAT_EQ(S().NodeY(f, i), want[i][1]) << i;
    }
    EXPECT_EQ(S().KindOf(f - 1), kCircle);  // the file's object, whole before it
    EXPECT_FLOAT_EQ(S().NodeX(f - 1, 0), 300);
    EXPECT_TRUE(Clean()) << "a trace was left on the area";
  }
}

// A figure being entered that finds no slot left after the file came in is
// dropped with its trace; the command stays for the next one.
TEST_F(IoPanelWindowTest, AFigureWithNoSlotLeftEndsCleanly) {
  {
    Store one(255, 31);
    vexo::testing::AddObject(one, {kZigzag, 1, 1, 1, 0, 0, 0}, {{300, 300}, {320, 340}});
    std::ofstream(AppDir() + "one.vxg", std::ios::binary) << NativeFileText(one, 100);
  }
  {
    // Filled quietly: the nearly-full alert is not what is tested here.
    StoreObserver* observer = S().observer;
    S().observer = nullptr;
    AddZigzags(S().MaxObject);
    S().observer = observer;
    S().MemoryFull = false;
  }
  Click("cmdVdraw_0");
  Press(Qt::LeftButton, 100, 100);
  Press(Qt::LeftButton, 150, 100);
  MoveOnArea(170, 120);
  Click("cmdVfileload");
  ASSERT_NE(Panel(), nullptr);
  TypeName("one");
  AltKey(Qt::Key_A);
  AltKey(Qt::Key_D);
  EXPECT_EQ(S().ObjCount, S().MaxObject + 1);
  EXPECT_FALSE(W().Gesture().Tracking);
  EXPECT_EQ(W().State().CurCommand, Command::Zigzag);
  EXPECT_TRUE(Clean());
}

}  // namespace
}  // namespace vexo::test
