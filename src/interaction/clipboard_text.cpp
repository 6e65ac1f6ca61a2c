// SPDX-License-Identifier: MIT
#include "interaction/clipboard_text.h"

#include <algorithm>
#include <sstream>

#include "files/native_file.h"
#include "render/measure.h"
#include "settings/settings.h"

namespace vexo {

void CopyObjectAcross(const Store& from, int o, Store& to, int slot) {
  if (!from.InRange(o) || !to.InRange(slot)) return;
  for (int h = 0; h < 7; ++h) to.Head(slot, h) = from.Head(o, h);
  const int last = std::min(from.LastInRow(o), static_cast<int>(to.MaxNode));
  for (int i = 0; i <= last; ++i) {
    to.NodeX(slot, i) = from.NodeX(o, i);
    to.NodeY(slot, i) = from.NodeY(o, i);
  }
}

void CopySelection(const Store& from, const Settings& s, const std::vector<int>& objects,
                   long screenWidthTwips, long screenHeightTwips, Store& out) {
  out.Allocate(from.MaxObject, from.MaxNode);
  std::vector<int> newIndex(static_cast<std::size_t>(std::max<int>(from.ObjCount, 0)), -1);
  int n = 0;
  for (int o : objects) {
    if (o < 0 || o >= from.ObjCount || from.KindOf(o) == kArrowHead) continue;
    if (newIndex[static_cast<std::size_t>(o)] >= 0 || !out.InRange(n)) continue;
    CopyObjectAcross(from, o, out, n);
    newIndex[static_cast<std::size_t>(o)] = n++;
  }
  for (int h = 0; h < from.ObjCount && out.InRange(n); ++h) {
    if (from.KindOf(h) != kArrowHead) continue;
    const int owner = from.Head(h, Style);
    if (owner < 0 || owner >= from.ObjCount || newIndex[static_cast<std::size_t>(owner)] < 0) {
      continue;
    }
    CopyObjectAcross(from, h, out, n);
    out.Head(n, Style) = static_cast<int16_t>(newIndex[static_cast<std::size_t>(owner)]);
    ++n;
  }
  out.ObjCount = static_cast<int16_t>(n);
  MeasureExtents(out, s, screenWidthTwips, screenHeightTwips);
}

std::string SelectionText(const Store& from, const Settings& s, const std::vector<int>& objects,
                          long screenWidthTwips, long screenHeightTwips) {
  Store selection;
  CopySelection(from, s, objects, screenWidthTwips, screenHeightTwips, selection);
  return NativeFileText(selection, 100);
}

ClipboardRead ReadClipboardDrawing(const std::string& text, const Store& target, Store& out) {
  out.Allocate(target.MaxObject, target.MaxNode);
  std::istringstream in(text.empty() || text.back() == '\n' ? text : text + "\r\n");
  const ReadResult r = ReadNativeFile(out, in, false);
  if (r.status != ReadResult::Whole || out.ObjCount == 0) return ClipboardRead::NotDrawing;
  const int room = target.MaxObject + 1 - target.ObjCount;
  if (r.stoppedFull || out.ObjCount > room) return ClipboardRead::TooMany;
  return ClipboardRead::Ok;
}

}  // namespace vexo
