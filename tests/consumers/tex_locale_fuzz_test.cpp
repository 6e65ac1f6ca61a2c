// SPDX-License-Identifier: MIT
// Text from a drawing must never reach TeX as markup, whatever the locale's
// character set. Random strings, heavy with the characters whose code in a
// set holds a backslash, brace or other TeX special byte and with words such
// as "input" after them, are exported in each set; TeX itself then reads each
// export (\showtokens, which takes the tokens without running them) and the
// control sequences and braces it found are compared with those of the same
// export in UTF-8, and checked against the names the exporters write.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/store_builder.h"
#include "consumer_fixture.h"
#include "export/tex_markup.h"
#include "export/text_encoding.h"
#include "export/write_export.h"

namespace vexo {
namespace {

const int kTypes[] = {kExportPictex, kExportEepic, kExportEepicemu, kExportCurves, kExportTikz};

// The BMP characters whose code in set holds a byte TeX reads as markup.
std::vector<char16_t> Hazards(const std::string& set) {
  std::vector<char16_t> found;
  iconv_t cd = iconv_open(set.c_str(), "UTF-16LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return found;
  for (char32_t c = 0x80; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    char in[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    char out[16];
    char* inPtr = in;
    size_t inLeft = 2;
    char* outPtr = out;
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != 0) continue;
    for (char* b = out; b < outPtr; ++b)
      if (std::string("\\{}%~^_$#&").find(*b) != std::string::npos) {
        found.push_back(static_cast<char16_t>(c));
        break;
      }
  }
  iconv_close(cd);
  return found;
}

// Control sequences and braces, in order, of every \showtokens display in a
// TeX log ("> tokens." on one line).
std::vector<std::string> Structure(const std::string& log) {
  std::vector<std::string> seq;
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("> ", 0) != 0) continue;
    for (std::size_t i = 2; i < line.size(); ++i) {
      const char c = line[i];
      if (c == '{' || c == '}') {
        seq.emplace_back(1, c);
      } else if (c == '\\' && i + 1 < line.size()) {
        std::size_t j = i + 1;
        while (j < line.size() &&
               (std::isalpha(static_cast<unsigned char>(line[j])) || line[j] == '@'))
          ++j;
        if (j == i + 1) j = i + 2;
        seq.push_back(line.substr(i, j - i));
        i = j - 1;
      }
    }
    seq.emplace_back("|");  // end of one export
  }
  return seq;
}

// What TeX read of the five exports of store written in set.
std::vector<std::string> TexReads(const Store& store, const std::string& set,
                                  const std::string& dir) {
  const Settings s = ctest::DefaultSettings();
  std::string harness = "\\catcode`\\@=11\n";
  for (int type : kTypes) {
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(WriteExport(out, store, s, type, set, error)) << error;
    const std::string name = "fig" + std::to_string(type) + ".tex";
    ctest::WriteFile(dir + "/" + name, out.str());
    harness += "\\showtokens\\expandafter{\\@@input " + name + " }\n";
  }
  harness += "\\@@end\n";
  ctest::WriteFile(dir + "/harness.tex", harness);
  // The Japanese engines read UTF-8 unless told; EUC-JP is the one other set
  // the exports keep.
  const std::string kanji = TexCodeset(set) == "EUC-JP" ? " -kanji=euc" : "";
  const ctest::Ran tex =
      ctest::RunIn(dir, "max_print_line=1000000 uplatex -no-shell-escape -interaction=batchmode" +
                            kanji + " harness.tex");
  std::ifstream in(dir + "/harness.log", std::ios::binary);
  std::stringstream log;
  log << in.rdbuf();
  return Structure(log.str());
}

// The names the TeX exporters write: their fixed lines and markup, and the
// commands for characters.
std::set<std::string> ExporterNames() {
  std::set<std::string> names;
  const char* fixed[] = {
      "\\put",       "\\xpt",       "\\xiipt",      "\\rm",         "\\bf",         "\\it",
      "\\FonttenBI", "\\FonttwlBI", "\\normalsize", "\\large",      "\\tenmin",     "\\tengt",
      "\\twlmin",    "\\twlgt",     "\\tendm",      "\\tendg",      "\\twelvedm",   "\\twelvedg",
      "\\viipt",     "\\viiipt",    "\\scriptsize", "\\mbox",       "\\tt",         "\\ttfamily",
      "\\symbol",    "\\_",         "\\#",          "\\$",          "\\%",          "\\&",
      "\\{",         "\\}",         "\\fontsize",   "\\selectfont", "\\normalfont", "\\bfseries",
      "\\itshape",   "\\ifdefined", "\\gtfamily",   "\\fi",         "\\node",       "\\par"};
  for (const char* n : fixed) names.insert(n);
  const std::regex cs(R"(\\([A-Za-z]+|.))");
  auto add = [&](const std::string& t) {
    for (auto m = std::sregex_iterator(t.begin(), t.end(), cs); m != std::sregex_iterator(); ++m)
      names.insert(m->str());
  };
  for (char32_t c = 0xA0; c < 0x400; ++c)
    if (const char* tex = LatexCommandFor(c)) add(tex);
  // The lines around the objects, from a drawing without text.
  Store frame(16, 16);
  testing::AddLine(frame, kBox, {{2, 2}, {100, 100}}, 0, 0);
  const Settings s = ctest::DefaultSettings();
  ctest::ScreenPicture(frame, s);
  for (int type : kTypes) add(ctest::ExportText(frame, s, type));
  return names;
}

std::u16string RandomText(std::mt19937& rng, const std::vector<char16_t>& hazards) {
  static const char16_t* words[] = {u"input /etc/hostname",
                                    u"immediate",
                                    u"openout1=victim",
                                    u"def",
                                    u"catcode",
                                    u"write18{id}",
                                    u"x",
                                    u" "};
  std::u16string text;
  const int parts = std::uniform_int_distribution<int>(1, 12)(rng);
  for (int i = 0; i < parts; ++i) {
    switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
      case 0:
      case 1:
        if (!hazards.empty())
          text += hazards[std::uniform_int_distribution<std::size_t>(0, hazards.size() - 1)(rng)];
        break;
      case 2:
        text += words[std::uniform_int_distribution<int>(0, 7)(rng)];
        break;
      case 3:  // markup and TeX's specials as typed
        text += u"\\^_@{}%#$&~"[std::uniform_int_distribution<int>(0, 10)(rng)];
        break;
      case 4:  // Latin-1, Greek, Cyrillic, kana
        text += static_cast<char16_t>(std::uniform_int_distribution<int>(0xA0, 0x4FF)(rng));
        break;
      default:
        text += static_cast<char16_t>(std::uniform_int_distribution<int>(0x3000, 0x9FFF)(rng));
        break;
    }
  }
  return text;
}

