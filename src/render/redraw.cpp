// SPDX-License-Identifier: MIT
// The whole drawing redrawn: the kept picture given back where it still
// holds, and a large drawing shared out among threads.
#include <algorithm>
#include <atomic>
#include <barrier>
#include <bit>
#include <cstdint>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "render/render.h"
#include "settings/settings.h"

namespace vexo {

void RedrawAll(const Store& store, const Settings& s, Surface& surface, const GridState& grid) {
  RedrawAll(store, s, surface, grid, ViewOf(store));
}

// What a kept picture was drawn from, beside the surface's copy of its pixels
// and state: the objects drawn (their rows bit for bit), the settings, the
// view and the pen the redraw found. While all of them still hold, the
// picture is the one a redraw would paint; objects added after those rows are
// drawn on it, as a redraw draws them last. The mode and the font the redraw
// found are not asked: every object is drawn in copy mode and every string
// chooses its font, so they only decide what is left when no object or no
// string set them.
//
// Where the objects were drawn by threads, the memo also holds the box of
// each one's ink and the pen width it was drawn with, so that a few changed
// or removed objects can be repainted in their part of the picture alone.
struct RedrawMemo {
  Settings settings;
  ViewOrigin at;
  PenState pen;
  bool setsFont = false;
  Store::Rows rows;
  // For objects 0..rows.count-1, or empty.
  std::vector<InkBox> boxes;
  std::vector<int> widths;
};

namespace {

// The pen the surface holds, without the print position, which a clear resets.
PenState PenOf(const Surface& surface) {
  PenState p;
  p.back = surface.BackColor();
  p.fore = surface.ForeColor();
  p.mode = surface.Mode();
  p.width = surface.PenWidth();
  p.style = surface.Pen();
  return p;
}

bool SamePen(const PenState& a, const PenState& b) {
  return a.back == b.back && a.fore == b.fore && a.width == b.width && a.style == b.style;
}

bool SameView(ViewOrigin a, ViewOrigin b) {
  return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
         std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y);
}

bool SameKeys(const RedrawMemo& m, const Settings& s, ViewOrigin at, const PenState& pen) {
  return SameView(at, m.at) && SamePen(pen, m.pen) && m.settings == s;
}

bool Holds(const RedrawMemo& m, const Store& store, const Settings& s, ViewOrigin at,
           const PenState& pen) {
  return store.ObjCount >= m.rows.count && SameKeys(m, s, at, pen) && store.HoldsRows(m.rows);
}

// Gives back the kept picture and what drawing its objects left on the
// surface; false when there is none to give.
bool PutBack(const RedrawMemo& m, Surface& surface, const PenState& pen, const FontChoice& font) {
  if (!surface.PutBackPixels()) return false;
  if (m.rows.count == 0) surface.SetMode(pen.mode);
  if (!m.setsFont && !(surface.AskedFont() == font))
    surface.SetFont(font.name, font.points, font.bold, font.italic);
  return true;
}

// Notes what the picture just drawn, objects from..count-1 added to what was
// given back (all of them when from is 0), was drawn from.
void Note(RedrawMemo& m, const Store& store, const Settings& s, ViewOrigin at, const PenState& pen,
          int from) {
  if (from == 0) {
    m.settings = s;
    m.at = at;
    m.pen = pen;
    m.setsFont = false;
    m.rows.count = 0;  // the copies' room is kept for the next
    m.rows.head.clear();
    m.rows.x.clear();
    m.rows.y.clear();
  }
  for (int o = from; o < store.ObjCount && !m.setsFont; ++o)
    m.setsFont = store.KindOf(o) == kString;
  store.AppendRows(store.ObjCount, m.rows);
}

// Below this many objects a redraw is drawn in one thread: starting threads
// and gathering their ink would cost more than it saves.
constexpr int kShareFrom = 2000;
// The most threads a redraw is shared among.
constexpr int kMostShares = 8;

// Objects from..count-1 in turn on the surface.
void DrawInTurn(const Store& store, const Settings& s, Surface& surface, int from, int count,
                ViewOrigin at) {
  for (int o = from; o < count; ++o) DrawObject(store, s, surface, o, DrawPass::Final, at);
}

// Leaves on the surface what drawing objects from..ObjCount-1 in turn
// leaves: copy mode, the pen width and the last string's font and print
// position (drawn again: its ink is there already). False, with the font and
// print position as they were, when none of them is a string.
bool LeaveAsInTurn(const Store& store, const Settings& s, Surface& surface, ViewOrigin at, int from,
                   int width) {
  surface.SetMode(DrawMode::Copy);
  surface.SetPenWidth(width);
  for (int o = store.ObjCount - 1; o >= from; --o) {
    if (store.KindOf(o) != kString) continue;
    DrawObject(store, s, surface, o, DrawPass::Final, at);
    return true;
  }
  return false;
}

// Objects from..count-1 shared out among threads, each drawing a run of them
// on a blank surface of its own; then each gathers the ink of every share in
// a band of rows. Every object is drawn in copy mode in the fore colour, so
// the ink of all of them is the picture whatever the order, as long as each
// starts with the pen width it would find in turn. False, drawing nothing,
// when the surface cannot share or the threads cannot start.
bool DrawShared(const Store& store, const Settings& s, Surface& surface, int from, int count,
                ViewOrigin at, std::vector<InkBox>& boxes) {
  if (count - from < kShareFrom) return false;
  const unsigned cores = std::thread::hardware_concurrency();
  const int wanted = std::min<int>(kMostShares, static_cast<int>(cores));
  if (wanted < 2) return false;
  const std::vector<Surface*> shares = surface.Shares(wanted);
  const int n = static_cast<int>(shares.size());
  if (n < 2) return false;
  // Runs of objects and the pen width each run starts with.
  std::vector<int> first(static_cast<std::size_t>(n) + 1);
  std::vector<int> width(static_cast<std::size_t>(n));
  int w = surface.PenWidth();
  for (int k = 0, o = from; k < n; ++k) {
    first[static_cast<std::size_t>(k)] =
        from + static_cast<int>(static_cast<int64_t>(count - from) * k / n);
    for (; o < first[static_cast<std::size_t>(k)]; ++o) w = PenWidthAfter(store, o, w);
    width[static_cast<std::size_t>(k)] = w;
  }
  first[static_cast<std::size_t>(n)] = count;
  const int rows = surface.InkRows();
  boxes.assign(static_cast<std::size_t>(count - from), InkBox{});
  std::barrier drawn(n);
  std::atomic<bool> gaveUp{false};
  auto work = [&](int k) {
    Surface& share = *shares[static_cast<std::size_t>(k)];
    share.Clear();
    share.TakeInkBox();
    share.SetPenWidth(width[static_cast<std::size_t>(k)]);
    for (int o = first[static_cast<std::size_t>(k)]; o < first[static_cast<std::size_t>(k) + 1];
         ++o) {
      DrawObject(store, s, share, o, DrawPass::Final, at);
      boxes[static_cast<std::size_t>(o - from)] = share.TakeInkBox();
    }
    drawn.arrive_and_wait();
    if (gaveUp.load()) return;
    surface.TakeInk(static_cast<int>(static_cast<int64_t>(rows) * k / n),
                    static_cast<int>(static_cast<int64_t>(rows) * (k + 1) / n));
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(n));
  try {
    for (int k = 1; k < n; ++k) threads.emplace_back(work, k);
  } catch (const std::system_error&) {
    // The threads that started wait at the barrier for the rest: let them
    // through, taking no ink (the other shares were never cleared), and
    // draw in turn instead.
    gaveUp.store(true);
    for (std::size_t k = threads.size() + 1; k < static_cast<std::size_t>(n); ++k)
      drawn.arrive_and_drop();
    drawn.arrive_and_drop();
    for (std::thread& t : threads) t.join();
    boxes.clear();
    return false;
  }
  work(0);
  for (std::thread& t : threads) t.join();
  for (int o = first[static_cast<std::size_t>(n) - 1]; o < count; ++o)
    w = PenWidthAfter(store, o, w);
  LeaveAsInTurn(store, s, surface, at, from, w);
  return true;
}

// The pen width each object from..count-1 is drawn with, drawing in turn
// from a pen of width w.
void Widths(const Store& store, int from, int count, int w, std::vector<int>& widths) {
  widths.resize(static_cast<std::size_t>(std::max(from, 0)));
  for (int o = from; o < count; ++o) {
    widths.push_back(w);
    w = PenWidthAfter(store, o, w);
  }
}

// Notes the ink boxes and pen widths of objects from..count-1, given by the
// threads that drew them or, for a few added in turn, by drawing them again
// on the scratch; without boxes for the objects before, none are noted.
void NoteBoxes(RedrawMemo& m, const Store& store, const Settings& s, Surface& surface,
               ViewOrigin at, const PenState& pen, int from, std::vector<InkBox>& drawn) {
  const int count = store.ObjCount;
  if (m.boxes.size() != static_cast<std::size_t>(from) || (from == 0 && drawn.empty())) {
    m.boxes.clear();
    m.widths.clear();
    return;
  }
  const int w = from == 0
                    ? pen.width
                    : PenWidthAfter(store, from - 1, m.widths[static_cast<std::size_t>(from - 1)]);
  Widths(store, from, count, w, m.widths);
  if (drawn.size() == static_cast<std::size_t>(count - from)) {
    m.boxes.insert(m.boxes.end(), drawn.begin(), drawn.end());
    return;
  }
  Surface* scratch = count - from < kShareFrom ? surface.Scratch() : nullptr;
  if (!scratch) {
    m.boxes.clear();
    m.widths.clear();
    return;
  }
  scratch->TakeInkBox();
  for (int o = from; o < count; ++o) {
    scratch->SetPenWidth(m.widths[static_cast<std::size_t>(o)]);
    DrawObject(store, s, *scratch, o, DrawPass::Final, at);
    m.boxes.push_back(scratch->TakeInkBox());
  }
}

// The most changed or removed objects repainted in their part of the picture.
constexpr std::size_t kMostRepainted = 256;

// Parts of the picture to repaint, apart from each other: a box that meets
// one already there is joined with it. Past a few parts they become one.
struct Areas {
  static constexpr std::size_t kMost = 32;
  std::vector<InkBox> boxes;
  void Add(InkBox b) {
    if (b.Empty()) return;
    for (bool joined = true; joined;) {
      joined = false;
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i].Meets(b)) continue;
        b.Add(boxes[i]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
        joined = true;
        break;
      }
    }
    boxes.push_back(b);
    if (boxes.size() > kMost) {
      InkBox all;
      for (const InkBox& a : boxes) all.Add(a);
      boxes.assign(1, all);
    }
  }
  // How many objects' drawings the parts take.
  int Meeting(const std::vector<InkBox>& objects) const {
    int n = 0;
    for (const InkBox& a : boxes)
      for (const InkBox& o : objects) n += o.Meets(a);
    return n;
  }
};

