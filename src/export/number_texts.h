// SPDX-License-Identifier: MIT
// The number texts and step counts shared by every exporter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "numbers/number_format.h"

namespace vexo {

struct Settings;

// The decimal digits of n written at p, which has room for 20; returns their end.
char* PutDigits(char* p, uint64_t n);
// Floor of v * f (product in single precision) as a plain integer.
std::string IntText(float v, float f);
// The same text appended to out.
void AppendInt(std::string& out, float v, float f);

// v * f in single precision, rounded half up to three decimals, in plain
// decimal: "12.5", "0.25", "-3.2", "0", "7".
std::string Round3Text(float v, float f);
// The same text appended to out: a large export writes millions of them.
void AppendRound3(std::string& out, float v, float f);
// The same text written at p, which has room for kRound3MaxChars; returns its
// end. The bytes after the end, within that room, may be overwritten.
inline constexpr std::size_t kRound3MaxChars = 48;
char* PutRound3(char* p, float v, float f);
// "(x,y)" and the like in one piece: open, x * f, sep, y * f, close; an open
// or close of 0 is left out.
void AppendRound3Pair(std::string& out, char open, float x, char sep, float y, char close,
                      float f = 1);

// Interpolation steps per half segment for a node distance d; never below 1.
int StepCount(float d, const Settings& s);
// The most steps StepCount gives with these settings, at any distance.
int MaxStepCount(const Settings& s);

// The coarser step rule of the PiCTeX curves: 1, 3 or 5 points per parabola.
int PictexStepCount(float d, const Settings& s);

// Steps of an arc's polyline: floor(sweep / (pi / interpolAng)), 0 when that
// is not a positive number. Never more than kMaxPolylineSteps.
int ArcStepCount(float sweep, int interpolAng);

// A full circle at the finest InterpolAng has 65534 steps; a file can hold
// figures far larger than the page, and their polylines and hatches stop here
// rather than filling the disk.
inline constexpr int kMaxPolylineSteps = 65536;

}  // namespace vexo
