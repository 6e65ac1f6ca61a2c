// SPDX-License-Identifier: MIT
// What goes on the system clipboard for a selection and what comes back from
// it: the native drawing text, read and checked before anything touches the
// store. The window puts the text (and the pictures made from the same
// objects) on the clipboard.
#pragma once

#include <string>
#include <vector>

#include "model/store.h"

namespace vexo {

struct Settings;

// The clipboard type of the native drawing text.
inline constexpr const char* kDrawingMimeType = "application/x-vexo-drawing";

// The objects (in the order given, arrow heads left out) copied into a new
// store of out's capacities, followed by the arrow heads they own, with the
// extents measured as a save measures them.
void CopySelection(const Store& from, const Settings& s, const std::vector<int>& objects,
                   long screenWidthTwips, long screenHeightTwips, Store& out);

// The native file text of such a selection, at 100 %.
std::string SelectionText(const Store& from, const Settings& s, const std::vector<int>& objects,
                          long screenWidthTwips, long screenHeightTwips);

enum class ClipboardRead {
  Ok,          // out holds the drawing
  NotDrawing,  // no header, a damaged record, or no object at all
  TooMany,     // more objects than target has free slots
};

// Reads text as a drawing into out (allocated like target) and checks that
// all of it fits beside target's objects. A text cut after its last line end
// (as editors and xclip leave it) is read whole.
ClipboardRead ReadClipboardDrawing(const std::string& text, const Store& target, Store& out);

// Header and nodes of object o of one store into slot to of another.
void CopyObjectAcross(const Store& from, int o, Store& to, int slot);

}  // namespace vexo
