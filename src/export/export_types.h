// The export types, one row each: the converter's name for it, the caption
// of its type button and the pattern of its file list, whose last four
// characters are the extension given to its file names. Index = ExportType.
#pragma once

#include <span>
#include <string>

namespace vexo {

struct ExportTypeRow {
  const char* name;
  const char* caption;
  const char* pattern;
};
std::span<const ExportTypeRow> ExportTypeTable();

// The type of a converter name ("gra", ..., "pdf"); -1 when there is none.
int ExportTypeNamed(const std::string& name);
// The extension of a type's files (".gra", ".tex", ".xbm", ".svg", ".pdf");
// ".tex" for a number outside the table.
std::string ExportExtensionOf(int exportType);

}  // namespace vexo
