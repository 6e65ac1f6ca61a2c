// SPDX-License-Identifier: MIT
// The rules of the shape check (see shape_check.cpp), apart from its command
// line so that the tests can hand them small trees.
#include "shape/check/shape_rules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace vexo::shape {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxFileLines = 800;
constexpr int kMaxFunctionLines = 120;
constexpr const char* kTextTableMarker = "shape: text table";

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int CountLines(const std::string& text) {
  int n = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  if (!text.empty() && text.back() != '\n') ++n;
  return n;
}

// Source files under root/dir, as paths relative to root, sorted.
std::vector<std::string> SourceFiles(const fs::path& root, const std::string& dir) {
  std::vector<std::string> out;
  if (!fs::is_directory(root / dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    if (ext == ".cpp" || ext == ".h") out.push_back(fs::relative(e.path(), root).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

// The text with comments, string and character literals blanked out (line
// breaks kept, so line numbers stay) and preprocessor lines emptied.
std::string CodeOnly(const std::string& s) {
  std::string out = s;
  size_t i = 0;
  const size_t n = s.size();
  bool lineStart = true;
  auto blank = [&](size_t from, size_t to) {
    for (size_t k = from; k < to && k < n; ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  while (i < n) {
    const char c = s[i];
    if (c == '\n') {
      lineStart = true;
      ++i;
      continue;
    }
    if (lineStart && c == '#') {
      size_t j = i;
      while (j < n && !(s[j] == '\n' && s[j - 1] != '\\')) ++j;
      blank(i, j);
      i = j;
      continue;
    }
    if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
    if (c == '/' && i + 1 < n && s[i + 1] == '/') {
      size_t j = s.find('\n', i);
      if (j == std::string::npos) j = n;
      blank(i, j);
      i = j;
    } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      size_t j = s.find("*/", i + 2);
      j = j == std::string::npos ? n : j + 2;
      blank(i, j);
      i = j;
    } else if (c == 'R' && i + 1 < n && s[i + 1] == '"' &&
               (i == 0 ||
                !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_') ||
                s[i - 1] == 'u' || s[i - 1] == 'U' || s[i - 1] == 'L' || s[i - 1] == '8')) {
      const size_t open = s.find('(', i + 2);
      const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
      size_t j = s.find(close, open);
      j = j == std::string::npos ? n : j + close.size();
      blank(i + 1, j);
      i = j;
    } else if (c == '"' ||
               (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1])) &&
                               i + 1 < n && std::isxdigit(static_cast<unsigned char>(s[i + 1]))))) {
      // A quote between two hex digits is a digit separator (1'000), not a literal.
      size_t j = i + 1;
      while (j < n && s[j] != c && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      blank(i + 1, j);
      i = j + 1;
    } else {
      ++i;
    }
  }
  return out;
}

// ---- layers ----

namespace {

// The folder of src/ a file sits in, or that an include names ("ui/main/x.h").
std::string FolderOf(const std::string& pathInSrc) {
  const size_t slash = pathInSrc.rfind('/');
  return slash == std::string::npos ? std::string() : pathInSrc.substr(0, slash);
}

}  // namespace

std::vector<Fault> CheckLayers(const fs::path& root, const std::vector<std::string>& layers,
                               const std::set<std::string>& allowed) {
  std::map<std::string, int> level;
  for (size_t i = 0; i < layers.size(); ++i) {
    std::stringstream parts(layers[i]);
    std::string folder;
    while (std::getline(parts, folder, '|')) level[folder] = static_cast<int>(i);
  }
  std::vector<Fault> faults;
  // folder -> folder it includes -> the first file that does so
  std::map<std::string, std::map<std::string, std::string>> edges;
  std::set<std::string> folders;
  for (const std::string& file : SourceFiles(root, "src")) {
    const std::string from = FolderOf(file.substr(4));
    folders.insert(from);
    std::istringstream in(ReadFile(root / file));
    std::string line;
    while (std::getline(in, line)) {
      size_t p = line.find_first_not_of(" \t");
      if (p == std::string::npos || line.compare(p, 8, "#include") != 0) continue;
      const size_t q1 = line.find('"', p);
      const size_t q2 = q1 == std::string::npos ? q1 : line.find('"', q1 + 1);
      if (q2 == std::string::npos) continue;  // <...>: not ours
      const std::string to = FolderOf(line.substr(q1 + 1, q2 - q1 - 1));
      if (to.empty() || to == from || !fs::is_directory(root / "src" / to)) continue;
      edges[from].emplace(to, file);
    }
  }
  for (const std::string& f : folders)
    if (!level.count(f))
      faults.push_back({"folder " + f, "src/" + f +
                                           " is not in the layer order (VEXO_LAYERS in "
                                           "CMakeLists.txt): give it its place there"});
  for (const auto& [from, tos] : edges) {
    for (const auto& [to, file] : tos) {
      if (!level.count(from) || !level.count(to)) continue;
      if (level[to] >= level[from])
        faults.push_back({"include " + from + " -> " + to,
                          file + " includes " + to + "/, which is not below " + from + "/" +
                              (level[to] == level[from] ? " (same layer)" : " (points up)")});
    }
  }
  // With the order, a cycle needs an include that points up; look for one among
  // the edges that are not listed as open faults as well, so the list cannot
  // hide a second way round.
  std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& f) {
    state[f] = 1;
    path.push_back(f);
    for (const auto& [to, file] : edges[f]) {
      if (allowed.count("include " + f + " -> " + to)) continue;
      if (state[to] == 1) {
        std::string cycle;
        for (auto it = std::find(path.begin(), path.end(), to); it != path.end(); ++it)
          cycle += *it + " -> ";
        faults.push_back({"cycle " + cycle + to, "include cycle: " + cycle + to});
      } else if (state[to] == 0) {
        visit(to);
      }
    }
    path.pop_back();
    state[f] = 2;
  };
  for (const std::string& f : folders)
    if (state[f] == 0) visit(f);
  return faults;
}

// ---- files ----

std::vector<Fault> CheckFiles(const fs::path& root) {
  std::vector<Fault> faults;
  for (const char* dir : {"src", "tests"}) {
    for (const std::string& file : SourceFiles(root, dir)) {
      const int lines = CountLines(ReadFile(root / file));
      if (lines > kMaxFileLines)
        faults.push_back({"lines " + file, file + " has " + std::to_string(lines) +
                                               " lines (at most " + std::to_string(kMaxFileLines) +
                                               ")"});
    }
  }
  return faults;
}

// ---- functions ----

namespace {

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool HasWord(const std::string& s, const std::string& word) {
  for (size_t p = s.find(word); p != std::string::npos; p = s.find(word, p + 1)) {
    const bool before = p == 0 || !IsIdentChar(s[p - 1]);
    const bool after = p + word.size() >= s.size() || !IsIdentChar(s[p + word.size()]);
    if (before && after) return true;
  }
  return false;
}

std::string FirstWord(const std::string& head) {
  size_t p = 0;
  if (HasWord(head.substr(0, 8), "template")) {
    // Skip template <...>.
    int depth = 0;
    for (p = head.find('<'); p < head.size(); ++p) {
      if (head[p] == '<') ++depth;
      if (head[p] == '>' && --depth == 0) break;
    }
    ++p;
  }
  while (p < head.size() && !IsIdentChar(head[p])) ++p;
  size_t e = p;
  while (e < head.size() && IsIdentChar(head[e])) ++e;
  return p < head.size() ? head.substr(p, e - p) : std::string();
}

// The name before the parameter list: the last qualified name before the
// first '(' that is not inside <...>.
std::string FunctionName(const std::string& head) {
  size_t paren = head.find('(');
  if (head.find("operator") != std::string::npos && head.find("operator") < paren)
    paren = head.find('(', head.find("operator") + 9);
  size_t e = paren;
  while (e > 0 && std::isspace(static_cast<unsigned char>(head[e - 1]))) --e;
  size_t b = e;
  while (b > 0 && (IsIdentChar(head[b - 1]) || head[b - 1] == ':' || head[b - 1] == '~' ||
                   std::string("=<>!+-*/&|[]").find(head[b - 1]) != std::string::npos))
    --b;
  std::string name = head.substr(b, e - b);
  if (name.empty()) return "(unnamed)";
  // A macro (TEST_F) is named with its arguments.
  const bool macro = name.size() >= 4 && std::all_of(name.begin(), name.end(), [](char c) {
                       return std::isupper(static_cast<unsigned char>(c)) || c == '_';
                     });
  if (macro) {
    const size_t close = head.find(')', paren);
    std::string args;
    for (size_t k = paren; k <= close && k < head.size(); ++k)
      if (!std::isspace(static_cast<unsigned char>(head[k])))
        args += head[k] == ',' ? std::string(", ") : std::string(1, head[k]);
    name += args;
  }
  return name;
}

// What a brace opens, read from the text between the end of the previous
// declaration and the brace.
enum class Brace { Scope, Function, Data };

Brace Classify(const std::string& rawHead) {
  std::string head;
  for (char c : rawHead) head += c == '\n' ? ' ' : c;
  const std::string first = FirstWord(head);
  if (first == "namespace" || first == "extern") return Brace::Scope;
  // An '=' outside parentheses and not part of an operator's name: an initialiser.
  int depth = 0;
  for (size_t i = 0; i < head.size(); ++i) {
    const char c = head[i];
    if (c == '(' || c == '[') ++depth;
    if (c == ')' || c == ']') --depth;
    if (c == '=' && depth == 0) {
      const size_t op = head.rfind("operator", i);
      const bool inOperatorName = op != std::string::npos && head.find('(', op) > i;
      if (!inOperatorName) return Brace::Data;
    }
  }
  if (first == "enum") return Brace::Data;
  if (first == "class" || first == "struct" || first == "union") {
    return head.find('(') == std::string::npos || head.find(')') < head.find(':')
               ? Brace::Scope
               : Brace::Function;  // struct S f() { ... }
  }
  if (head.find('(') != std::string::npos && head.find(')') != std::string::npos)
    return Brace::Function;
  if (HasWord(head, "class") || HasWord(head, "struct") || HasWord(head, "union"))
    return Brace::Scope;
  return Brace::Data;
}

// After the parameters, a ':' (not '::') opens a constructor's member list.
bool HasMemberList(const std::string& head) {
  int depth = 0;
  bool seenParams = false;
  for (size_t i = 0; i < head.size(); ++i) {
    const char c = head[i];
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) seenParams = true;
    if (c == ':' && depth == 0 && seenParams) {
      const bool scope =
          (i + 1 < head.size() && head[i + 1] == ':') || (i > 0 && head[i - 1] == ':');
      if (!scope) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<Function> FunctionsOf(const std::string& raw) {
  const std::string code = CodeOnly(raw);
  std::vector<int> markerLines;
  {
    std::istringstream in(raw);
    std::string line;
    for (int no = 1; std::getline(in, line); ++no)
      if (line.find(kTextTableMarker) != std::string::npos) markerLines.push_back(no);
  }
  std::vector<Function> out;
  std::vector<Brace> stack;
  std::string head;
  int headLine = 0;     // line of the head's first character
  int lastEndLine = 0;  // line of the previous declaration's end
  int line = 1;
  int inFunction = 0;  // depth of braces inside the current function
  int functionStart = 0;
  std::string functionName;
  bool functionMarked = false;
  int memberBraces = 0;  // braces of a member list: a_{1}
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '\n') ++line;
    if (inFunction > 0) {
      if (c == '{') ++inFunction;
      if (c == '}' && --inFunction == 0) {
        out.push_back({functionName, headLine, line - functionStart + 1, functionMarked});
        head.clear();
        lastEndLine = line;
      }
      continue;
    }
    if (memberBraces > 0) {
      head += c;
      if (c == '{') ++memberBraces;
      if (c == '}') --memberBraces;
      continue;
    }
    if (c == '{') {
      const bool dataScope = !stack.empty() && stack.back() == Brace::Data;
      const Brace kind = dataScope ? Brace::Data : Classify(head);
      if (kind == Brace::Function && HasMemberList(head)) {
        // a_{1} in a member list, unless the brace follows the list's end.
        size_t k = head.find_last_not_of(" \t\n");
        if (k != std::string::npos && (IsIdentChar(head[k]) || head[k] == '>')) {
          head += c;
          memberBraces = 1;
          continue;
        }
      }
      if (kind == Brace::Function) {
        inFunction = 1;
        functionStart = line;
        functionName = FunctionName(head);
        functionMarked = std::any_of(markerLines.begin(), markerLines.end(),
                                     [&](int m) { return m > lastEndLine && m <= headLine; });
        continue;
      }
      stack.push_back(kind);
      head.clear();
      lastEndLine = line;
    } else if (c == '}') {
      if (!stack.empty()) stack.pop_back();
      head.clear();
      lastEndLine = line;
    } else if (c == ';' && (stack.empty() || stack.back() != Brace::Data)) {
      head.clear();
      lastEndLine = line;
    } else {
      if (head.find_first_not_of(" \t\n") == std::string::npos &&
          !std::isspace(static_cast<unsigned char>(c)))
        headLine = line;
      // An access label ends nothing but is no part of the next head.
      head += c;
      if (c == ':' &&
          (HasWord(head, "public") || HasWord(head, "private") || HasWord(head, "protected")) &&
          head.find('(') == std::string::npos && head.find("::") == std::string::npos &&
          (i + 1 >= code.size() || code[i + 1] != ':')) {
        head.clear();
        lastEndLine = line;
      }
    }
  }
  return out;
}

std::vector<Fault> CheckFunctions(const fs::path& root) {
  std::vector<Fault> faults;
  for (const char* dir : {"src", "tests"}) {
    for (const std::string& file : SourceFiles(root, dir)) {
      for (const Function& f : FunctionsOf(ReadFile(root / file))) {
        if (f.lines <= kMaxFunctionLines || f.textTable) continue;
        faults.push_back({"function " + file + " " + f.name,
                          file + ":" + std::to_string(f.firstLine) + ": " + f.name + " has " +
                              std::to_string(f.lines) + " lines (at most " +
                              std::to_string(kMaxFunctionLines) + ")"});
      }
    }
  }
  return faults;
}

}  // namespace vexo::shape
