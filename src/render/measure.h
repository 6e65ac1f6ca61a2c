// SPDX-License-Identifier: MIT
// The extents of a drawing, what Save and the converter write as the
// drawing's working box and the exports place the figure in. They are worked
// out from the objects' nodes and the strings' measured size, never painted,
// and take exactly the points the screen draws through.
#pragma once

#include <limits>

#include "model/store.h"

namespace vexo {

struct Settings;

// A box on the page that points widen; empty (min above max) until the first.
// It widens as Store::ExtendBounds does, by the same comparisons, so a point
// that is not a number leaves it as it was.
struct PageBox {
  float minX = std::numeric_limits<float>::infinity();
  float maxX = -std::numeric_limits<float>::infinity();
  float minY = std::numeric_limits<float>::infinity();
  float maxY = -std::numeric_limits<float>::infinity();

  void Take(float x, float y) {
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
  }
};

// The box object o adds to the extents. A string is measured at its anchor
// as the screen shows it, through the store's view offset and back.
PageBox ObjectExtents(const Store& store, const Settings& s, int o);

// Widens the store's extents by box b.
void ExtendBounds(Store& store, const PageBox& b);

// Resets the extents (as before a save, for a screen of the given size in
// twips) and widens them over every object.
void MeasureExtents(Store& store, const Settings& s, long screenWidthTwips, long screenHeightTwips);

}  // namespace vexo