// Repaints the parts of the kept picture that a few objects changed in place
// or removed from one place cover: the scratch is cleared there, every object
// whose ink meets a part is drawn on it in the width it is drawn with in
// turn, and that part of the scratch goes over the kept picture. Outside them
// no object's ink changed. False, doing nothing, for any other change.
bool Repaint(RedrawMemo& m, const Store& store, const Settings& s, Surface& surface, ViewOrigin at,
             const PenState& pen, const FontChoice& font) {
  const int count = store.ObjCount, kept = m.rows.count;
  if (m.boxes.size() != static_cast<std::size_t>(kept) || count > kept || count == 0 ||
      !SameKeys(m, s, at, pen))
    return false;
  const int gone = kept - count;
  // What drawing an object reads of its row: a removal moves only that.
  const auto holds = [&](int k, int o, int skipSlot) {
    return store.HoldsRow(m.rows, k, o, skipSlot, NodesDrawn(store, o));
  };
  int first = 0;  // before it every object holds
  while (first < count && holds(first, first, -1)) ++first;
  const auto old = [&](int o) { return static_cast<std::size_t>(o < first ? o : o + gone); };
  std::vector<int> widths;
  Widths(store, 0, count, pen.width, widths);
  std::vector<int> changed;
  for (int o = first; o < count; ++o) {
    // An arrow head's owner is renumbered when an object before it goes; it
    // is drawn from its own nodes alone.
    const int skip = store.KindOf(o) == kArrowHead ? Style : -1;
    if (holds(static_cast<int>(old(o)), o, skip) &&
        widths[static_cast<std::size_t>(o)] == m.widths[old(o)])
      continue;
    changed.push_back(o);
    if (changed.size() + static_cast<std::size_t>(gone) > kMostRepainted) return false;
  }
  Surface* scratch = surface.Scratch();
  if (!scratch) return false;
  Areas areas;
  for (int o = first; o < first + gone; ++o) areas.Add(m.boxes[static_cast<std::size_t>(o)]);
  std::vector<InkBox> boxes(static_cast<std::size_t>(count));
  for (int o = 0; o < count; ++o) boxes[static_cast<std::size_t>(o)] = m.boxes[old(o)];
  scratch->TakeInkBox();
  for (int o : changed) {
    areas.Add(m.boxes[old(o)]);
    scratch->SetPenWidth(widths[static_cast<std::size_t>(o)]);
    DrawObject(store, s, *scratch, o, DrawPass::Final, at);
    boxes[static_cast<std::size_t>(o)] = scratch->TakeInkBox();
    areas.Add(boxes[static_cast<std::size_t>(o)]);
  }
  // Parts that many objects meet are drawn faster by threads.
  if (areas.Meeting(boxes) > kShareFrom || !PutBack(m, surface, pen, font)) return false;
  for (const InkBox& area : areas.boxes) {
    scratch->ClearBox(area);
    for (int o = 0; o < count; ++o) {
      if (!boxes[static_cast<std::size_t>(o)].Meets(area)) continue;
      scratch->SetPenWidth(widths[static_cast<std::size_t>(o)]);
      DrawObject(store, s, *scratch, o, DrawPass::Final, at);
    }
    surface.CopyBox(area);
  }
  // As after a clear when no string sets them.
  if (!LeaveAsInTurn(
          store, s, surface, at, 0,
          PenWidthAfter(store, count - 1, widths[static_cast<std::size_t>(count - 1)]))) {
    if (!(surface.AskedFont() == font))
      surface.SetFont(font.name, font.points, font.bold, font.italic);
    surface.SetPrintPosition(0, 0);
  }
  Note(m, store, s, at, pen, 0);
  m.boxes = std::move(boxes);
  m.widths = std::move(widths);
  return true;
}

}  // namespace

