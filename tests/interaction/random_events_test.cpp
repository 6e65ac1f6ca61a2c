// SPDX-License-Identifier: MIT
// A careless user: seeded random buttons, mouse events (often on nodes, so
// picks happen), keys and answers, driven through the whole dispatch. After
// every event the store must stay sound; at the end of a run the picture must
// be what painting the store gives, and undoing everything then redoing it
// must give the same store back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/recording_surface.h"
#include "common/store_builder.h"
#include "common/temp_dir.h"
#include "files/native_file.h"
#include "interaction/io_logic.h"
#include "interaction/cues.h"
#include "interaction/fake_host.h"
#include "interaction/main_commands.h"
#include "interaction/main_state.h"
#include "interaction/store_snapshot.h"
#include "program/program.h"
#include "render/render.h"

namespace vexo::test {
namespace {

class CarelessHost : public FakeHost {
 public:
  CarelessHost() : FakeHost(420, 594) {}
  std::string angleText = "4";
  std::string AngleText() const override { return angleText; }
  // The confirmation panel is modal: while it asks, only its answer comes.
  int asked = -1;
  void AskAlert(int code) override { asked = code; }
  // The input and output panel opened by Load: the next event is its answer.
  bool loadPanel = false;
  void OpenIoPanel(bool save) override { loadPanel = loadPanel || !save; }
};

// The input and output panel's view of the main window, as the window links it.
class PanelLinks : public IoEnv {
 public:
  explicit PanelLinks(MainCommands& commands) : commands_(commands) {}
  void RedrawFigure() override { commands_.RedrawWithMarks(); }
  void DrawingRead(bool replaced, bool whole) override { commands_.DrawingRead(replaced, whole); }

 private:
  MainCommands& commands_;
};

// What is left on a picture after its calls, since the last Clear: a call in
// copy mode paints its shape, one in invert mode toggles it.
using Shape = std::tuple<int, float, float, float, float, float, std::u16string>;

std::map<Shape, bool> Picture(const RecordingSurface& s) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < s.calls.size(); ++i) {
    if (s.calls[i].op == RecordingSurface::Op::Clear) from = i + 1;
  }
  std::map<Shape, bool> shown;
  for (std::size_t i = from; i < s.calls.size(); ++i) {
    const RecordingSurface::Call& c = s.calls[i];
    if (c.op == RecordingSurface::Op::NewLine) continue;
    const Shape key{static_cast<int>(c.op), c.a, c.b, c.c, c.d, c.e, c.text};
    if (c.mode == DrawMode::Invert) {
      shown[key] = !shown[key];
    } else {
      shown[key] = true;
    }
  }
  std::map<Shape, bool> left;
  for (const auto& [k, on] : shown) {
    if (on) left[k] = true;
  }
  return left;
}

// The store's own rules, whatever the user did.
std::string Unsound(const Store& s) {
  std::ostringstream why;
  if (s.ObjCount < 0 || s.ObjCount > s.MaxObject + 1) why << "ObjCount " << s.ObjCount << "; ";
  for (int o = 0; o < s.ObjCount && o <= s.MaxObject; ++o) {
    const int kind = s.KindOf(o);
    const int last = s.Head(o, LastNode);
    if (kind < 1 || kind > 11) why << "object " << o << " kind " << kind << "; ";
    if (last < 0 || last > s.MaxNode) {
      why << "object " << o << " LastNode " << last << "; ";
      continue;
    }
    const int group = s.GroupOf(o);
    if (group < 0 || group > Store::kMaxGroup) why << "object " << o << " group " << group << "; ";
    for (int i = 0; i <= last; ++i) {
      if (!std::isfinite(s.NodeX(o, i)) || !std::isfinite(s.NodeY(o, i))) {
        why << "object " << o << " node " << i << " not finite; ";
      }
    }
    if (kind == kArrowHead) {
      const int owner = s.Head(o, Style);
      const int node = s.Head(o, Fill);
      if (owner < 0 || owner >= s.ObjCount || s.KindOf(owner) == kArrowHead) {
        why << "arrow head " << o << " owner " << owner << "; ";
      } else if (node < 0 || node > s.Head(owner, LastNode)) {
        why << "arrow head " << o << " node " << node << " of " << owner << "; ";
      }
    }
  }
  return why.str();
}

