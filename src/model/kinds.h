// SPDX-License-Identifier: MIT
// One home per kind: what a header of each kind may hold, and typed views of
// the kinds whose nodes mean more than a row of points. Readers, writers and
// drawers all decode the nodes here, so a layout is stated once.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "model/store.h"

namespace vexo {

// The header rules of one kind. LastNode lies in lastMin..lastMax (kOpenEnded:
// no upper bound), even where lastEven. Pick and edit nodes are fixed, except
// for the open lines and their closed forms, whose pick and edit node are
// LastNode + followOffset.
struct KindRules {
  static constexpr int16_t kOpenEnded = -1;
  int16_t lastMin, lastMax;
  bool lastEven;
  bool nodesFollowLast;
  int16_t followOffset;
  int16_t pick, edit;
  // Width, Style and Fill ranges (a string's Width is its size, 10 or 12).
  int16_t widthLo, widthHi, styleHi, fillLo, fillHi;
  bool carriesArrowHeads;
};

namespace kinds_detail {
inline constexpr int16_t kOpen = KindRules::kOpenEnded;
// clang-format off
inline constexpr std::array<KindRules, 12> kRules = {{
    // LastNode min, max; even; pick/edit follow LastNode, offset; pick; edit;
    // width lo, hi; style hi; fill lo, hi; carries arrow heads
    {0,  0,     false, false, 0,  0,  0,  0,  0,  0, 0, 0, false}, // no kind 0
    {1,  kOpen, false, true,  0,  0,  0,  0,  2,  3, 0, 0, true},  // zigzag
    {3,  kOpen, false, true,  -1, 0,  0,  0,  2,  3, 0, 0, false}, // polygon
    {2,  kOpen, true,  true,  0,  0,  0,  0,  2,  3, 0, 0, true},  // curve
    {4,  kOpen, true,  true,  -1, 0,  0,  0,  2,  3, 0, 0, false}, // closed curve
    {2,  2,     false, false, 0,  1,  -1, 0,  2,  0, 0, 0, false}, // circle
    {4,  4,     false, false, 0,  2,  -1, 0,  2,  0, 0, 0, true},  // arc
    {2,  2,     false, false, 0,  1,  -1, 0,  2,  0, 0, 0, false}, // ellipse
    {1,  1,     false, false, 0,  1,  -1, 0,  2,  3, 0, 0, false}, // box
    {1,  1,     false, false, 0,  1,  -1, 0,  2,  0, 1, 3, false}, // filled box
    {1,  kOpen, false, false, 0,  0,  -1, 10, 12, 3, 0, 0, false}, // string
    {2,  2,     false, false, 0,  -1, -2, 0,  2,  0, 0, 0, false}, // arrow head
}};
// clang-format on
}  // namespace kinds_detail

// True for the kind codes 1..11.
constexpr bool IsKind(int kind) { return kind >= kZigzag && kind <= kArrowHead; }

// The rules of kind 1..11; any other code gets the rules of no kind.
constexpr const KindRules& RulesOf(int kind) {
  return kinds_detail::kRules[IsKind(kind) ? static_cast<std::size_t>(kind) : 0];
}

// True when an object of the kind may end at node last.
constexpr bool LastNodeSuits(int kind, int last) {
  if (!IsKind(kind)) return false;
  const KindRules& r = RulesOf(kind);
  if (last < r.lastMin) return false;
  if (r.lastMax != KindRules::kOpenEnded && last > r.lastMax) return false;
  return !r.lastEven || last % 2 == 0;
}

// The LastPickNode and LastEditNode an object of the kind ending at node last carries.
constexpr int PickNodeFor(int kind, int last) {
  const KindRules& r = RulesOf(kind);
  return r.nodesFollowLast ? last + r.followOffset : r.pick;
}
constexpr int EditNodeFor(int kind, int last) {
  const KindRules& r = RulesOf(kind);
  return r.nodesFollowLast ? last + r.followOffset : r.edit;
}

// True for the kinds an arrow head may sit on: zigzag, curve and arc.
constexpr bool CarriesArrowHeads(int kind) { return RulesOf(kind).carriesArrowHeads; }

// The half-axes of an ellipse given by radius and aspect, as every surface
// and export draws it: aspect < 1 keeps r across and r * aspect down;
// otherwise r down and r / aspect across.
struct HalfAxes {
  float x, y;
};
constexpr HalfAxes EllipseAxes(float r, float aspect) {
  if (aspect < 1) return {r, r * aspect};
  return {r / aspect, r};
}

// Where node 1 of an ellipse lies: at the end of the half-axis of length r,
// to the right of the centre when aspect < 1, above it otherwise.
constexpr bool AxisEndAcross(float aspect) { return aspect < 1; }
struct Point2 {
  float x, y;
};
constexpr Point2 EllipseAxisEnd(float cx, float cy, float r, float aspect) {
  if (AxisEndAcross(aspect)) return {cx + r, cy};
  return {cx, cy - r};
}

// An ellipse (kind 7): centre in node 0, the axis end in node 1, radius and
// aspect in node 2.
struct EllipseView {
  float cx, cy, r, aspect;
  float ex = 0, ey = 0;  // node 1
  HalfAxes Axes() const { return EllipseAxes(r, aspect); }
};
inline EllipseView EllipseOf(const Store& s, int o) {
  return {s.NodeX(o, 0), s.NodeY(o, 0), s.NodeX(o, 2), s.NodeY(o, 2), s.NodeX(o, 1), s.NodeY(o, 1)};
}
// Writes the nodes of an ellipse; the points are page units.
inline void PutEllipse(Store& s, int o, const EllipseView& e) {
  s.NodeX(o, 0) = e.cx;
  s.NodeY(o, 0) = e.cy;
  s.NodeX(o, 1) = e.ex;
  s.NodeY(o, 1) = e.ey;
  s.NodeX(o, 2) = e.r;
  s.NodeY(o, 2) = e.aspect;
}

// An arc (kind 6): its start point in node 0, the centre in node 1, its end
// point in node 2, the radius and start angle in node 3 and the end angle in
// node 4's Y (radians, counter-clockwise on the screen).
struct ArcView {
  float x0, y0, cx, cy, x1, y1, r, a0, a1;
};
inline ArcView ArcOf(const Store& s, int o) {
  return {s.NodeX(o, 0), s.NodeY(o, 0), s.NodeX(o, 1), s.NodeY(o, 1), s.NodeX(o, 2),
          s.NodeY(o, 2), s.NodeX(o, 3), s.NodeY(o, 3), s.NodeY(o, 4)};
}
// The arc about (cx, cy) of radius r from angle a0 to a1, its ends placed on
// the circle, in the units of the centre.
inline ArcView ArcAround(float cx, float cy, float r, float a0, float a1) {
  return {cx + r * std::cos(a0),
          cy - r * std::sin(a0),
          cx,
          cy,
          cx + r * std::cos(a1),
          cy - r * std::sin(a1),
          r,
          a0,
          a1};
}
// Writes the nodes of an arc (node 4's X is 0); the points are page units.
inline void PutArc(Store& s, int o, const ArcView& a) {
  s.NodeX(o, 0) = a.x0;
  s.NodeY(o, 0) = a.y0;
  s.NodeX(o, 1) = a.cx;
  s.NodeY(o, 1) = a.cy;
  s.NodeX(o, 2) = a.x1;
  s.NodeY(o, 2) = a.y1;
  s.NodeX(o, 3) = a.r;
  s.NodeY(o, 3) = a.a0;
  s.NodeX(o, 4) = 0;
  s.NodeY(o, 4) = a.a1;
}

// A box or filled box (kinds 8 and 9): two opposite corners.
struct BoxView {
  float x0, y0, x1, y1;
};
inline BoxView BoxOf(const Store& s, int o) {
  return {s.NodeX(o, 0), s.NodeY(o, 0), s.NodeX(o, 1), s.NodeY(o, 1)};
}

// An arrow head (kind 11) names its owner in Style and the owner's node it
// sits on in Fill.
struct ArrowOwner {
  int owner, node;
};
inline ArrowOwner ArrowOwnerOf(const Store& s, int o) {
  return {s.Head(o, Style), s.Head(o, Fill)};
}

// Whether node i of an object of the kind holds a position or a length on
// the page in X (Y), which a save at another scale scales, rather than an
// angle, a ratio or a character byte: an arc keeps its angles in the Y of
// nodes 3 and 4, an ellipse its aspect in node 2's, a string its characters
// in the nodes after the anchor.
constexpr bool NodeXIsLength(int kind, int i) { return kind != kString || i == 0; }
constexpr bool NodeYIsLength(int kind, int i) {
  switch (kind) {
    case kArc:
      return i < 3;
    case kEllipse:
      return i < 2;
    case kString:
      return i == 0;
    default:
      return true;
  }
}

}  // namespace vexo
