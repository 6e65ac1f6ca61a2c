// SPDX-License-Identifier: MIT
// RunDemo, the text demonstration behind the decorative pictures: the drawing
// area and the command column become teletype screens for a while.
#pragma once

namespace vexo {

class frmVexo;

// The double-click handler of imgVjunk(i). Does nothing while the drawing
// holds objects. Returns when every text is typed, Esc was pressed or the
// window was unloaded, with the window as it was before.
void RunDemo(frmVexo& window);

}  // namespace vexo
