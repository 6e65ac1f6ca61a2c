// SPDX-License-Identifier: MIT
// The desktop habits in the started window, driven by real Qt events: the
// title with the current file, Ctrl+S, Ctrl+O's dialog, dropped files, the
// recent list across runs and the clipboard keys.
#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <filesystem>

#include "common/temp_dir.h"
#include "files/native_file.h"
#include "interaction/clipboard_text.h"
#include "app/start_file.h"
#include "ui_main/io_panel_fixture.h"

namespace vexo::test {
namespace {

using vexo::testing::TempDir;

const QString kBareTitle = "Vexo: Main Viewer";

class DesktopWindowTest : public IoPanelFixture {
 protected:
  // A drawing file of n zigzags in the scratch directory.
  std::string Drawing(const std::string& name, int n) {
    Store s(255, 31);
    for (int k = 0; k < n; ++k) {
      const float x = 40.0f + 40.0f * static_cast<float>(k);
      vexo::testing::AddObject(s, {kZigzag, 1, 1, 1, 0, 0, 0}, {{x, 40}, {x + 20, 80}});
    }
    const std::string path = AppDir() + name;
    TempDir::Write(path, NativeFileText(s, 100));
    return path;
  }

  void CtrlKey(Qt::Key key, Qt::KeyboardModifiers more = Qt::NoModifier) {
    Key(key, Qt::ControlModifier | more);
  }

  void AreaClick(Qt::MouseButton b, int x, int y) {
    QTest::mouseClick(Find<QWidget>("picVexo"), b, Qt::NoModifier, QPoint(x, y));
    QCoreApplication::processEvents();
  }

  // A zigzag drawn as the user draws it.
  void DrawZigzag() {
    Click("cmdVdraw_0");
    MoveOnArea(300, 300);
    AreaClick(Qt::LeftButton, 300, 300);
    MoveOnArea(340, 320);
    AreaClick(Qt::RightButton, 340, 320);
  }

  // The name typed into the dialog's name box, then Enter.
  void Choose(const std::string& file) {
    auto* dialog = qobject_cast<QFileDialog*>(W().OpenDialog());
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, QString::fromStdString(file));
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  void Drop(const std::vector<std::string>& files) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const std::string& f : files)
      urls.push_back(QUrl::fromLocalFile(QString::fromStdString(f)));
    data->setUrls(urls);
    const QPointF at(200, 200);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&W(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&W(), &drop);
    QCoreApplication::processEvents();
    delete data;
  }
};

TEST_F(DesktopWindowTest, CtrlSWritesTheFileOpenedAtStartAsThePanelWouldAndTheStarGoes) {
  EXPECT_EQ(W().windowTitle(), kBareTitle);
  const std::string file = Drawing("fig.vxg", 2);
  OpenDrawingAtStart(W(), file);
  EXPECT_EQ(W().windowTitle(), QString::fromUtf8("[*]Vexo: Main Viewer \u2014 fig.vxg"));
  EXPECT_FALSE(W().isWindowModified());

  DrawZigzag();
  ASSERT_EQ(S().ObjCount, 3);
  EXPECT_TRUE(W().isWindowModified());

  cues_.clear();
  CtrlKey(Qt::Key_S);
  EXPECT_EQ(Status(), " Data saved onto `fig.vxg' successfully.");
  EXPECT_EQ(cues_, std::vector<Cue>{Cue::Transfer});
  EXPECT_FALSE(W().isWindowModified());
  EXPECT_EQ(TopLevel("frmVio"), nullptr);

  // The same drawing saved through the panel under another name.
  CtrlKey(Qt::Key_S, Qt::ShiftModifier);
  ASSERT_NE(Panel(), nullptr);
  Panel()->findChild<QLineEdit*>("txtViosave")->setText("panel");
  AltKey(Qt::Key_S);
  EXPECT_EQ(Panel()->Logic().Message(), " Data saved onto `panel.vxg' successfully.");
  AltKey(Qt::Key_D);
  EXPECT_EQ(TempDir::Read(file), TempDir::Read(AppDir() + "panel.vxg"));
  // The panel's save is the drawing's file from now on.
  EXPECT_EQ(W().windowTitle(), QString::fromUtf8("[*]Vexo: Main Viewer \u2014 panel.vxg"));
}

TEST_F(DesktopWindowTest, CtrlOOpensThroughTheDialogAndAsksBeforeObjectsGo) {
  const std::string first = Drawing("first.vxg", 1);
  const std::string second = Drawing("second.vxg", 3);
  program_.settings.LoadingPath = AppDir();

  CtrlKey(Qt::Key_O);
  auto* dialog = qobject_cast<QFileDialog*>(W().OpenDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->directory().absolutePath().toStdString() + "/", AppDir());
  EXPECT_EQ(dialog->nameFilters().front(), "Vexo drawings (*.vxg)");
  Choose(first);
  EXPECT_EQ(Status(), " `first.vxg' is successfully input into memory.");
  EXPECT_EQ(S().ObjCount, 1);
  EXPECT_EQ(W().windowTitle(), QString::fromUtf8("[*]Vexo: Main Viewer \u2014 first.vxg"));

  // Objects in memory: the panel asks its own question.
  CtrlKey(Qt::Key_O);
  Choose(second);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->Logic().Message(), " May I discard objects in memory?");
  EXPECT_EQ(S().ObjCount, 1);
  AltKey(Qt::Key_O);
  EXPECT_EQ(Panel()->Logic().Message(), " `second.vxg' is successfully input into memory.");
  AltKey(Qt::Key_D);
  EXPECT_EQ(S().ObjCount, 3);
  EXPECT_EQ(W().windowTitle(), QString::fromUtf8("[*]Vexo: Main Viewer \u2014 second.vxg"));
}

