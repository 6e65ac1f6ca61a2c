// SPDX-License-Identifier: MIT
// The main window's ways into the preview, the option panel (with the colour
// panel behind it) and the text demonstration.
#pragma once

namespace vexo {

class frmVexo;

// Sets the window's openers for the preview, the option panel and the
// demonstration.
void InstallPanels(frmVexo& window);

// The option panel as the end of a first start opens it: the option button
// stays enabled. An open panel is brought forward instead.
void ShowOptionPanel(frmVexo& window);

}  // namespace vexo
