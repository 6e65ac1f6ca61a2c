// SPDX-License-Identifier: MIT
#include "interaction/snap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/geometry.h"
#include "model/kinds.h"

namespace vexo {
namespace {

// The true circle constant: snapping is geometry on the screen, not a number
// that an export repeats.
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
// How far outside its parameter range a crossing may be found and still count
// (an end lying exactly on another outline).
constexpr double kRangeSlack = 1e-9;

struct P2 {
  double x = 0, y = 0;
};

double Cross(P2 a, P2 b) { return a.x * b.y - a.y * b.x; }
double Dot(P2 a, P2 b) { return a.x * b.x + a.y * b.y; }
P2 Sub(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }

bool Finite(double v) { return std::isfinite(v); }

// One piece of an object's outline: a segment, a circle or an axis-parallel
// ellipse (or an arc of one, counter-clockwise as seen), or one piece of a
// curve's parabola with the parameter range the screen draws.
struct Outline {
  enum class Type { Segment, Conic, Parabola };
  Type type = Type::Segment;
  // Segment: x0 y0 x1 y1; Conic: cx cy hx hy; Parabola: xa xb xc ya yb yc.
  double c[6] = {};
  double t0 = 0, t1 = 1;
  bool closed = false;  // a whole circle or ellipse: the parameter wraps
  double minX = 0, minY = 0, maxX = 0, maxY = 0;

  P2 At(double t) const {
    switch (type) {
      case Type::Segment:
        return {c[0] + t * (c[2] - c[0]), c[1] + t * (c[3] - c[1])};
      case Type::Conic:
        return {c[0] + c[2] * std::cos(t), c[1] - c[3] * std::sin(t)};
      case Type::Parabola:
        return {(c[0] * t + c[1]) * t + c[2], (c[3] * t + c[4]) * t + c[5]};
    }
    return {};
  }
  P2 D1(double t) const {
    switch (type) {
      case Type::Segment:
        return {c[2] - c[0], c[3] - c[1]};
      case Type::Conic:
        return {-c[2] * std::sin(t), -c[3] * std::cos(t)};
      case Type::Parabola:
        return {2 * c[0] * t + c[1], 2 * c[3] * t + c[4]};
    }
    return {};
  }
  P2 D2(double t) const {
    switch (type) {
      case Type::Segment:
        return {};
      case Type::Conic:
        return {-c[2] * std::cos(t), c[3] * std::sin(t)};
      case Type::Parabola:
        return {2 * c[0], 2 * c[3]};
    }
    return {};
  }
  bool IsCircle() const { return type == Type::Conic && c[2] == c[3]; }

  // The parameter of a conic's point (x, y), brought into the range when
  // it lies there; false when it lies outside.
  bool ConicParameter(P2 p, double& t) const {
    double a = std::atan2(-(p.y - c[1]) / c[3], (p.x - c[0]) / c[2]);
    if (closed) {
      t = a;
      return true;
    }
    a = t0 + std::fmod(std::fmod(a - t0, kTwoPi) + kTwoPi, kTwoPi);
    if (a <= t1 + kRangeSlack) {
      t = std::min(a, t1);
      return true;
    }
    if (a >= t0 + kTwoPi - kRangeSlack) {  // just before the start
      t = t0;
      return true;
    }
    return false;
  }

  // Brings a parameter found numerically into the range; false when outside.
  bool Normalise(double& t) const {
    if (closed) return true;
    if (type == Type::Conic) {
      const P2 p = At(t);
      return ConicParameter(p, t);
    }
    if (t < t0 - kRangeSlack || t > t1 + kRangeSlack) return false;
    t = std::clamp(t, t0, t1);
    return true;
  }

  // How many chords approximate it for the numeric searches.
  int Pieces() const {
    switch (type) {
      case Type::Segment:
        return 1;
      case Type::Conic:
        return std::max(8, static_cast<int>(std::ceil(128 * (t1 - t0) / kTwoPi)));
      case Type::Parabola:
        return 32;
    }
    return 1;
  }

