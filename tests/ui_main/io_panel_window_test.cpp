// SPDX-License-Identifier: MIT
// The input and output panel opened from the main window's Load and Save.
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <sstream>

#include "files/native_file.h"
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

}  // namespace
}  // namespace vexo::test