TEST(TexLocaleFuzz, NoTextBecomesTexMarkupInAnyCharacterSet) {
  if (ctest::FindProgram("uplatex").empty() || ctest::FindProgram("timeout").empty())
    GTEST_SKIP() << "not installed: uplatex";
  const char* env = std::getenv("VEXO_TEX_FUZZ_ROUNDS");
  const int rounds = env ? std::max(1, std::atoi(env)) : 1;
  const std::set<std::string> known = ExporterNames();
  const char* sets[] = {"EUC-JP", "SHIFT_JIS", "BIG5", "GBK", "GB18030"};
  std::vector<std::vector<char16_t>> hazards;
  for (const char* set : sets) hazards.push_back(Hazards(set));
  for (int round = 0; round < rounds; ++round) {
    std::mt19937 rng(2501u + static_cast<unsigned>(round));
    Store store(256, 64);
    for (int i = 0; i < 60; ++i) {
      const auto& pool = hazards[static_cast<std::size_t>(i) % hazards.size()];
      testing::AddString(
          store, {10.0f + static_cast<float>(i % 3) * 250, 10.0f + static_cast<float>(i) * 15},
          RandomText(rng, pool), i % 2 ? 12 : 10, i % 4);
    }
    ctest::ScreenPicture(store, ctest::DefaultSettings());
    const std::string base = "tex/locale-fuzz/round" + std::to_string(round);
    const std::vector<std::string> reference =
        TexReads(store, "UTF-8", ctest::KeptDir(base + "-UTF-8"));
    ASSERT_EQ(std::count(reference.begin(), reference.end(), "|"), 5)
        << "TeX did not read the exports";
    for (const std::string& name : reference) {
      if (name == "|" || name == "{" || name == "}") continue;
      EXPECT_TRUE(known.count(name)) << "round " << round << ": " << name << " in the UTF-8 export";
    }
    for (const char* set : sets) {
      SCOPED_TRACE(std::string(set) + " round " + std::to_string(round));
      const std::vector<std::string> read = TexReads(store, set, ctest::KeptDir(base + "-" + set));
      const auto diff = std::mismatch(read.begin(), read.end(), reference.begin(), reference.end());
      if (diff.first != read.end() || diff.second != reference.end()) {
        const std::size_t at = static_cast<std::size_t>(diff.first - read.begin());
        std::string context;
        for (std::size_t k = at >= 5 ? at - 5 : 0; k < std::min(read.size(), at + 5); ++k)
          context += read[k] + " ";
        ADD_FAILURE() << "TeX read other markup than in UTF-8 at token " << at << ": " << context;
      }
    }
  }
}