  void Bound() {
    auto take = [&](P2 p, bool first) {
      if (first) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        return;
      }
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    };
    switch (type) {
      case Type::Segment:
        take({c[0], c[1]}, true);
        take({c[2], c[3]}, false);
        break;
      case Type::Conic:
        take({c[0] - c[2], c[1] - c[3]}, true);
        take({c[0] + c[2], c[1] + c[3]}, false);
        break;
      case Type::Parabola: {
        // The control points of the piece as a quadratic Bezier hold it.
        const P2 a = At(t0);
        const P2 d = D1(t0);
        const double h = (t1 - t0) / 2;
        take(a, true);
        take(At(t1), false);
        take({a.x + h * d.x, a.y + h * d.y}, false);
        break;
      }
    }
  }

  bool Near(P2 q, double r) const {
    return q.x >= minX - r && q.x <= maxX + r && q.y >= minY - r && q.y <= maxY + r;
  }
};

bool AllFinite(const Outline& l) {
  for (double v : l.c) {
    if (!Finite(v)) return false;
  }
  return Finite(l.t0) && Finite(l.t1);
}

void AddSegment(std::vector<Outline>& out, float x0, float y0, float x1, float y1) {
  Outline l;
  l.type = Outline::Type::Segment;
  l.c[0] = x0;
  l.c[1] = y0;
  l.c[2] = x1;
  l.c[3] = y1;
  if (!AllFinite(l)) return;
  l.Bound();
  out.push_back(l);
}

void AddConic(std::vector<Outline>& out, float cx, float cy, float hx, float hy, bool closed,
              double a0 = 0, double a1 = kTwoPi) {
  Outline l;
  l.type = Outline::Type::Conic;
  l.c[0] = cx;
  l.c[1] = cy;
  l.c[2] = hx;
  l.c[3] = hy;
  l.closed = closed;
  l.t0 = closed ? 0 : a0;
  l.t1 = closed ? kTwoPi : a1;
  if (!AllFinite(l) || !(hx > 0) || !(hy > 0)) return;
  if (!closed) {
    // Counter-clockwise from a0: an end below the start lies one turn on.
    l.t0 = std::fmod(l.t0, kTwoPi);
    l.t1 = std::fmod(l.t1, kTwoPi);
    if (l.t1 < l.t0) l.t1 += kTwoPi;
  }
  l.Bound();
  out.push_back(l);
}

void AddParabola(std::vector<Outline>& out, const Parabola& p, double t1) {
  Outline l;
  l.type = Outline::Type::Parabola;
  l.c[0] = p.xa;
  l.c[1] = p.xb;
  l.c[2] = p.xc;
  l.c[3] = p.ya;
  l.c[4] = p.yb;
  l.c[5] = p.yc;
  l.t0 = 0;
  l.t1 = t1;
  if (!AllFinite(l)) return;
  l.Bound();
  out.push_back(l);
}

// The outline pieces of object o, as the screen draws them.
void OutlinesOf(const Store& store, int o, std::vector<Outline>& out) {
  const int kind = store.KindOf(o);
  switch (kind) {
    case kZigzag:
    case kPolygon: {
      const int last = store.LastInRow(o);
      for (int i = 1; i <= last; ++i) {
        AddSegment(out, store.NodeX(o, i - 1), store.NodeY(o, i - 1), store.NodeX(o, i),
                   store.NodeY(o, i));
      }
      break;
    }
    case kCurve:
    case kClosedCurve: {
      const int last = store.LastInRow(o);
      for (int j = 0; j <= last - 2; ++j) {
        AddParabola(out, FitParabolaAt(store, o, j), j == last - 2 ? 2.0 : 1.0);
      }
      break;
    }
    case kCircle: {
      const float r = store.NodeX(o, 2);
      AddConic(out, store.NodeX(o, 0), store.NodeY(o, 0), r, r, true);
      break;
    }
    case kArc: {
      const ArcView a = ArcOf(store, o);
      AddConic(out, a.cx, a.cy, a.r, a.r, false, a.a0, a.a1);
      break;
    }
    case kEllipse: {
      const EllipseView e = EllipseOf(store, o);
      const HalfAxes h = e.Axes();
      AddConic(out, e.cx, e.cy, h.x, h.y, true);
      break;
    }
    case kBox:
    case kFilledBox: {
      const float x0 = store.NodeX(o, 0), y0 = store.NodeY(o, 0);
      const float x1 = store.NodeX(o, 1), y1 = store.NodeY(o, 1);
      AddSegment(out, x0, y0, x1, y0);
      AddSegment(out, x1, y0, x1, y1);
      AddSegment(out, x1, y1, x0, y1);
      AddSegment(out, x0, y1, x0, y0);
      break;
    }
    default:
      break;
  }
}

// ------------------------------------------------------------------ nearest point

// Newton's steps on (P(t) - q) . P'(t) = 0 from t, kept when nearer.
void RefineNearest(const Outline& l, P2 q, double& t, double& best) {
  double u = t;
  for (int k = 0; k < 12; ++k) {
    const P2 p = l.At(u), d1 = l.D1(u), d2 = l.D2(u);
    const P2 e = Sub(p, q);
    const double g = Dot(e, d1);
    const double dg = Dot(d1, d1) + Dot(e, d2);
    if (!(std::fabs(dg) > 0)) break;
    const double step = g / dg;
    u -= step;
    if (!l.closed) u = std::clamp(u, l.t0, l.t1);
    if (std::fabs(step) < 1e-14) break;
  }
  const P2 e = Sub(l.At(u), q);
  const double d = std::sqrt(Dot(e, e));
  if (d < best) {
    best = d;
    t = u;
  }
}

// The point of l nearest to q.
P2 NearestOn(const Outline& l, P2 q) {
  if (l.type == Outline::Type::Segment) {
    const P2 a{l.c[0], l.c[1]};
    const P2 d = l.D1(0);
    const double len2 = Dot(d, d);
    const double s = len2 > 0 ? std::clamp(Dot(Sub(q, a), d) / len2, 0.0, 1.0) : 0.0;
    return l.At(s);
  }
  if (l.IsCircle()) {
    double t = 0;
    const P2 e = Sub(q, {l.c[0], l.c[1]});
    if (e.x == 0 && e.y == 0) return l.At(l.t0);
    if (l.ConicParameter({q.x, q.y}, t)) return l.At(t);
    // Outside the arc: the nearer end.
    const P2 a = l.At(l.t0), b = l.At(l.t1);
    return Dot(Sub(a, q), Sub(a, q)) <= Dot(Sub(b, q), Sub(b, q)) ? a : b;
  }
  const int n = 4 * l.Pieces();
  double bestT = l.t0;
  double best = INFINITY;
  for (int i = 0; i <= n; ++i) {
    const double t = l.t0 + (l.t1 - l.t0) * i / n;
    const P2 e = Sub(l.At(t), q);
    const double d = std::sqrt(Dot(e, e));
    if (d < best) {
      best = d;
      bestT = t;
    }
  }
  RefineNearest(l, q, bestT, best);
  return l.At(bestT);
}

// ------------------------------------------------------------------ crossings

template <typename Take>
void SolveQuadratic(double a, double b, double c, Take take) {
  if (std::fabs(a) < 1e-12 * (std::fabs(b) + std::fabs(c))) {
    if (b != 0) take(-c / b);
    return;
  }
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return;
  // The stable form: no cancellation in either root.
  const double s = std::sqrt(disc);
  const double qq = -0.5 * (b + (b >= 0 ? s : -s));
  if (qq != 0) {
    take(qq / a);
    take(c / qq);
  } else {
    take(0.0);
  }
}

template <typename Take>
void SegmentSegment(const Outline& a, const Outline& b, Take take) {
  const P2 a0{a.c[0], a.c[1]}, b0{b.c[0], b.c[1]};
  const P2 da = a.D1(0), db = b.D1(0);
  const double den = Cross(da, db);
  if (den == 0) return;  // parallel: no single crossing
  const P2 w = Sub(b0, a0);
  const double s = Cross(w, db) / den;
  const double t = Cross(w, da) / den;
  if (s < -kRangeSlack || s > 1 + kRangeSlack || t < -kRangeSlack || t > 1 + kRangeSlack) return;
  take(a.At(std::clamp(s, 0.0, 1.0)));
}

template <typename Take>
void SegmentConic(const Outline& seg, const Outline& con, Take take) {
  const P2 a{seg.c[0], seg.c[1]};
  const P2 d = seg.D1(0);
  const double u0 = (a.x - con.c[0]) / con.c[2], v0 = (a.y - con.c[1]) / con.c[3];
  const double du = d.x / con.c[2], dv = d.y / con.c[3];
  SolveQuadratic(du * du + dv * dv, 2 * (u0 * du + v0 * dv), u0 * u0 + v0 * v0 - 1, [&](double s) {
    if (s < -kRangeSlack || s > 1 + kRangeSlack) return;
    const P2 p = seg.At(std::clamp(s, 0.0, 1.0));
    double t = 0;
    if (con.ConicParameter(p, t)) take(p);
  });
}

template <typename Take>
void SegmentParabola(const Outline& seg, const Outline& par, Take take) {
  const P2 a{seg.c[0], seg.c[1]};
  const P2 d = seg.D1(0);
  const double len2 = Dot(d, d);
  if (!(len2 > 0)) return;
  const P2 n{-d.y, d.x};
  const double qa = n.x * par.c[0] + n.y * par.c[3];
  const double qb = n.x * par.c[1] + n.y * par.c[4];
  const double qc = n.x * (par.c[2] - a.x) + n.y * (par.c[5] - a.y);
  SolveQuadratic(qa, qb, qc, [&](double t) {
    if (t < par.t0 - kRangeSlack || t > par.t1 + kRangeSlack) return;
    const P2 p = par.At(std::clamp(t, par.t0, par.t1));
    const double s = Dot(Sub(p, a), d) / len2;
    if (s < -kRangeSlack || s > 1 + kRangeSlack) return;
    take(p);
  });
}

template <typename Take>
void CircleCircle(const Outline& a, const Outline& b, Take take) {
  const P2 ca{a.c[0], a.c[1]}, cb{b.c[0], b.c[1]};
  const double ra = a.c[2], rb = b.c[2];
  const P2 e = Sub(cb, ca);
  const double d = std::sqrt(Dot(e, e));
  if (d == 0 || d > ra + rb || d < std::fabs(ra - rb)) return;
  const double m = (ra * ra - rb * rb + d * d) / (2 * d);
  const double h = std::sqrt(std::max(0.0, ra * ra - m * m));
  const P2 base{ca.x + m * e.x / d, ca.y + m * e.y / d};
  for (double sign : {1.0, -1.0}) {
    const P2 p{base.x - sign * h * e.y / d, base.y + sign * h * e.x / d};
    double ta = 0, tb = 0;
    if (a.ConicParameter(p, ta) && b.ConicParameter(p, tb)) take(p);
    if (h == 0) break;
  }
}

// Any other pair: the crossings of their chords, each refined by Newton's
// steps on A(s) = B(t) near the pointer.
template <typename Take>
void NumericCrossings(const Outline& a, const Outline& b, P2 q, double r, Take take) {
  const int na = a.Pieces(), nb = b.Pieces();
  std::vector<P2> pa(static_cast<std::size_t>(na) + 1), pb(static_cast<std::size_t>(nb) + 1);
  for (int i = 0; i <= na; ++i)
    pa[static_cast<std::size_t>(i)] = a.At(a.t0 + (a.t1 - a.t0) * i / na);
  for (int j = 0; j <= nb; ++j)
    pb[static_cast<std::size_t>(j)] = b.At(b.t0 + (b.t1 - b.t0) * j / nb);
  // The chords stray from the outline by a little; the reach allows for it.
  const double reach = r + 2;
  const auto nearQ = [&](P2 u, P2 v) {
    return std::max(u.x, v.x) >= q.x - reach && std::min(u.x, v.x) <= q.x + reach &&
           std::max(u.y, v.y) >= q.y - reach && std::min(u.y, v.y) <= q.y + reach;
  };
  for (int i = 0; i < na; ++i) {
    const P2 u0 = pa[static_cast<std::size_t>(i)], u1 = pa[static_cast<std::size_t>(i) + 1];
    if (!nearQ(u0, u1)) continue;
    for (int j = 0; j < nb; ++j) {
      const P2 v0 = pb[static_cast<std::size_t>(j)], v1 = pb[static_cast<std::size_t>(j) + 1];
      if (!nearQ(v0, v1)) continue;
      const P2 du = Sub(u1, u0), dv = Sub(v1, v0);
      const double den = Cross(du, dv);
      if (den == 0) continue;
      const P2 w = Sub(v0, u0);
      const double s = Cross(w, dv) / den, t = Cross(w, du) / den;
      // A little beyond the chord, for ends that meet the other outline.
      if (s < -0.1 || s > 1.1 || t < -0.1 || t > 1.1) continue;
      double sa = a.t0 + (a.t1 - a.t0) * (i + s) / na;
      double tb = b.t0 + (b.t1 - b.t0) * (j + t) / nb;
      bool converged = false;
      for (int k = 0; k < 30; ++k) {
        const P2 f = Sub(a.At(sa), b.At(tb));
        const P2 ja = a.D1(sa), jb = b.D1(tb);
        // [ja, -jb] (ds, dt) = -f
        const double det = -Cross(ja, jb);
        if (det == 0) break;
        const double ds = (-f.x * -jb.y - -jb.x * -f.y) / det;
        const double dt = (ja.x * -f.y - ja.y * -f.x) / det;
        sa += ds;
        tb += dt;
        if (std::fabs(ds) + std::fabs(dt) < 1e-14) {
          converged = true;
          break;
        }
      }
      const P2 f = Sub(a.At(sa), b.At(tb));
      if (!converged && Dot(f, f) > 1e-16) continue;
      if (!a.Normalise(sa) || !b.Normalise(tb)) continue;
      take(a.At(sa));
    }
  }
}

template <typename Take>
void Crossings(const Outline& a, const Outline& b, P2 q, double r, Take take) {
  using T = Outline::Type;
  if (a.type == T::Segment && b.type == T::Segment) return SegmentSegment(a, b, take);
  if (a.type == T::Segment && b.type == T::Conic) return SegmentConic(a, b, take);
  if (a.type == T::Conic && b.type == T::Segment) return SegmentConic(b, a, take);
  if (a.type == T::Segment && b.type == T::Parabola) return SegmentParabola(a, b, take);
  if (a.type == T::Parabola && b.type == T::Segment) return SegmentParabola(b, a, take);
  if (a.IsCircle() && b.IsCircle()) return CircleCircle(a, b, take);
  NumericCrossings(a, b, q, r, take);
}

// The nearest candidate offered so far. A point kind listed earlier wins
// over a nearer one of a later kind; only points within the radius count.
struct Nearest {
  float px, py;
  SnapPoint best;
  double bestD = kSnapRadius;