std::string Difference(const Snapshot& a, const Snapshot& b) {
  std::ostringstream d;
  if (a.ObjCount != b.ObjCount) d << "ObjCount " << a.ObjCount << " vs " << b.ObjCount << "; ";
  if (a.NextGroup != b.NextGroup) d << "NextGroup " << a.NextGroup << " vs " << b.NextGroup << "; ";
  if (a.MemoryFull != b.MemoryFull) d << "MemoryFull differs; ";
  if (a.extents != b.extents) d << "extents differ; ";
  for (std::size_t o = 0; o < a.objects.size() && o < b.objects.size(); ++o) {
    if (a.objects[o] != b.objects[o]) d << "object " << o << " differs; ";
  }
  return d.str();
}

class Careless {
 public:
  Careless(int maxObject, int maxNode, uint32_t seed) : rng_(seed) {
    program.BusyPause = std::chrono::microseconds(0);
    if (maxObject > 0) {
      program.settings.MaxObject = static_cast<int16_t>(maxObject);
      program.settings.MaxNode = static_cast<int16_t>(maxNode);
    }
    program.store.Allocate(program.settings.MaxObject, program.settings.MaxNode);
    commands.UndoHistory().Restart();
    // A small drawing for Load and Append: a zigzag with an arrow head and a circle.
    Store small(8, 9);
    const int z = vexo::testing::AddLine(small, kZigzag, {{40, 40}, {120, 60}, {160, 200}});
    vexo::testing::AddArrowHead(small, z, 1);
    vexo::testing::AddCircle(small, {200, 300}, 30);
    vexo::testing::TempDir::Write(files.File("small.vxg"), NativeFileText(small, 100));
    program.settings.LoadingPath = files.Dir();
  }

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // A place on the area: often an existing node, so picks happen.
  std::pair<float, float> Place() {
    const Store& s = program.store;
    if (s.ObjCount > 0 && Below(2) == 0) {
      const int o = Below(s.ObjCount);
      const int last = std::max(0, std::min<int>(s.Head(o, LastNode), s.MaxNode));
      const int i = Below(last + 1);
      return {s.NodeX(o, i) - s.ScrollX + static_cast<float>(Below(3) - 1),
              s.NodeY(o, i) - s.ScrollY + static_cast<float>(Below(3) - 1)};
    }
    return {static_cast<float>(Below(host.surface.Width())),
            static_cast<float>(Below(host.surface.Height()))};
  }

  int Shift() {
    static constexpr int kMasks[] = {0, 0, 0, 0, kShiftBit, kCtrlBit, kShiftBit + kCtrlBit};
    return kMasks[Below(7)];
  }

