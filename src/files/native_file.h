// SPDX-License-Identifier: MIT
// The program's own drawing file (.vxg): a header line, the extents line, and
// per object a seven-number header record followed by its node pairs.
#pragma once

#include <iosfwd>
#include <string>

#include "model/store.h"

namespace vexo {

inline constexpr const char* kNativeHeader = "% Output of vexo";
inline constexpr int kMinScalePercent = 50;
inline constexpr int kMaxScalePercent = 200;

// v * scalePercent / 100, in single precision and in that order; at 100 % the
// value as it is, so that saving an unchanged drawing gives the same file.
float ScaledValue(float v, int scalePercent);

// False when a stored position or length would overflow at the scale.
bool NativeValuesFit(const Store& store, int scalePercent);

// The whole file text for the drawing at the given scale (CR LF line ends).
// Positions and lengths are scaled; angles, aspect ratios, characters and all
// header values are written as stored. The store is not changed.
std::string NativeFileText(const Store& store, int scalePercent);
void WriteNativeFile(const Store& store, std::ostream& out, int scalePercent);

// Writes the file the safe way (WriteFileReplacing). Returns false
// with a short reason in error (and leaves any old file as it was) when the
// scale is outside 50..200, a stored value overflows when scaled, or the file
// cannot be written.
bool WriteNativeFile(const Store& store, const std::string& path, int scalePercent,
                     std::string& error);

struct ReadResult {
  enum Status {
    Whole,       // every record was read (or reading stopped at MemoryFull)
    Damaged,     // a bad record: the objectsRead objects before it are kept
    NotVexo,     // the first line is not the header: nothing was read
    CannotOpen,  // the file could not be opened: nothing was read
    CannotRead,  // reading failed: the objectsRead objects before the failure are
                 // kept; with none the store is as it was
  };
  Status status = Whole;
  int objectsRead = 0;       // objects committed from this file
  bool stoppedFull = false;  // MemoryFull stopped reading with records still unread
  std::string detail;        // what was wrong, for the caller's message; empty when Whole
};

// Reads a drawing into the store. append false replaces the figure (the file's
// extents become the store's), true adds the objects after the existing ones
// (arrow-head owners shifted accordingly, extents kept). Objects are committed
// one by one with CommitObjects; reading stops when that sets MemoryFull. A
// bad record stops reading; so does a last line without its line end (the
// file was cut: its last object is dropped). Nothing is ever written outside
// the store. The caller redraws the figure afterwards.
ReadResult ReadNativeFile(Store& store, std::istream& in, bool append);
// True when the file at path opens and its first line is the header.
bool StartsAsNativeFile(const std::string& path);
ReadResult ReadNativeFile(Store& store, const std::string& path, bool append);

}  // namespace vexo
