// SPDX-License-Identifier: MIT
// The in-string markup ("^" superscript, "_" subscript, "@" back, "\" escape)
// turned into TeX.
#pragma once

#include <string>

#include "export/export_context.h"

namespace vexo {

// Converts character n of string object o and appends the result to text.
// wide, japanese, escape and script are the caller's state, all starting at 0.
void TexMarkup(const ExportContext& ctx, int o, int n, std::string& text, bool& wide,
               bool& japanese, int& escape, int& script);

// The LaTeX command that prints character c in any engine, or nullptr.
const char* LatexCommandFor(char32_t c);
// Kana, CJK ideographs and symbols, full-width forms: the characters set in
// the Japanese font. Greek, Cyrillic and the like take the Latin text's.
bool IsJapaneseChar(char32_t c);

// Size index of the font tables: 0 for 10 pt, 1 for 12 pt.
inline int SizeIndex(int width) { return width == 12 ? 1 : 0; }

struct TexString {
  std::string text;       // converted, any open script closed
  bool wide = false;      // a character beyond code 255: placed as the screen places it
  bool japanese = false;  // Japanese text: set in the Japanese font
};
// Converts characters 1..LastNode of string o.
TexString ConvertTexString(const ExportContext& ctx, int o);

}  // namespace vexo