  void Offer(SnapKind kind, double x, double y, int o = -1, int n = -1) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (!std::isfinite(fx) || !std::isfinite(fy)) return;
    const double d = std::hypot(static_cast<double>(fx) - px, static_cast<double>(fy) - py);
    if (!(d < kSnapRadius)) return;
    if (best.kind != SnapKind::None && (kind > best.kind || (kind == best.kind && d >= bestD))) {
      return;
    }
    best.kind = kind;
    best.x = fx;
    best.y = fy;
    best.object = o;
    best.node = n;
    bestD = d;
  }
};

void OfferNodes(const Store& store, int count, SnapSkip skip, Nearest& near) {
  const auto offer = [&near](SnapKind kind, double x, double y, int o = -1, int n = -1) {
    near.Offer(kind, x, y, o, n);
  };
  bool skipAt = skip.object >= 0 && skip.object < count && store.NodeInRange(skip.node);
  const float skipX = skipAt ? store.NodeX(skip.object, skip.node) : 0;
  const float skipY = skipAt ? store.NodeY(skip.object, skip.node) : 0;
  const auto node = [&](int o, int i) {
    const float x = store.NodeX(o, i), y = store.NodeY(o, i);
    // A closed figure's last node repeats its first: both stay out.
    if (skipAt && o == skip.object && x == skipX && y == skipY) return;
    offer(SnapKind::Node, x, y, o, i);
  };
  for (int o = 0; o < count; ++o) {
    switch (store.KindOf(o)) {
      case kZigzag:
      case kPolygon:
      case kCurve:
      case kClosedCurve:
        for (int i = 0; i <= store.LastInRow(o); ++i) node(o, i);
        break;
      case kArc:
        node(o, 0);
        node(o, 2);
        break;
      case kBox:
      case kFilledBox:
        node(o, 0);
        node(o, 1);
        offer(SnapKind::Node, store.NodeX(o, 0), store.NodeY(o, 1), o);
        offer(SnapKind::Node, store.NodeX(o, 1), store.NodeY(o, 0), o);
        break;
      case kString:
        node(o, 0);
        break;
      default:
        break;
    }
  }
}