TEST_F(DesktopWindowTest, ADroppedFileLoadsAndWhatIsNoDrawingIsTold) {
  const std::string notes = AppDir() + "notes.txt";
  TempDir::Write(notes, "shopping list\n");
  cues_.clear();
  Drop({notes});
  EXPECT_EQ(Status(), " `notes.txt' is not a Vexo drawing.");
  EXPECT_EQ(cues_, std::vector<Cue>{Cue::Unable});
  EXPECT_EQ(W().windowTitle(), kBareTitle);

  const std::string a = Drawing("a.vxg", 2);
  const std::string b = Drawing("b.vxg", 1);
  Drop({a, b});
  EXPECT_EQ(Status(), " `a.vxg' is successfully input into memory. (the first of 2 files dropped)");
  EXPECT_EQ(S().ObjCount, 2);
  EXPECT_EQ(program_.ioMemory.CurrentFile, a);
}

TEST_F(DesktopWindowTest, RecentFilesSurviveARestartAndCtrlROpensThem) {
  cues_.clear();
  CtrlKey(Qt::Key_R);
  EXPECT_EQ(Status(), "No Recent Files!");
  EXPECT_EQ(cues_, std::vector<Cue>{Cue::Warning});

  const std::string a = Drawing("a.vxg", 2);
  const std::string b = Drawing("b.vxg", 1);
  Drop({a});
  Drop({b});  // over objects: the panel asks first
  ASSERT_NE(Panel(), nullptr);
  AltKey(Qt::Key_O);
  AltKey(Qt::Key_D);
  ASSERT_EQ(program_.settings.RecentFiles, (std::vector<std::string>{b, a}));
  CtrlKey(Qt::Key_Q);
  if (TopLevel("frmVok") != nullptr) Answer(true);
  ASSERT_TRUE(ended_);

  Restart();
  root_->AddIoPanel();
  EXPECT_EQ(program_.settings.RecentFiles, (std::vector<std::string>{b, a}));
  CtrlKey(Qt::Key_R);
  auto* menu = qobject_cast<QMenu*>(W().RecentList());
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0]->data().toString().toStdString(), b);
  actions[1]->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(Status(), " `a.vxg' is successfully input into memory.");
  EXPECT_EQ(S().ObjCount, 2);
  menu->close();
}

TEST_F(DesktopWindowTest, CopyAndPasteGoThroughTheSystemClipboard) {
  const std::string file = Drawing("two.vxg", 2);
  OpenDrawingAtStart(W(), file);
  Click("cmdVedit_0");  // c&Opy, and the first zigzag picked at its node
  MoveOnArea(40, 40);
  AreaClick(Qt::LeftButton, 40, 40);
  ASSERT_GE(W().Gesture().SelLast, 0);
  CtrlKey(Qt::Key_C);
  EXPECT_EQ(Status(), "Copied!");
  EXPECT_EQ(W().Gesture().SelLast, -1);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  for (const char* type : {kDrawingMimeType, "image/svg+xml", "image/png", "text/plain"}) {
    EXPECT_TRUE(data->hasFormat(type)) << type;
  }
  const std::string text = data->data(kDrawingMimeType).toStdString();
  EXPECT_EQ(data->text().toStdString(), text);
  EXPECT_TRUE(data->data("image/svg+xml").startsWith("<?xml"));
  QImage png;
  ASSERT_TRUE(png.loadFromData(data->data("image/png"), "PNG"));
  EXPECT_GT(png.width(), 20);

  // Pasted back, moved by 100 units and set: one more zigzag there.
  CtrlKey(Qt::Key_V);
  EXPECT_EQ(Status(), "Pasting");
  MoveOnArea(40, 40);
  MoveOnArea(140, 40);
  AreaClick(Qt::RightButton, 140, 40);
  ASSERT_EQ(S().ObjCount, 3);
  EXPECT_EQ(S().NodeX(2, 0), 140.0f);
  EXPECT_EQ(S().NodeX(2, 1), 160.0f);
  EXPECT_EQ(S().NodeY(2, 1), 80.0f);

  // Words on the clipboard are no drawing.
  QGuiApplication::clipboard()->setText("see you at five");
  cues_.clear();
  CtrlKey(Qt::Key_V);
  EXPECT_EQ(Status(), "No Vexo Drawing to Paste!");
  EXPECT_EQ(cues_, std::vector<Cue>{Cue::Warning});
  EXPECT_EQ(S().ObjCount, 3);
}

}  // namespace
}  // namespace vexo::test
