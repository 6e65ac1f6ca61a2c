// SPDX-License-Identifier: MIT
// Undo in the real window, and the drawing of a killed run offered back at
// the next start.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCloseEvent>
#include <QLineEdit>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <string>

#include "files/native_file.h"
#include "interaction/recovery.h"
#include "main_fixture.h"
#include "ui/panels/io_panel.h"
#include "ui/panels/string_panel.h"

extern char** environ;

namespace vexo::test {
namespace {

namespace fs = std::filesystem;

class UndoWindowTest : public MainWindowTest {
 protected:
  QWidget* Area() { return Find<QWidget>("picVexo"); }

  void Press(Qt::MouseButton b, int x, int y) {
    MoveOnArea(x, y);
    QTest::mousePress(Area(), b, Qt::NoModifier, QPoint(x, y));
    QTest::mouseRelease(Area(), b, Qt::NoModifier, QPoint(x, y));
    QCoreApplication::processEvents();
  }

  void DrawBox(int x, int y) {
    Press(Qt::LeftButton, x, y);
    Press(Qt::RightButton, x + 50, y + 40);
  }

  // The area as a fresh redraw of the store paints it, with the marks of the
  // active command: nothing of the figure before the change is left.
  bool AreaIsFresh() {
    const QImage shown = AreaImage();
    W().RedrawNeeded();
    W().Commands().Gestures().RestoreMarks();
    return shown == AreaImage();
  }

  std::string RecoveryFile() const { return AppDir() + kRecoveryName; }
  QString Question() {
    QWidget* panel = TopLevel("frmVok");
    if (panel == nullptr) return {};
    auto* label = panel->findChild<QLabel*>("lblVok_0");
    return label != nullptr ? label->text() : QString();
  }
};

TEST_F(UndoWindowTest, KeysUndoAndRedoFiguresDrawnWithTheMouse) {
  Start();
  Click("cmdVdraw_7");
  DrawBox(40, 60);
  DrawBox(120, 60);
  DrawBox(200, 60);
  ASSERT_EQ(S().ObjCount, 3);
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(S().ObjCount, 1);
  EXPECT_EQ(Status(), "Undone!");
  EXPECT_TRUE(Text("lblVobj_0").endsWith("001")) << Text("lblVobj_0").toStdString();
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(S().ObjCount, 2);
  EXPECT_EQ(Status(), "Redone!");
  EXPECT_TRUE(AreaIsFresh()) << "the picture is not the drawing";
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(S().ObjCount, 3);
  const int warnings = Count(Cue::Warning);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Status(), "Nothing to Redo!");
  EXPECT_EQ(Count(Cue::Warning), warnings + 1);
  EXPECT_EQ(S().ObjCount, 3);
}

TEST_F(UndoWindowTest, UndoIsRefusedWhileTheInputAndOutputPanelIsOpen) {
  Start();
  root_->AddIoPanel();
  Click("cmdVdraw_7");
  DrawBox(40, 60);
  QTest::mouseDClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  Click("cmdVfilesave");
  ASSERT_NE(TopLevel("frmVio"), nullptr);
  const int warnings = Count(Cue::Warning);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(S().ObjCount, 1);
  EXPECT_EQ(Count(Cue::Warning), warnings + 1);
  TopLevel("frmVio")->close();
  QCoreApplication::processEvents();
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(S().ObjCount, 0);
}

TEST_F(UndoWindowTest, AStringEditedInItsPanelIsUndoneAndRedoneButNotWhileThePanelIsOpen) {
  Start();
  Store& s = S();
  s.Head(0, KindCode) = kString;
  s.Head(0, LastNode) = 2;
  s.Head(0, LastPickNode) = 0;
  s.Head(0, LastEditNode) = -1;
  s.Head(0, Width) = 10;
  s.NodeX(0, 0) = 60;
  s.NodeY(0, 0) = 200;
  s.NodeX(0, 1) = 'a';
  s.NodeX(0, 2) = 'b';
  s.CommitObjects(1);
  W().RedrawNeeded();
  Click("cmdVedit_4");
  Press(Qt::LeftButton, 60, 200);
  ASSERT_NE(W().StringPanel(), nullptr);
  auto* text = W().StringPanel()->findChild<QLineEdit*>("txtVstring");
  ASSERT_NE(text, nullptr);
  // While the panel holds the string, the drawing's keys are refused.
  const int warnings = Count(Cue::Warning);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Count(Cue::Warning), warnings + 1);
  EXPECT_EQ(s.ObjCount, 1);
  ASSERT_NE(W().StringPanel(), nullptr);
  text->setText("xyz");
  QTest::keyClick(text, Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_EQ(W().StringPanel(), nullptr);
  ASSERT_EQ(s.Head(0, LastNode), 3);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(s.ObjCount, 1) << "the string, not the one before it, was taken back";
  EXPECT_EQ(s.Head(0, LastNode), 2);
  EXPECT_EQ(s.NodeX(0, 2), 'b');
  EXPECT_TRUE(AreaIsFresh());
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(s.NodeX(0, 3), 'z');
}

TEST_F(UndoWindowTest, TheCloseBoxKeepsAnUnsavedDrawingForTheNextStart) {
  Start();
  AddZigzags(2);
  S().Dirty = true;
  W().close();
  QCoreApplication::processEvents();
  ASSERT_TRUE(ended_);
  ASSERT_TRUE(fs::exists(RecoveryFile()));
  Restart();
  EXPECT_EQ(Question(), "Recover Unsaved Drawing?");
  Answer(true);
  EXPECT_EQ(S().ObjCount, 2);
  EXPECT_TRUE(S().Dirty);
  // Leaving through Exit and its question is a normal end: the file goes.
  Click("cmdVexoend");
  EXPECT_EQ(Question(), "Self-Destruction?");
  Answer(true);
  ASSERT_TRUE(ended_);
  EXPECT_FALSE(fs::exists(RecoveryFile()));
}

// Once Exit is engaged the drawing is discarded: neither the timer nor a
// tick during the closing writes it again for the next start to offer.
TEST_F(UndoWindowTest, ADiscardedDrawingIsNotWrittenAgainWhileClosing) {
  Start();
  AddZigzags(2);
  S().Dirty = true;
  const auto now = std::chrono::steady_clock::now();
  ASSERT_TRUE(W().Commands().Recovery().Tick(now));
  ASSERT_TRUE(fs::exists(RecoveryFile()));
  auto* timer = W().findChild<QTimer*>("tmrVrecovery");
  ASSERT_NE(timer, nullptr);
  Click("cmdVexoend");
  EXPECT_EQ(Question(), "Self-Destruction?");
  Answer(true);
  ASSERT_TRUE(ended_);
  EXPECT_FALSE(fs::exists(RecoveryFile()));
  EXPECT_FALSE(timer->isActive());
  // What the timer would do half a second later, and much later.
  W().Commands().Recovery().Tick(now + std::chrono::seconds(31));
  W().Commands().Recovery().Tick(now + std::chrono::hours(1));
  EXPECT_FALSE(fs::exists(RecoveryFile()));
  Restart();
  EXPECT_EQ(Question(), "");
  EXPECT_EQ(S().ObjCount, 0);
}

// An operation stopped for want of memory has the drawing written at once,
// not at the next tick of the timer.
TEST_F(UndoWindowTest, OutOfMemoryWritesTheRecoveryFileAtOnce) {
  Start();
  AddZigzags(2);
  S().Dirty = true;
  ASSERT_FALSE(fs::exists(RecoveryFile()));
  W().Commands().KeepDrawing();
  Store kept(S().MaxObject, S().MaxNode);
  EXPECT_EQ(ReadNativeFile(kept, RecoveryFile(), false).status, ReadResult::Whole);
  EXPECT_EQ(kept.ObjCount, 2);
}

TEST_F(UndoWindowTest, AStartWithoutARecoveryFileAsksNothing) {
  Start();
  EXPECT_EQ(TopLevel("frmVok"), nullptr);
  EXPECT_TRUE(W().isEnabled());
}

// Starts the test program that draws and waits; returns its process id, and
// its standard output in out.
pid_t SpawnChild(const std::string& appDir, int& out) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  const std::string program = std::string(VEXO_BINARY_DIR) + "/vexo_crash_child";
  std::string dirArg = appDir;
  char* argv[] = {const_cast<char*>(program.c_str()), dirArg.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  out = pipeFds[0];
  return pid;
}

// The child's first line, or empty when it ends or says nothing for a minute.
std::string FirstLine(int fd) {
  std::string line;
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, 60000) > 0) {
    char c = 0;
    if (read(fd, &c, 1) != 1 || c == '\n') break;
    line.push_back(c);
  }
  return line;
}

