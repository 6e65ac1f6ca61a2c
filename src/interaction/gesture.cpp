// SPDX-License-Identifier: MIT
#include "interaction/gesture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "interaction/cues.h"
#include "interaction/draw_gestures.h"
#include "interaction/edit_gestures.h"
#include "interaction/main_host.h"
#include "interaction/main_state.h"
#include "model/geometry.h"
#include "program/program.h"
#include "render/render.h"

namespace vexo {
namespace {

// ------------------------------------------------------------------ draw commands

// A figure entered from an anchor: the first left press takes the anchor,
// the later presses are the figure's own.
class FigureGesture : public Gesture {
 public:
  explicit FigureGesture(GestureContext& c) : c_(c) {}

  void MouseDown(int button, float x, float y) final {
    if (!c_.area.Tracking) {
      if (button == kLeftButton) c_.draw.StartFigure(x, y);
      return;
    }
    c_.draw.TrackingPoint(x, y);
    Click(button, x, y);
  }
  void MouseMove(float x, float y) override { c_.draw.RubberBand(x, y); }
  bool DoubleClick() override {
    Surface& surface = c_.view.Area();
    surface.SetMode(DrawMode::Copy);
    RedrawAll(c_.program.store, c_.program.settings, surface, c_.state.grid);
    c_.area.Tracking = false;
    c_.program.store.CurNode = 0;
    c_.end();
    return true;
  }

 protected:
  // A press while the figure is entered, at the point Shift and Ctrl leave.
  virtual void Click(int button, float x, float y) = 0;

  GestureContext& c_;
};

// Zigzag, Polygon, Curve and Closed Curve: a row of nodes.
class PolylineGesture final : public FigureGesture {
 public:
  using FigureGesture::FigureGesture;

 private:
  void Click(int button, float x, float y) override {
    if (button == kLeftButton) {
      c_.draw.AddPolylineNode(x, y);
    } else if (button == kRightButton) {
      const Command c = c_.state.CurCommand;
      const bool closes = c == Command::Polygon || c == Command::ClosedCurve;
      if (!closes || c_.program.store.CurNode > 0) c_.draw.FinishPolyline(x, y, false);
    }
  }
};

// Circle and Ellipse: the right press sets the figure from the anchor.
class TwoCornerGesture final : public FigureGesture {
 public:
  TwoCornerGesture(GestureContext& c, bool ellipse) : FigureGesture(c), ellipse_(ellipse) {}

 private:
  void Click(int button, float x, float y) override {
    if (button != kRightButton) return;
    if (ellipse_) {
      c_.draw.FinishEllipse(x, y);
    } else {
      c_.draw.FinishCircle(x, y);
    }
  }
  bool ellipse_;
};

// Arc: the left press takes the second edge, the right press the point between.
class ArcGesture final : public FigureGesture {
 public:
  using FigureGesture::FigureGesture;

 private:
  void Click(int button, float x, float y) override {
    const int entered = c_.program.store.CurNode;
    if (button == kLeftButton && entered == 0) {
      c_.draw.ArcEdgeClick(x, y);
    } else if (button == kRightButton && entered == 1) {
      c_.draw.FinishArc(x, y);
    }
  }
};

// Box: left presses step the fill on; the box drawn with the fill's pen
// borrows the pen width, which goes back when the command ends.
class BoxGesture final : public FigureGesture {
 public:
  using FigureGesture::FigureGesture;

  bool DoubleClick() override {
    c_.edit.DropReentry();
    Surface& surface = c_.view.Area();
    surface.SetMode(DrawMode::Copy);
    surface.SetPenWidth(c_.area.SavedDrawWidth);
    RedrawAll(c_.program.store, c_.program.settings, surface, c_.state.grid);
    c_.area.Tracking = false;
    c_.program.store.CurNode = 0;
    c_.end();
    return true;
  }
  void Cancel() override { c_.view.Area().SetPenWidth(c_.area.SavedDrawWidth); }

 private:
  void Click(int button, float x, float y) override {
    if (button == kLeftButton) {
      c_.draw.BoxFillClick(x, y);
    } else if (button == kRightButton) {
      c_.draw.FinishBox(x, y);
    }
  }
};

// String: the panel builds the string, the right press places it.
class StringGesture final : public Gesture {
 public:
  explicit StringGesture(GestureContext& c) : c_(c) {}

  void MouseDown(int button, float x, float y) override {
    if (button == kRightButton && !c_.area.Tracking && c_.area.StringPreviewShown) {
      c_.draw.PlaceString(x, y);
    }
  }
  void MouseMove(float x, float y) override { c_.draw.StringOutline(x, y); }
  bool DoubleClick() override {
    c_.panels.CloseStringPanel();
    Surface& surface = c_.view.Area();
    surface.SetMode(DrawMode::Copy);
    RedrawAll(c_.program.store, c_.program.settings, surface, c_.state.grid);
    c_.end();
    return true;
  }
  void Cancel() override { c_.panels.CloseStringPanel(); }