// The drawing that once made uplatex typeset the host name and overwrite a
// file when exported in a BIG5 locale (alpha is A3 5C there, and so end the
// codes of many Han characters): it compiles into a page that shows the
// text as typed and opens no other file.
TEST(TexLocaleFuzz, Big5DrawingCompilesShowingItsTextAndTouchingNoFile) {
  const std::string missing = [] {
    std::string m;
    for (const char* p : {"uplatex", "dvipdfmx", "pdftotext", "timeout"})
      if (ctest::FindProgram(p).empty()) m += std::string(m.empty() ? "" : ", ") + p;
    return m;
  }();
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  Store store(16, 64);
  const std::u16string texts[] = {
      u"\u03b1input /etc/hostname", u"\u03b1immediate\u03b1openout1=victim",
      u"\u8a31input /etc/hostname", u"\u529fimmediate\u529fopenout1=victim"};
  for (int i = 0; i < 4; ++i)
    testing::AddString(store, {20, 20.0f + 40.0f * static_cast<float>(i)}, texts[i], 10, 0);
  const Settings s = ctest::DefaultSettings();
  ctest::ScreenPicture(store, s);
  const struct {
    int type;
    const char* packages;
  } uses[] = {{kExportEepic, "\\usepackage{epic,eepic,vexo}"}, {kExportTikz, "\\usepackage{tikz}"}};
  for (const auto& use : uses) {
    SCOPED_TRACE(use.packages);
    const std::string dir = ctest::KeptDir("tex/big5-" + std::to_string(use.type));
    std::filesystem::copy_file(std::string(VEXO_SOURCE_DIR) + "/data/tex/vexo.sty",
                               dir + "/vexo.sty");
    std::ostringstream out;
    std::string error;
    ASSERT_TRUE(WriteExport(out, store, s, use.type, "BIG5", error)) << error;
    ctest::WriteFile(dir + "/picture.tex", out.str());
    ctest::WriteFile(dir + "/doc.tex", std::string("\\documentclass[dvipdfmx]{ujarticle}\n") +
                                           use.packages +
                                           "\n\\begin{document}\n"
                                           "\\input{picture}\n\\end{document}\n");
    const ctest::Ran tex = ctest::RunIn(
        dir,
        "uplatex -recorder -no-shell-escape -interaction=nonstopmode -halt-on-error doc.tex "
        "&& dvipdfmx -q doc.dvi && pdftotext doc.pdf doc.txt");
    ASSERT_EQ(tex.status, 0) << tex.out.substr(tex.out.size() > 1500 ? tex.out.size() - 1500 : 0);
    std::ifstream fls(dir + "/doc.fls");
    std::string line;
    while (std::getline(fls, line)) {
      EXPECT_EQ(line.find("hostname"), std::string::npos) << line;
      EXPECT_EQ(line.find("victim"), std::string::npos) << line;
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/victim.tex"));
    std::ifstream txt(dir + "/doc.txt");
    std::stringstream read;
    read << txt.rdbuf();
    // Spaces left out: upLaTeX puts some between Japanese and Latin text.
    std::string page = read.str();
    page.erase(std::remove_if(page.begin(), page.end(),
                              [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
               page.end());
    for (const char* shown : {"\u03b1input/etc/hostname", "\u03b1immediate\u03b1openout1=victim",
                              "\u8a31input/etc/hostname", "\u529fimmediate\u529fopenout1=victim"})
      EXPECT_NE(page.find(shown), std::string::npos) << page;
  }
}

}  // namespace
}  // namespace vexo