TEST_F(UndoWindowTest, AfterAKillTheNextStartOffersTheDrawingBack) {
  int out = -1;
  const pid_t child = SpawnChild(AppDir(), out);
  ASSERT_GT(child, 0) << "cannot start vexo_crash_child";
  const std::string said = FirstLine(out);
  close(out);
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(said, "written");
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_TRUE(fs::exists(RecoveryFile()));

  Start();
  ASSERT_EQ(Question(), "Recover Unsaved Drawing?");
  EXPECT_EQ(Status(), "RECOVER DATA?");
  EXPECT_FALSE(W().isEnabled());
  Answer(true);
  ASSERT_EQ(S().ObjCount, 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(S().KindOf(k), kBox);
    EXPECT_EQ(S().NodeX(k, 0), 40 + 80 * k) << k;
    EXPECT_EQ(S().NodeY(k, 1), 100) << k;
  }
  EXPECT_TRUE(S().Dirty);
  EXPECT_EQ(Status(), "Drawing Recovered!");
  EXPECT_TRUE(W().isEnabled());
  EXPECT_TRUE(AreaIsFresh());
}

TEST_F(UndoWindowTest, CancelPutsTheDrawingAsideAndStartsEmpty) {
  {
    std::ofstream f(RecoveryFile(), std::ios::binary);
    f << "% Output of vexo\r\n0 10 0 10\r\n";
  }
  Start();
  ASSERT_EQ(Question(), "Recover Unsaved Drawing?");
  Answer(false);
  EXPECT_EQ(S().ObjCount, 0);
  EXPECT_FALSE(fs::exists(RecoveryFile()));
  EXPECT_TRUE(fs::exists(AppDir() + kRecoveryAsideName));
  Restart();
  EXPECT_EQ(TopLevel("frmVok"), nullptr) << "asked again";
}

}  // namespace
}  // namespace vexo::test