 private:
  GestureContext& c_;
};

// Arrow: a press on a marked end puts a head there or takes it off.
class ArrowGesture final : public Gesture {
 public:
  explicit ArrowGesture(GestureContext& c) : c_(c) {}

  void MouseDown(int button, float x, float y) override {
    if (button == kLeftButton) {
      c_.draw.ArrowClick(false, x, y);
    } else if (button == kRightButton && !c_.area.Tracking) {
      c_.draw.ArrowClick(true, x, y);
    }
  }
  void MouseMove(float, float) override {}
  bool DoubleClick() override {
    int count = 0;
    c_.draw.MarkArrowEnds(count);
    c_.view.Area().SetMode(DrawMode::Copy);
    c_.end();
    return true;
  }

 private:
  GestureContext& c_;
};

// ------------------------------------------------------------------ editing commands

// The editing commands take the raw press; every press shows the picture.
class EditFamily : public Gesture {
 public:
  explicit EditFamily(GestureContext& c) : c_(c) {}

  void MouseDown(int button, float x, float y) final {
    Press(button, x, y);
    c_.view.AreaChanged();
  }
  void MouseMove(float, float) override {}
  bool Redrawn() final {
    if (c_.state.MarkLevel > 0 && MarksShown()) {
      c_.view.Area().SetMode(DrawMode::Invert);
      MarkAllNodes(c_.program.store, c_.view.Area(), c_.state.MarkLevel);
    }
    c_.edit.Forget();
    Forget();
    DrawTraces();
    c_.view.AreaChanged();
    return true;
  }

 protected:
  virtual void Press(int button, float x, float y) = 0;
  // False while the command has turned its marks off.
  virtual bool MarksShown() const { return true; }
  // The command's traces over a picture drawn anew.
  virtual void DrawTraces() {}
  // The picture was drawn anew: the command's own traces are gone with it.
  virtual void Forget() {}
  // The marks taken off, the command ended.
  void EndWithMarks() {
    MarkAllNodes(c_.program.store, c_.view.Area(), c_.state.MarkLevel);
    c_.view.Area().SetMode(DrawMode::Copy);
    c_.end();
  }

  GestureContext& c_;
};

// Copy, Move and Kill: objects picked by a press or chosen by a rectangle.
class SelectionGesture final : public EditFamily {
 public:
  SelectionGesture(GestureContext& c, bool kill) : EditFamily(c), kill_(kill) {}

  void MouseMove(float x, float y) override {
    AreaState& a = c_.area;
    if (a.RegionDrag) {
      c_.edit.Selection().Drag(c_.view.Area(), x, y);
    } else if (!kill_ && a.SelLast >= 0) {
      c_.edit.MoveCopies(x - a.CursorX, y - a.CursorY);
    } else {
      return;
    }
    c_.view.AreaChanged();
  }
  void MouseUp(int button, float x, float y) override {
    if (button != kLeftButton || !c_.area.RegionDrag) return;
    // While copies float, a rectangle only ends: choosing anew would leave the
    // traces of the floating copies behind.
    const bool select = kill_ || c_.area.SelLast < 0;
    const SelectionRectangle::Release r = c_.edit.Selection().Up(c_.view.Area(), x, y, select);
    if (r == SelectionRectangle::Release::Selected) {
      if (kill_) {
        c_.edit.KillSelection();
      } else {
        c_.edit.FloatSelection();
      }
    }
    c_.view.AreaChanged();
  }
  bool DoubleClick() override {
    if (kill_ || c_.area.SelLast < 0) {
      EndWithMarks();
      return true;
    }
    Surface& surface = c_.view.Area();
    surface.SetMode(DrawMode::Copy);
    RedrawAll(c_.program.store, c_.program.settings, surface, c_.state.grid);
    c_.area.SelLast = -1;
    c_.end();
    return true;
  }
  FloatingCopies* Floating() override { return &floating_; }

 private:
  void Press(int button, float x, float y) override {
    if (button == kLeftButton) {
      c_.edit.Selection().Press(x, y);
      if (c_.area.SelLast >= 0) return;
      if (kill_) {
        c_.edit.KillClick(x, y);
      } else {
        c_.edit.PickForCopy(x, y);
      }
    } else if (!kill_ && button == kRightButton && c_.area.SelLast >= 0) {
      // A rectangle still open ends without choosing; then the copies are set.
      c_.edit.Selection().Up(c_.view.Area(), x, y, false);
      c_.edit.PlaceCopies();
    }
  }
  bool MarksShown() const override { return kill_ || c_.area.SelLast < 0; }
  void DrawTraces() override {
    if (!kill_ && c_.area.SelLast >= 0) c_.edit.DrawCopies();
  }

