// SPDX-License-Identifier: MIT
// What every exporter works from, and the character access of string objects.
#pragma once

#include <iosfwd>
#include <string>

#include "export/text_encoding.h"
#include "model/store.h"
#include "settings/settings.h"

namespace vexo {

struct ExportContext {
  const Store& store;
  const Settings& settings;
  TextEncoder& encoder;
};

inline constexpr const char* kEol = "\r\n";

// Exporters collect their text in a string and hand it on to the stream a
// block at a time (here, once text holds a block), so that the memory an
// export takes does not grow with the size of its output.
void SpillExportText(std::string& text, std::ostream& out);

// Character n of string object o: its 16-bit code (first byte + 256 x second)
// and whether it is wide (second byte not 0). Bytes outside 0..255 are clamped.
int CodeUnitAt(const Store& store, int o, int n);
bool IsWideAt(const Store& store, int o, int n);

// The code point of character n of string o: a surrogate pair's at the high
// half; a lone surrogate, or the low half of a pair, is returned as it is.
char32_t CodePointAt(const Store& store, int o, int n);

// Appends wide character n of string o in the encoder's set. A high surrogate
// followed by a low surrogate is one character, written at the high one; the
// low one then appends nothing. A lone surrogate is "?".
void AppendWideChar(const ExportContext& ctx, int o, int n, std::string& out);

// Entry i of a table, or an empty text when i is outside it.
template <typename Table>
const std::string& TableText(const Table& table, int i) {
  static const std::string empty;
  if (i < 0 || static_cast<std::size_t>(i) >= table.size()) return empty;
  return table[static_cast<std::size_t>(i)];
}

}  // namespace vexo
