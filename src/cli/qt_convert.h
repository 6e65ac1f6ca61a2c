// SPDX-License-Identifier: MIT
// The converter with Qt started (offscreen, never a display): the PDF and
// bitmap exports, the TeX check, and every other request the same way.
#pragma once

namespace vexo {

// As RunCli, for any request, with the font probe and the screen from Qt.
int RunCliWithQt(int argc, char** argv);

}  // namespace vexo
