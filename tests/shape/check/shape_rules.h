// SPDX-License-Identifier: MIT
// The shape rules over a source tree: layered includes between the folders of
// src/, file lengths and function lengths in src/ and tests/.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vexo::shape {

struct Fault {
  std::string key;   // what the open-faults file names: "lines src/x.cpp"
  std::string text;  // what is shown
};

struct Function {
  std::string name;
  int firstLine = 0;  // the first line of its head (template or return type)
  int lines = 0;      // from the opening brace's line to the closing one's
  bool textTable = false;
};

// The text with comments and literals blanked and preprocessor lines emptied.
std::string CodeOnly(const std::string& s);

// The function definitions of one source file.
std::vector<Function> FunctionsOf(const std::string& raw);

// layers: from the bottom up, each one folder of src/ or several of one level
// joined by '|'. An include named by a key in allowed is let pass (and left
// out of the search for cycles).
std::vector<Fault> CheckLayers(const std::filesystem::path& root,
                               const std::vector<std::string>& layers,
                               const std::set<std::string>& allowed);
std::vector<Fault> CheckFiles(const std::filesystem::path& root);
std::vector<Fault> CheckFunctions(const std::filesystem::path& root);

}  // namespace vexo::shape