void OfferCentres(const Store& store, int count, Nearest& near) {
  const auto offer = [&near](SnapKind kind, double x, double y, int o = -1) {
    near.Offer(kind, x, y, o);
  };
  const auto mid = [](float a, float b) { return (a + b) / 2; };
  for (int o = 0; o < count; ++o) {
    switch (store.KindOf(o)) {
      case kCircle:
      case kEllipse:
        offer(SnapKind::Centre, store.NodeX(o, 0), store.NodeY(o, 0), o);
        break;
      case kArc: {
        const ArcView a = ArcOf(store, o);
        offer(SnapKind::Centre, a.cx, a.cy, o);
        break;
      }
      case kZigzag:
      case kPolygon:
        for (int i = 1; i <= store.LastInRow(o); ++i) {
          offer(SnapKind::Centre, mid(store.NodeX(o, i - 1), store.NodeX(o, i)),
                mid(store.NodeY(o, i - 1), store.NodeY(o, i)), o);
        }
        break;
      case kBox:
      case kFilledBox: {
        const float x0 = store.NodeX(o, 0), y0 = store.NodeY(o, 0);
        const float x1 = store.NodeX(o, 1), y1 = store.NodeY(o, 1);
        const float mx = mid(x0, x1), my = mid(y0, y1);
        offer(SnapKind::Centre, mx, my, o);
        offer(SnapKind::Centre, mx, y0, o);
        offer(SnapKind::Centre, mx, y1, o);
        offer(SnapKind::Centre, x0, my, o);
        offer(SnapKind::Centre, x1, my, o);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

SnapPoint FindSnap(const Store& store, const SnapModes& modes, float px, float py, SnapSkip skip) {
  Nearest nearest{px, py, SnapPoint{}, kSnapRadius};
  SnapPoint& best = nearest.best;
  const auto offer = [&nearest](SnapKind kind, double x, double y) { nearest.Offer(kind, x, y); };
  const int count = std::min<int>(store.ObjCount, store.MaxObject + 1);

  if (modes.nodes) OfferNodes(store, count, skip, nearest);
  if (best.kind == SnapKind::Node) return best;

  if (modes.centres) OfferCentres(store, count, nearest);
  if (best.kind == SnapKind::Centre) return best;
  if (!modes.intersections && !modes.onObjects) return best;

  const P2 q{px, py};
  const double r = kSnapRadius;
  std::vector<Outline> all;
  std::vector<Outline> near;
  for (int o = 0; o < count; ++o) {
    all.clear();
    OutlinesOf(store, o, all);
    for (const Outline& l : all) {
      if (l.Near(q, r)) near.push_back(l);
    }
  }
  if (modes.intersections) {
    for (std::size_t i = 0; i < near.size(); ++i) {
      for (std::size_t j = i + 1; j < near.size(); ++j) {
        Crossings(near[i], near[j], q, r, [&](P2 p) { offer(SnapKind::Intersection, p.x, p.y); });
      }
    }
    if (best.kind == SnapKind::Intersection) return best;
  }
  if (modes.onObjects) {
    for (const Outline& l : near) {
      const P2 p = NearestOn(l, q);
      offer(SnapKind::OnObject, p.x, p.y);
    }
  }
  return best;
}

SnapPoint SnapAngle(float ax, float ay, float px, float py) {
  SnapPoint s;
  s.kind = SnapKind::Angle;
  const double dx = static_cast<double>(px) - ax;
  const double dy = -(static_cast<double>(py) - ay);  // up on the screen
  if (dx == 0 && dy == 0) {
    s.x = ax;
    s.y = ay;
    return s;
  }
  const double step = kPi / 12;
  const double a = std::round(std::atan2(dy, dx) / step) * step;
  const double ux = std::cos(a), uy = std::sin(a);
  const double len = dx * ux + dy * uy;
  s.x = static_cast<float>(ax + len * ux);
  s.y = static_cast<float>(ay - len * uy);
  return s;
}

}  // namespace vexo
