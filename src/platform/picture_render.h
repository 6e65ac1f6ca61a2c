// SPDX-License-Identifier: MIT
// A drawing as a picture for other programs: black on white, one pixel per
// page unit (4 px/mm), cut to the drawing's extents.
#pragma once

#include <QImage>

namespace vexo {

class Store;
struct Settings;

// The figure of store over its current extents; a null image when there is
// nothing to show or the frame is too large. The store's view and extents
// are left as they were.
QImage RenderPicture(const Store& store, const Settings& s);

}  // namespace vexo
