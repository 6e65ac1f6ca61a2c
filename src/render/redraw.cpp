// SPDX-License-Identifier: MIT
// The whole drawing redrawn: the kept picture given back where it still
// holds, and a large drawing shared out among threads.
#include <algorithm>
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
struct RedrawMemo {
  Settings settings;
  ViewOrigin at;
  PenState pen;
  bool setsFont = false;
  Store::Rows rows;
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

bool Holds(const RedrawMemo& m, const Store& store, const Settings& s, ViewOrigin at,
           const PenState& pen) {
  return store.ObjCount >= m.rows.count && SameView(at, m.at) && SamePen(pen, m.pen) &&
         m.settings == s && store.HoldsRows(m.rows);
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

// Objects from..count-1 shared out among threads, each drawing a run of them
// on a blank surface of its own; then each gathers the ink of every share in
// a band of rows. Every object is drawn in copy mode in the fore colour, so
// the ink of all of them is the picture whatever the order, as long as each
// starts with the pen width it would find in turn. False, drawing nothing,
// when the surface cannot share or the threads cannot start.
bool DrawShared(const Store& store, const Settings& s, Surface& surface, int from, int count,
                ViewOrigin at) {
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
  const int startWidth = surface.PenWidth();
  int w = startWidth;
  for (int k = 0, o = from; k < n; ++k) {
    first[static_cast<std::size_t>(k)] =
        from + static_cast<int>(static_cast<int64_t>(count - from) * k / n);
    for (; o < first[static_cast<std::size_t>(k)]; ++o) w = PenWidthAfter(store, o, w);
    width[static_cast<std::size_t>(k)] = w;
  }
  first[static_cast<std::size_t>(n)] = count;
  const int rows = surface.InkRows();
  std::barrier drawn(n);
  auto work = [&](int k) {
    Surface& share = *shares[static_cast<std::size_t>(k)];
    share.Clear();
    share.SetPenWidth(width[static_cast<std::size_t>(k)]);
    DrawInTurn(store, s, share, first[static_cast<std::size_t>(k)],
               first[static_cast<std::size_t>(k) + 1], at);
    drawn.arrive_and_wait();
    surface.TakeInk(static_cast<int>(static_cast<int64_t>(rows) * k / n),
                    static_cast<int>(static_cast<int64_t>(rows) * (k + 1) / n));
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(n));
  try {
    for (int k = 1; k < n; ++k) threads.emplace_back(work, k);
  } catch (const std::system_error&) {
    // The threads that started wait at the barrier for the rest: let them
    // through on shares left blank, and draw in turn instead.
    for (std::size_t k = threads.size() + 1; k < static_cast<std::size_t>(n); ++k)
      drawn.arrive_and_drop();
    drawn.arrive_and_drop();
    for (std::thread& t : threads) t.join();
    return false;
  }
  work(0);
  for (std::thread& t : threads) t.join();
  // What drawing in turn leaves on the surface: copy mode, the last
  // string's font and print position (drawn again, its ink is already
  // there), and the pen width.
  surface.SetMode(DrawMode::Copy);
  int lastString = -1;
  for (int o = count - 1; o >= from && lastString < 0; --o)
    if (store.KindOf(o) == kString) lastString = o;
  if (lastString >= 0) DrawObject(store, s, surface, lastString, DrawPass::Final, at);
  w = startWidth;
  for (int o = from; o < count; ++o) w = PenWidthAfter(store, o, w);
  surface.SetPenWidth(w);
  return true;
}

}  // namespace

void RedrawAll(const Store& store, const Settings& s, Surface& surface, const GridState& grid,
               ViewOrigin at) {
  const PenState pen = PenOf(surface);
  const FontChoice font = surface.AskedFont();
  std::shared_ptr<RedrawMemo>& memo = surface.Memo();
  int from = 0;
  if (memo && Holds(*memo, store, s, at, pen) && PutBack(*memo, surface, pen, font)) {
    from = memo->rows.count;
  } else {
    surface.Clear();
  }
  const int count = store.ObjCount;
  if (!DrawShared(store, s, surface, from, count, at))
    DrawInTurn(store, s, surface, from, count, at);
  // Kept before the grid, which is drawn over whatever the objects left.
  if (from == 0 || from < count) {
    if (surface.KeepPixels()) {
      if (!memo) memo = std::make_shared<RedrawMemo>();
      Note(*memo, store, s, at, pen, from);
    } else {
      memo.reset();
    }
  }
  if (grid.GridOn) ToggleGrid(surface, grid, at.x, at.y);
}


}  // namespace vexo