void RedrawAll(const Store& store, const Settings& s, Surface& surface, const GridState& grid,
               ViewOrigin at) {
  const PenState pen = PenOf(surface);
  const FontChoice font = surface.AskedFont();
  std::shared_ptr<RedrawMemo>& memo = surface.Memo();
  const int count = store.ObjCount;
  int from = 0;
  if (memo && Holds(*memo, store, s, at, pen) && PutBack(*memo, surface, pen, font)) {
    from = memo->rows.count;
  } else if (memo && Repaint(*memo, store, s, surface, at, pen, font)) {
    surface.KeepPixels();
    if (grid.GridOn) ToggleGrid(surface, grid, at.x, at.y);
    return;
  } else {
    surface.Clear();
    if (memo) {
      memo->boxes.clear();
      memo->widths.clear();
    }
  }
  std::vector<InkBox> drawn;
  if (!DrawShared(store, s, surface, from, count, at, drawn))
    DrawInTurn(store, s, surface, from, count, at);
  // Kept before the grid, which is drawn over whatever the objects left.
  if (from == 0 || from < count) {
    if (surface.KeepPixels()) {
      if (!memo) memo = std::make_shared<RedrawMemo>();
      Note(*memo, store, s, at, pen, from);
      NoteBoxes(*memo, store, s, surface, at, pen, from, drawn);
    } else {
      memo.reset();
    }
  }
  if (grid.GridOn) ToggleGrid(surface, grid, at.x, at.y);
}

}  // namespace vexo
