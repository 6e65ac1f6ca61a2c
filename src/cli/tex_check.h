// SPDX-License-Identifier: MIT
// The converter's --check: compiles a written TeX export in a scratch
// document, so that a user learns at once whether it goes into LaTeX.
#pragma once

#include <string>

namespace vexo {

class Store;

inline constexpr int kExitNoTex = 3;

struct TexCheck {
  int exitCode = 0;      // 0 compiles (or nothing to compile), 1 does not, kExitNoTex
  std::string message;   // one line, without the line end
  bool isError = false;  // goes to standard error
};

// True when a string of the drawing holds Japanese text.
bool HoldsWideText(const Store& store);

// Compiles out, the export of exportType, with engine (empty: latex, or
// uplatex when japanese) from PATH in a temporary directory, with a time
// limit. An engine that writes DVI named by the user is followed by dvipdfmx,
// with the class option the driver needs. A page that compiles but would
// lack characters (a font without them) fails too. vexo.sty is taken from
// appDir (or the installed tree beside it) when it is there. codeset is the
// locale's character set.
TexCheck CheckTexExport(const std::string& out, int exportType, bool japanese,
                        const std::string& codeset, const std::string& appDir, int seconds = 60,
                        const std::string& engine = {});

}  // namespace vexo
