// SPDX-License-Identifier: MIT
// Drawing the figure on a surface: objects, the whole figure, grid, node
// markers and the scale strips.
#pragma once

#include "model/store.h"
#include "render/surface.h"

namespace vexo {

struct Settings;

// The main window's grid state.
struct GridState {
  bool GridOn = false;
  int GridPitch = 2;  // millimetres: 2, 5 or 10
  Rgb GridPen = RgbOf(128, 128, 128);
};

// How DrawObject paints: Final in copy mode with fills and text; Trace in the
// caller's draw mode (invert, for rubber bands and markers), strings as outlines
// and boxes without their fill dots.
enum class DrawPass { Final, Trace };

// Where the surface's top-left corner lies on the page: the main window's
// view offset, or the corner of an export's frame.
struct ViewOrigin {
  float x = 0, y = 0;
};
inline ViewOrigin ViewOf(const Store& store) { return {store.ScrollX, store.ScrollY}; }

// Draws object o at S(x, y) = (x - at.x, y - at.y), at the store's view offset
// unless told otherwise. Drawing never changes the store: the extents are
// measured apart (render/measure.h).
void DrawObject(const Store& store, const Settings& s, Surface& surface, int o, DrawPass pass);
void DrawObject(const Store& store, const Settings& s, Surface& surface, int o, DrawPass pass,
                ViewOrigin at);
// The pen width DrawObject leaves on the surface after object o, drawn on a
// surface whose pen was before pixels wide: a thick patterned line or box is
// drawn, and left, in the width it finds.
int PenWidthAfter(const Store& store, int o, int before);
// How many of object o's first nodes DrawObject reads: up to its last, and
// those a kind reads by place (a circle's radius, an arc's angles).
int NodesDrawn(const Store& store, int o);
// Clears the surface, paints every object and, if on, the grid. A surface
// that keeps its picture (the drawing area) gives it back when the drawing is
// the same; a large drawing is shared out among threads.
void RedrawAll(const Store& store, const Settings& s, Surface& surface, const GridState& grid);
void RedrawAll(const Store& store, const Settings& s, Surface& surface, const GridState& grid,
               ViewOrigin at);
// Draws the grid lines in invert mode; a second call removes them.
void ToggleGrid(Surface& surface, const GridState& grid, float scrollX = 0, float scrollY = 0);
// Marks the nodes of every object at the level; returns how many objects were marked.
int MarkAllNodes(const Store& store, Surface& surface, int level);
void MarkObjectNodes(const Store& store, Surface& surface, int level, int o);
void MarkNode(Surface& surface, float x, float y, bool grouped);
// Millimetre ticks on the horizontal and the vertical strip, in blue: the
// page's millimetres from the view's offset, scale strip units per page unit.
void DrawRulers(Surface& horizontal, Surface& vertical, float scale = 1, float scrollX = 0,
                float scrollY = 0);

// The page preview's picture: clears the surface and draws every object in
// its trace form (strings as outline boxes, boxes without fill dots) at page
// coordinates, in copy mode.
void DrawPreview(const Store& store, const Settings& s, Surface& surface);

// What RenderString draws of a string.
enum class StringRender { Text, Outline };

// Character n of string object obj as the screen reads it: NodeX the low
// byte, NodeY the high one; a byte outside 0..255, which only a damaged file
// holds, reads as 0.
char16_t StringCharAt(const Store& store, int obj, int n);

// Draws string object obj with its anchor at surface point (x, y): the text
// or the outline of its box.
void RenderString(const Store& store, const Settings& s, Surface& surface, int obj, float x,
                  float y, StringRender what);

// The measured size of string object obj, as RenderString lays it out: the
// box from the anchor (width and height in page units), and how far a
// superscript rises above the anchor and a subscript reaches below the box.
struct StringBox {
  float width = 0, height = 0;
  int raise = 0, drop = 0;
};
StringBox MeasureString(const Store& store, const Settings& s, int obj);

}  // namespace vexo
