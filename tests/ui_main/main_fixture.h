// SPDX-License-Identifier: MIT
// A started main window in a scratch program directory, with its cues
// recorded instead of played and every pause set to zero.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/window_root.h"
#include "common/store_builder.h"
#include "sound/sound.h"
#include "program/program.h"
#include "ui/main/main_controls.h"
#include "ui/main/main_window.h"

namespace vexo::test {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // The panels first: a version panel closed after the window is gone would
  // play its cue through the window's destroyed cues.
  void TearDown() override {
    CloseTopLevels();
    root_.reset();
    window_.reset();
  }

  std::string AppDir() const { return dir_.path().toStdString() + "/"; }
  std::string IniPath() const { return AppDir() + "Vexo.ini"; }

  void WriteIni(const std::string& text) {
    std::ofstream out(IniPath(), std::ios::binary);
    out << text;
  }

  std::vector<std::string> IniLines() const {
    std::ifstream in(IniPath(), std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  void Start() {
    program_.BusyPause = std::chrono::microseconds(0);
    MakeWindow();
    window_->Cues().SetRecorder([this](const CueEvent& e) { cues_.push_back(e.cue); });
    QObject::connect(window_.get(), &frmVexo::ended, [this] { ended_ = true; });
    window_->Start();
    QCoreApplication::processEvents();
  }

  // The window with the panels of every run (opening and closing, version,
  // questions, string); a test adds the others it opens.
  void MakeWindow() {
    root_.reset();
    window_ = std::make_unique<frmVexo>(program_, AppDir());
    root_ = std::make_unique<WindowRoot>(*window_);
  }

  // A new run of the program in the same directory.
  void Restart() {
    CloseTopLevels();
    root_.reset();
    window_.reset();
    program_ = Program();
    cues_.clear();
    ended_ = false;
    Start();
  }

  frmVexo& W() { return *window_; }
  Store& S() { return program_.store; }

  template <typename T = QWidget>
  T* Find(const char* name) {
    T* w = window_->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  void Click(const char* name) {
    auto* b = Find<QPushButton>(name);
    if (b != nullptr) QTest::mouseClick(b, Qt::LeftButton);
    QCoreApplication::processEvents();
  }

  void ClickLabel(const char* name) {
    auto* l = Find<QLabel>(name);
    if (l != nullptr) QTest::mouseClick(l, Qt::LeftButton);
  }

  std::string Status() { return W().Status(); }
  QString Text(const char* name) { return Find<QLabel>(name)->text(); }

  int Count(Cue cue) const {
    int n = 0;
    for (Cue c : cues_) n += c == cue ? 1 : 0;
    return n;
  }

  // A mouse move over the drawing area at (x, y) with the modifiers held.
  void MoveOnArea(double x, double y, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* area = Find<QWidget>("picVexo");
    const QPointF pos(x, y);
    QMouseEvent ev(QEvent::MouseMove, pos, area->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                   mods);
    QApplication::sendEvent(area, &ev);
  }

  void Key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(Find<QWidget>("picVexo"), static_cast<Qt::Key>(qtKey), mods);
    QCoreApplication::processEvents();
  }

  // Zigzags of two nodes each, committed one by one.
  void AddZigzags(int n) { AddObjects(n, kZigzag); }

  void AddObjects(int n, int kind) {
    for (int k = 0; k < n; ++k) {
      const float x = 20.0f + 30.0f * static_cast<float>(k);
      if (kind == kCircle) {
        vexo::testing::AddObject(S(), {kCircle, 2, 1, -1, 0, 0, 0},
                                 {{x, 40}, {x + 10, 40}, {10, 0}});
      } else {
        vexo::testing::AddObject(S(), {static_cast<int16_t>(kind), 1, 1, 1, 0, 0, 0},
                                 {{x, 20}, {x + 20, 60}});
      }
    }
    W().RedrawNeeded();
  }

  QImage AreaImage() { return W().AreaView()->Surface().Image().copy(); }

  // The visible top-level window of that name, or null.
  static QWidget* TopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == name && w->isVisible()) return w;
    }
    return nullptr;
  }

  static void CloseTopLevels() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      const QString n = w->objectName();
      if (n == "frmVok" || n == "frmVver") w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  void Answer(bool yes) {
    QWidget* panel = TopLevel("frmVok");
    ASSERT_NE(panel, nullptr);
    auto* button = panel->findChild<QPushButton*>(yes ? "cmdVok" : "cmdVcancel");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  QTemporaryDir dir_;
  Program program_;
  std::unique_ptr<frmVexo> window_;
  std::unique_ptr<WindowRoot> root_;  // after the window: it goes first
  std::vector<Cue> cues_;
  bool ended_ = false;
};

}  // namespace vexo::test