  bool kill_;
  FloatingCopies floating_;
};

// Rotate: each left press turns a copy one step on; the right press sets it.
class RotateGesture final : public EditFamily {
 public:
  using EditFamily::EditFamily;

  bool DoubleClick() override {
    Surface& surface = c_.view.Area();
    surface.SetMode(DrawMode::Copy);
    RedrawAll(c_.program.store, c_.program.settings, surface, c_.state.grid);
    c_.status.ShowAngleBox(false);
    c_.program.store.CurNode = 0;
    c_.end();
    return true;
  }

 private:
  void Press(int button, float x, float y) override {
    if (button == kLeftButton) {
      c_.edit.RotateClick(x, y);
    } else if (button == kRightButton && c_.program.store.CurNode == 1) {
      c_.edit.SetRotatedCopy();
    }
  }
  bool MarksShown() const override { return c_.program.store.CurNode == 0; }
  void DrawTraces() override {
    Store& store = c_.program.store;
    if (store.CurNode != 1) return;
    c_.view.Area().SetMode(DrawMode::Invert);
    DrawObject(store, c_.program.settings, c_.view.Area(), store.ObjCount, DrawPass::Trace);
  }
};

// Symmetric copy: the left press mirrors about the horizontal line through
// the node, the right press about the vertical one.
class MirrorGesture final : public EditFamily {
 public:
  using EditFamily::EditFamily;
  bool DoubleClick() override {
    EndWithMarks();
    return true;
  }

 private:
  void Press(int button, float x, float y) override {
    if (button == kLeftButton || button == kRightButton) {
      c_.edit.MirrorClick(x, y, button == kLeftButton);
    }
  }
};

// Edit: lines and curves change in place; the other kinds are entered anew.
class EditGesture final : public EditFamily {
 public:
  using EditFamily::EditFamily;
  bool DoubleClick() override {
    EndWithMarks();
    return true;
  }

 private:
  void Press(int button, float x, float y) override {
    if (button == kLeftButton || button == kRightButton) c_.edit.EditClick(x, y, button);
  }
};

// Node: pick a node, move it with rubber lines, set it; the right press cuts one.
class NodeGesture final : public EditFamily {
 public:
  using EditFamily::EditFamily;

  void MouseMove(float x, float y) override {
    if (c_.program.store.CurNode < 1) return;
    NodeRubber(x, y);
    c_.view.AreaChanged();
  }
  bool DoubleClick() override {
    Store& store = c_.program.store;
    Surface& surface = c_.view.Area();
    MarkAllNodes(store, surface, c_.state.MarkLevel);
    surface.SetMode(DrawMode::Copy);
    RedrawAll(store, c_.program.settings, surface, c_.state.grid);
    store.CurNode = 0;
    c_.end();
    return true;
  }

 private:
  void Press(int button, float x, float y) override {
    Store& store = c_.program.store;
    const int step = store.CurNode;
    if (button == kLeftButton) {
      if (step == 0) {
        c_.edit.NodeClick(x, y);
        if (store.CurNode == 1) shown_ = false;  // a node was picked
      } else if (step == 2) {
        c_.edit.NodeMove(x, y);
      }
    } else if (button == kRightButton && step == 0) {
      c_.edit.NodeCut(x, y);
    }
  }
  bool MarksShown() const override { return c_.program.store.CurNode == 0; }
  void Forget() override { shown_ = false; }
  // The rubber lines from the picked node's neighbours to (x, y), the last
  // ones taken off first.
  void NodeRubber(float x, float y);

  bool shown_ = false;
  float shownX_ = 0, shownY_ = 0;
};

void NodeGesture::NodeRubber(float x, float y) {
  Store& store = c_.program.store;
  Surface& surface = c_.view.Area();
  const int o = c_.area.PickObj;
  const int p = c_.area.PickNode;
  const int last = store.Head(o, LastNode);
  const int kind = store.KindOf(o);
  std::vector<int> neighbours;
  if (p == last) {
    neighbours.push_back(p - 1);
  } else {
    neighbours.push_back(p + 1);
    if (p > 0) {
      neighbours.push_back(p - 1);
    } else if (kind == kPolygon || kind == kClosedCurve) {
      neighbours.push_back(last - 1);
    }
  }
  surface.SetMode(DrawMode::Invert);
  const auto lines = [&](float cx, float cy) {
    for (int n : neighbours) {
      if (n < 0 || n > last) continue;
      surface.Line(cx, cy, store.NodeX(o, n) - store.ScrollX, store.NodeY(o, n) - store.ScrollY);
    }
  };
  if (shown_) lines(shownX_, shownY_);
  lines(x, y);
  shown_ = true;
  shownX_ = x;
  shownY_ = y;
  store.CurNode = 2;
}

// Number: the numbers of the two objects nearest a press.
class NumberGesture final : public EditFamily {
 public:
  using EditFamily::EditFamily;
  bool DoubleClick() override { return false; }

