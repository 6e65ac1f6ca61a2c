#include "export/export_types.h"

#include <cstring>

namespace vexo {

namespace {

constexpr ExportTypeRow kRows[] = {
    {"gra", "Ngraph (DOS)", "*.gra"},  {"pictex", "PiCTeX", "*.tex"},
    {"eepic", "eepic.sty", "*.tex"},   {"eepicemu", "eepicemu.sty", "*.tex"},
    {"curves", "curves.sty", "*.tex"}, {"xbm", "Xbitmap", "*.xbm"},
    {"tikz", "TikZ", "*.tex"},         {"svg", "SVG", "*.svg"},
    {"pdf", "PDF", "*.pdf"},
};

}  // namespace

std::span<const ExportTypeRow> ExportTypeTable() { return kRows; }

int ExportTypeNamed(const std::string& name) {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (name == kRows[i].name) return static_cast<int>(i);
  }
  return -1;
}

std::string ExportExtensionOf(int exportType) {
  if (exportType < 0 || static_cast<std::size_t>(exportType) >= std::size(kRows)) return ".tex";
  const std::string pattern = kRows[exportType].pattern;
  return pattern.substr(pattern.size() - 4);
}

}  // namespace vexo