  // One event; returns what it was, for the failure message.
  std::string Event() {
    std::ostringstream what;
    if (host.asked >= 0) {
      const bool yes = Below(4) == 0;
      const int code = host.asked;
      host.asked = -1;
      what << "Answer(" << code << "," << yes << ")";
      commands.AlertAnswered(code, yes);
      return what.str();
    }
    if (host.loadPanel) {
      // Load or Append, often in the middle of a figure; OK when asked.
      host.loadPanel = false;
      IoLogic panel(program.store, program.settings, memory, links, false);
      panel.SetNativeText("small");
      const bool append = Below(2) == 0;
      what << (append ? "Append" : "Load");
      // The figure being entered, which must come through whole.
      const Store& s = program.store;
      std::vector<std::pair<float, float>> entered;
      if (area.Tracking && s.InRange(s.ObjCount)) {
        for (int i = 0; i <= s.CurNode && i <= s.MaxNode; ++i)
          entered.emplace_back(s.NodeX(s.ObjCount, i), s.NodeY(s.ObjCount, i));
      }
      panel.Press(append ? IoButton::Append : IoButton::Load);
      if (panel.Question() == IoQuestion::Load && Below(2) == 0) {
        what << "+OK";
        panel.Press(IoButton::Ok);
      }
      if (area.Tracking && !entered.empty()) {
        for (int i = 0; i < static_cast<int>(entered.size()); ++i) {
          if (entered[static_cast<std::size_t>(i)] !=
              std::make_pair(s.NodeX(s.ObjCount, i), s.NodeY(s.ObjCount, i)))
            fault = "node " + std::to_string(i) + " of the figure being entered changed; ";
        }
      }
      return what.str();
    }
    const int pick = Below(100);
    if (pick == 99) {
      what << "LoadButton()";
      commands.LoadButton();
      return what.str();
    }
    if (pick < 8) {
      const int i = Below(10);
      what << "DrawButton(" << i << ")";
      commands.DrawButton(i);
    } else if (pick < 15) {
      const int i = Below(9);
      static const char* kAngles[] = {"4", "4", "0", "-3", "x", "100000", "1e30", ""};
      host.angleText = kAngles[Below(8)];
      what << "EditButton(" << i << ") angle \"" << host.angleText << "\"";
      commands.EditButton(i);
    } else if (pick < 16) {
      const int i = Below(4) == 0 ? 1 : 0;
      what << "KillButton(" << i << ")";
      commands.KillButton(i);
    } else if (pick < 19) {
      const int i = Below(2);
      what << "PatternButton(" << i << ")";
      commands.PatternButton(i);
    } else if (pick < 20) {
      what << "GridButton()";
      commands.GridButton();
    } else if (pick < 21) {
      const int i = Below(2);
      what << "ScrollSide(" << i << ")";
      commands.ScrollSide(i);
    } else if (pick < 22) {
      const int i = Below(4);
      what << "ScrollDeck(" << i << ")";
      commands.ScrollDeck(i);
    } else if (pick < 52) {
      // A click, the commonest thing a user does on the area.
      const auto [x, y] = Place();
      const int button = Below(4) == 0 ? kRightButton : kLeftButton;
      what << "Click(" << button << "," << x << "," << y << ")";
      commands.Gestures().AreaMouseMove(0, 0, x, y);
      commands.Gestures().AreaMouseDown(button, 0, x, y);
      commands.Gestures().AreaMouseUp(button, 0, x, y);
      held_ = 0;
    } else if (pick < 80) {
      const auto [x, y] = Place();
      const int shift = Shift();
      const int kind = Below(10);
      if (kind < 4) {
        what << "Move(" << held_ << "," << shift << "," << x << "," << y << ")";
        commands.Gestures().AreaMouseMove(held_, shift, x, y);
      } else if (kind < 7) {
        const int button = Below(3) == 0 ? kRightButton : kLeftButton;
        what << "Down(" << button << "," << shift << "," << x << "," << y << ")";
        held_ = button;
        commands.Gestures().AreaMouseDown(button, shift, x, y);
      } else if (kind < 9) {
        const int button = held_ ? held_ : kLeftButton;
        what << "Up(" << button << "," << shift << "," << x << "," << y << ")";
        held_ = 0;
        commands.Gestures().AreaMouseUp(button, shift, x, y);
      } else {
        what << "DoubleClick()";
        commands.Gestures().AreaDoubleClick();
      }
    } else {
      // clang-format off
      static constexpr std::pair<int, int> kKeys[] = {
          {38, 0},  {40, 0},  {37, 0},  {39, 0},  {38, kCtrlBit}, {40, kCtrlBit},
          {37, kCtrlBit}, {39, kCtrlBit}, {38, kShiftBit}, {39, kShiftBit}, {32, 0}, {32, 0},
          {13, 0},  {46, 0},  {27, 0},  {'Z', kCtrlBit}, {'Y', kCtrlBit},
          {'Z', kCtrlBit + kShiftBit}, {'Z', kShiftBit + kCtrlBit + kAltBit},
          {'G', kShiftBit + kCtrlBit + kAltBit}, {'V', kShiftBit + kCtrlBit + kAltBit},
          {'L', kShiftBit + kCtrlBit + kAltBit}, {'S', kShiftBit + kCtrlBit + kAltBit},
          {'X', kShiftBit + kCtrlBit + kAltBit}, {'Q', kShiftBit + kCtrlBit + kAltBit}};
      // clang-format on
      const auto [key, shift] = kKeys[Below(static_cast<int>(std::size(kKeys)))];
      what << "Key(" << key << "," << shift << ")";
      commands.KeyCommand(key, shift);
    }
    return what.str();
  }