 private:
  void Press(int button, float x, float y) override {
    if (button == kLeftButton) c_.edit.NumberInquiry(x, y);
  }
};

// Group: presses add objects to the group being built, or dissolve one.
class GroupGesture final : public EditFamily {
 public:
  using EditFamily::EditFamily;
  bool DoubleClick() override {
    MarkAllNodes(c_.program.store, c_.view.Area(), c_.state.MarkLevel);
    c_.view.Area().SetMode(DrawMode::Copy);
    EndGroup();
    c_.end();
    return true;
  }
  void Cancel() override { EndGroup(); }

 private:
  void Press(int button, float x, float y) override {
    if (button == kLeftButton) GroupClick(x, y);
  }
  void GroupClick(float x, float y);
  // The group under construction ends: NextGroup moves on when members were added.
  void EndGroup();

  // Members added since the group started or was last dissolved.
  int added_ = 0;
  // A member was added since the command started: later members take
  // NextGroup as it stands.
  bool open_ = false;
};

void GroupGesture::GroupClick(float x, float y) {
  Store& store = c_.program.store;
  Surface& surface = c_.view.Area();
  const NodePick pick = PickByNode(store, x, y, 1);
  if (pick.object < 0) return;
  surface.SetMode(DrawMode::Invert);
  const int g = store.GroupOf(pick.object);
  // The marks go and come back as a whole: a node shared with another
  // object carries one mark for both.
  if (g != 0) {
    MarkAllNodes(store, surface, 1);
    for (int o = 0; o < store.ObjCount; ++o) {
      if (store.GroupOf(o) == g) store.Head(o, KindCode) = store.KindOf(o);
    }
    MarkAllNodes(store, surface, 1);
    added_ = 0;
    return;
  }
  if (added_ == 0 && !open_) {
    // A new group starts: its number is one that no object carries. A
    // dissolve in between sets the count back to 0, but the members added
    // before it still wait for the ones to come.
    const int16_t next = store.PeekGroupNumber();
    if (next < 0) {
      c_.cues.WarningCue();
      return;
    }
    store.NextGroup = next;
    c_.status.SetStatus("Grouping #" + std::to_string(next));
  }
  const int o = pick.object;
  MarkAllNodes(store, surface, 1);
  store.Head(o, KindCode) = static_cast<int16_t>(100 * store.NextGroup + store.Head(o, KindCode));
  MarkAllNodes(store, surface, 1);
  ++added_;
  open_ = true;
}

void GroupGesture::EndGroup() {
  Store& store = c_.program.store;
  open_ = false;
  if (added_ <= 0) return;
  added_ = 0;
  const int16_t used = store.NextGroup;
  store.NextGroup = static_cast<int16_t>(std::min<int>(used + 1, Store::kMaxGroup + 1));
  // Past the largest number, or onto a number still carried: the smallest free one.
  const int16_t next = store.PeekGroupNumber();
  store.NextGroup = next >= 0 ? next : used;
}

}  // namespace

std::unique_ptr<Gesture> MakeGesture(Command c, GestureContext& context) {
  switch (c) {
    case Command::Zigzag:
    case Command::Polygon:
    case Command::Curve:
    case Command::ClosedCurve:
      return std::make_unique<PolylineGesture>(context);
    case Command::Circle:
      return std::make_unique<TwoCornerGesture>(context, false);
    case Command::Ellipse:
      return std::make_unique<TwoCornerGesture>(context, true);
    case Command::Arc:
      return std::make_unique<ArcGesture>(context);
    case Command::Box:
      return std::make_unique<BoxGesture>(context);
    case Command::String:
      return std::make_unique<StringGesture>(context);
    case Command::Arrow:
      return std::make_unique<ArrowGesture>(context);
    case Command::Copy:
    case Command::Move:
      return std::make_unique<SelectionGesture>(context, false);
    case Command::Kill:
      return std::make_unique<SelectionGesture>(context, true);
    case Command::Rotate:
      return std::make_unique<RotateGesture>(context);
    case Command::Symmetric:
      return std::make_unique<MirrorGesture>(context);
    case Command::Edit:
      return std::make_unique<EditGesture>(context);
    case Command::Node:
      return std::make_unique<NodeGesture>(context);
    case Command::Number:
      return std::make_unique<NumberGesture>(context);
    case Command::Group:
      return std::make_unique<GroupGesture>(context);
    default:
      return nullptr;
  }
}

}  // namespace vexo
