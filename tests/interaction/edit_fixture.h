// SPDX-License-Identifier: MIT
// The editing commands driven headless: the real dispatch and area handlers
// over a recording surface, with a host that keeps what the window would show.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/store_builder.h"
#include "model/geometry.h"
#include "interaction/cues.h"
#include "interaction/fake_host.h"
#include "common/recording_surface.h"
#include "program/program.h"
#include "interaction/main_commands.h"
#include "interaction/main_host.h"

namespace vexo::test {

class EditHost : public FakeHost {
 public:
  EditHost() : FakeHost(840, 1188) {}

  std::string angleText = "4";
  std::string number0, number1;
  bool angleBoxShown = false;
  int busyOn = 0, busyOff = 0;

  void BusyPointer(bool on) override { ++(on ? busyOn : busyOff); }
  void ShowAngleBox(bool shown) override { angleBoxShown = shown; }
  std::string AngleText() const override { return angleText; }
  void ShowNumberLabels(const std::string& a, const std::string& b) override {
    number0 = a;
    number1 = b;
  }
};

using Points = std::initializer_list<std::pair<float, float>>;

class EditTest : public ::testing::Test {
 protected:
  void SetUp() override { Allocate(program.settings.MaxObject, program.settings.MaxNode); }

  void Allocate(int maxObject, int maxNode) {
    program.store = Store();
    program.store.Allocate(maxObject, maxNode);
  }

  Store& S() { return program.store; }
  AreaGestures& G() { return commands.Gestures(); }

  // Objects in page units; the view is not scrolled, so screen = page.
  int Add(int kindCode, Points pts, int lastPick, int lastEdit) {
    const int o = S().ObjCount;
    vexo::testing::AddObject(S(),
                             {static_cast<int16_t>(kindCode), static_cast<int16_t>(pts.size() - 1),
                              static_cast<int16_t>(lastPick), static_cast<int16_t>(lastEdit), 0, 0,
                              0},
                             vexo::testing::Nodes(pts));
    return o;
  }
  int Line(int kindCode, Points pts) {
    const int n = static_cast<int>(pts.size()) - 1;
    const int kind = kindCode % 100;
    const int pick = (kind == kPolygon || kind == kClosedCurve) ? n - 1 : n;
    return Add(kindCode, pts, pick, pick);
  }
  int Circle(int kindCode, float cx, float cy, float r) {
    return Add(kindCode, {{cx, cy}, {cx + r, cy}, {r, 0}}, 1, -1);
  }
  int Box(int kindCode, float x0, float y0, float x1, float y1, int fill) {
    const int o = Add(kindCode, {{x0, y0}, {x1, y1}}, 1, -1);
    S().Head(o, Fill) = static_cast<int16_t>(fill);
    return o;
  }
  int Arrow(int owner, int node) {
    const ArrowToggle t = ToggleArrowHead(S(), program.settings.Arrows(), owner, node, [](int) {});
    EXPECT_EQ(t, ArrowToggle::Made);
    S().CommitObjects(1);
    return S().ObjCount - 1;
  }

  void Down(int button, float x, float y) { G().AreaMouseDown(button, 0, x, y); }
  void Up(int button, float x, float y) { G().AreaMouseUp(button, 0, x, y); }
  void Click(int button, float x, float y) {
    Down(button, x, y);
    Up(button, x, y);
  }
  void Move(float x, float y, int shift = 0) { G().AreaMouseMove(0, shift, x, y); }
  void Drag(float x0, float y0, float x1, float y1) {
    Move(x0, y0);
    Down(kLeftButton, x0, y0);
    G().AreaMouseMove(kLeftButton, 0, (x0 + x1) / 2, (y0 + y1) / 2);
    G().AreaMouseMove(kLeftButton, 0, x1, y1);
    Up(kLeftButton, x1, y1);
  }

  int Warnings() const {
    int n = 0;
    for (Cue c : cues.cues) n += c == Cue::Warning ? 1 : 0;
    return n;
  }

  std::vector<std::pair<float, float>> NodesOf(int o) {
    std::vector<std::pair<float, float>> v;
    for (int i = 0; i <= S().Head(o, LastNode); ++i)
      v.emplace_back(S().NodeX(o, i), S().NodeY(o, i));
    return v;
  }

  Program program;
  MainState state;
  AreaState area;
  CueLog cues;
  EditHost host;
  MainCommands commands{program, state, area, cues, host};
};

}  // namespace vexo::test
