// SPDX-License-Identifier: MIT
// The shape check's rules on small trees and snippets: what they must see as a
// function, and which includes and lengths they must refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "shape/check/shape_rules.h"

namespace vexo::shape {
namespace {

namespace fs = std::filesystem;

std::string Lines(int n, const std::string& line) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line + "\n";
  return s;
}

// A function whose braces stand on lines of their own, n lines in all.
std::string FunctionOfLines(const std::string& name, int n) {
  return "int " + name + "() {\n" + Lines(n - 2, "  ++x;") + "}\n";
}

void Put(const fs::path& root, const std::string& file, const std::string& text) {
  fs::create_directories((root / file).parent_path());
  std::ofstream(root / file) << text;
}

std::vector<std::string> Keys(const std::vector<Fault>& faults) {
  std::vector<std::string> keys;
  for (const Fault& f : faults) keys.push_back(f.key);
  return keys;
}

struct FunctionCase {
  const char* what;
  std::string code;
  std::vector<std::string> names;  // in order
};

TEST(ShapeRules, FunctionsAreFoundWhereverBracesAppear) {
  const std::vector<FunctionCase> cases = {
      {"a plain function", "int f(int a) {\n  return a;\n}\n", {"f"}},
      {"braces in literals and comments",
       "const char* s = \"}{\";\nint f() {\n  char c = '{';  // }\n  /* } */ return R\"(}})\"[0] + "
       "c;\n}\n",
       {"f"}},
      {"a digit separator is no character literal",
       "int f() { return 1'000; }\nint g() { return 2; }\n",
       {"f", "g"}},
      {"a member list with braces",
       "struct S {\n  S(int a) : a_{a}, b_(2), c_{} {\n    x();\n  }\n  int a_ = 0;\n};\n",
       {"S"}},
      {"operators, templates and trailing qualifiers",
       "struct S {\n  bool operator==(const S& o) const { return true; }\n};\n"
       "template <class T> T Twice(T t) noexcept { return t + t; }\n",
       {"operator==", "Twice"}},
      {"tables, enums and classes are no functions",
       "namespace n {\nconst int kT[] = {1, 2, 3};\nenum class E : int { A, B };\n"
       "class C : public B {\n public:\n  void M() {}\n};\n}  // namespace n\n",
       {"M"}},
      {"a lambda belongs to its function",
       "int f() {\n  auto l = [](int q) { return q; };\n  return l(1);\n}\n",
       {"f"}},
      {"a test macro is named with its arguments",
       "TEST(Suite, Name) {\n}\n",
       {"TEST(Suite, Name)"}},
      {"extern blocks hold functions", "extern \"C\" {\nint g() { return 0; }\n}\n", {"g"}},
  };
  for (const FunctionCase& c : cases) {
    std::vector<std::string> names;
    for (const Function& f : FunctionsOf(c.code)) names.push_back(f.name);
    EXPECT_EQ(names, c.names) << c.what;
  }
}

TEST(ShapeRules, AFunctionRunsFromItsOpeningBraceToItsClosingOne) {
  const std::vector<Function> fs = FunctionsOf(
      "// a comment\nint\nLong(int a,\n     int b)\n{\n  ++a;\n}\nint Short() { return 0; }\n");
  ASSERT_EQ(fs.size(), 2u);
  EXPECT_EQ(fs[0].firstLine, 2);
  EXPECT_EQ(fs[0].lines, 3);
  EXPECT_EQ(fs[1].lines, 1);
}

TEST(ShapeRules, OnlyAMarkerAboveAFunctionMakesItATextTable) {
  const std::vector<Function> fs =
      FunctionsOf("// shape: text table\nint First() { return 0; }\nint Second() { return 0; }\n");
  ASSERT_EQ(fs.size(), 2u);
  EXPECT_TRUE(fs[0].textTable);
  EXPECT_FALSE(fs[1].textTable);
}

TEST(ShapeRules, LongFilesAndFunctionsAreFaultsUnlessMarked) {
  testing::TempDir dir;
  const fs::path root = dir.Dir();
  Put(root, "src/a/ok.cpp", Lines(800, "//"));
  Put(root, "tests/a/long.h", Lines(801, "//"));
  Put(root, "src/a/f.cpp",
      FunctionOfLines("Fits", 120) + FunctionOfLines("TooLong", 121) + "// shape: text table\n" +
          FunctionOfLines("Table", 300));
  EXPECT_EQ(Keys(CheckFiles(root)), std::vector<std::string>{"lines tests/a/long.h"});
  EXPECT_EQ(Keys(CheckFunctions(root)), std::vector<std::string>{"function src/a/f.cpp TooLong"});
}

TEST(ShapeRules, IncludesMayPointOnlyDownTheLayers) {
  testing::TempDir dir;
  const fs::path root = dir.Dir();
  const std::vector<std::string> layers = {"low|side", "mid", "top/inner", "top"};
  Put(root, "src/low/l.h", "#include <vector>\n");
  Put(root, "src/mid/m.cpp", "#include \"low/l.h\"\n#include \"mid/m.h\"\n");
  Put(root, "src/top/t.cpp", "#include \"top/inner/i.h\"\n#include \"mid/m.h\"\n");
  Put(root, "src/top/inner/i.h", "#include \"low/l.h\"\n");
  EXPECT_TRUE(CheckLayers(root, layers, {}).empty());

  Put(root, "src/side/s.h", "#include \"low/l.h\"\n");       // same level
  Put(root, "src/top/inner/j.h", "#include \"top/t.h\"\n");  // up, a cycle
  Put(root, "src/stray/x.h", "\n");                          // not in the order
  EXPECT_EQ(
      Keys(CheckLayers(root, layers, {})),
      (std::vector<std::string>{"folder stray", "include side -> low", "include top/inner -> top",
                                "cycle top -> top/inner -> top"}));

  // A listed include passes and opens no cycle, but a second way round is seen.
  const std::set<std::string> open = {"include top/inner -> top"};
  EXPECT_EQ(Keys(CheckLayers(root, layers, open)),
            (std::vector<std::string>{"folder stray", "include side -> low",
                                      "include top/inner -> top"}));
  Put(root, "src/mid/n.h", "#include \"top/t.h\"\n");
  EXPECT_EQ(Keys(CheckLayers(root, layers, open)),
            (std::vector<std::string>{"folder stray", "include mid -> top", "include side -> low",
                                      "include top/inner -> top", "cycle mid -> top -> mid"}));
}

}  // namespace
}  // namespace vexo::shape