  // Calls before the last Clear no longer show; the record would grow without end.
  void ForgetCovered() {
    auto& calls = host.surface.calls;
    for (std::size_t i = calls.size(); i-- > 0;) {
      if (calls[i].op == RecordingSurface::Op::Clear) {
        calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }

  // Ends whatever is under way as the user would.
  void EndCommand() {
    if (held_) commands.Gestures().AreaMouseUp(held_, 0, area.CursorX, area.CursorY);
    held_ = 0;
    commands.Gestures().AreaDoubleClick();
    commands.KeyCommand(27, 0);
    commands.Gestures().CancelCommand();
  }

  Program program;
  MainState state;
  AreaState area;
  CueLog cues;
  CarelessHost host;
  MainCommands commands{program, state, area, cues, host};
  vexo::testing::TempDir files;
  IoMemory memory;
  PanelLinks links{commands};
  std::string fault;  // what an event broke that the store alone does not show

 private:
  std::mt19937 rng_;
  int held_ = 0;
};

struct CarelessRun {
  const char* name;
  int maxObject, maxNode;  // 0: the default store
  uint32_t seed;
};

std::string Tail(const std::vector<std::string>& trail) {
  std::string tail;
  for (std::size_t i = trail.size() > 40 ? trail.size() - 40 : 0; i < trail.size(); ++i) {
    tail += trail[i] + "\n";
  }
  return tail;
}

void Drive(const CarelessRun& run, int events) {
  Careless u(run.maxObject, run.maxNode, run.seed);
  std::vector<std::string> trail;
  for (int n = 0; n < events; ++n) {
    trail.push_back(u.Event());
    if (n % 64 == 0) u.ForgetCovered();
    if (std::getenv("VEXO_RANDOM_TRACE")) {
      trail.back() += " -> ObjCount " + std::to_string(u.program.store.ObjCount) + " step " +
                      std::to_string(u.commands.UndoHistory().Position()) + "/" +
                      std::to_string(u.commands.UndoHistory().StepCount()) + " cmd " +
                      std::to_string(CodeOf(u.state.CurCommand));
    }
    const std::string why = Unsound(u.program.store) + u.fault;
    if (!why.empty()) {
      FAIL() << "after event " << n << ": " << why << "\nlast events:\n" << Tail(trail);
    }
  }
  u.EndCommand();
  RecordingSurface fresh(u.host.surface.Width(), u.host.surface.Height());
  RedrawAll(u.program.store, u.program.settings, fresh, u.state.grid);
  if (u.state.MarkLevel > 0) MarkAllNodes(u.program.store, fresh, u.state.MarkLevel);
  // Ended, the command leaves no rubber band, cursor or mark behind.
  EXPECT_TRUE(Picture(u.host.surface) == Picture(fresh))
      << "picture after the end differs from the store's\nlast events:\n"
      << Tail(trail);
  u.commands.RedrawWithMarks();
  EXPECT_TRUE(Picture(u.host.surface) == Picture(fresh))
      << "redrawn picture differs from the store's";

  const Snapshot end = Snapshot::Of(u.program.store);
  History& h = u.commands.UndoHistory();
  const std::size_t position = h.Position();
  for (int guard = 0; h.CanUndo() && guard < 100000; ++guard) u.commands.UndoRedo(false);
  EXPECT_FALSE(h.CanUndo()) << "undo refused with steps left";
  // Back to where the user left it: steps undone before stay undone.
  while (h.Position() < position && h.CanRedo()) u.commands.UndoRedo(true);
  EXPECT_EQ(h.Position(), position) << "redo refused with steps left";
  Snapshot again = Snapshot::Of(u.program.store);
  // Extents widened, or a group number taken, by something that left the
  // figure as it was (a figure given up) join no step: redo gives those of
  // the last change. Group numbers in use are never handed out again anyway.
  again.extents = end.extents;
  again.NextGroup = end.NextGroup;
  EXPECT_TRUE(again == end) << "undo all then redo all changed the store: "
                            << Difference(end, again) << "\nlast events:\n"
                            << Tail(trail);
  EXPECT_EQ(Unsound(u.program.store), "");
}

class RandomEventsTest : public ::testing::TestWithParam<CarelessRun> {};

// More at home: VEXO_RANDOM_EVENTS=n events a run, VEXO_RANDOM_SEED=s in place
// of each run's seed, VEXO_RANDOM_STORE=objects,nodes for the small store's
// size, VEXO_RANDOM_TRACE=1 to see the store and the history
// after each of the events listed on a failure.
TEST_P(RandomEventsTest, StoreStaysSoundAndPictureAndHistoryAgree) {
  int events = 3000;
  if (const char* e = std::getenv("VEXO_RANDOM_EVENTS")) events = std::atoi(e);
  CarelessRun run = GetParam();
  if (const char* s = std::getenv("VEXO_RANDOM_SEED"))
    run.seed = static_cast<uint32_t>(std::atoi(s));
  if (const char* s = std::getenv("VEXO_RANDOM_STORE"); s && run.maxObject > 0) {
    std::sscanf(s, "%d,%d", &run.maxObject, &run.maxNode);
  }
  Drive(run, events);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, RandomEventsTest,
    ::testing::Values(CarelessRun{"Small1", 12, 9, 1}, CarelessRun{"Small2", 12, 9, 2},
                      CarelessRun{"Small3", 12, 9, 3}, CarelessRun{"Default1", 0, 0, 11},
                      CarelessRun{"Default2", 0, 0, 12}),
    [](const ::testing::TestParamInfo<CarelessRun>& i) { return i.param.name; });

}  // namespace
}  // namespace vexo::test
