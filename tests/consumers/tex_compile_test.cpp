// SPDX-License-Identifier: MIT
// Every TeX export compiled in LaTeX with data/tex/vexo.sty, and each
// compiled picture compared with the screen. One document per export type
// and engine holds all the pictures, one per page, so the suite stays fast.
// The documents and the PNG pages stay in the build tree (consumers/tex).
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "common/store_builder.h"
#include "consumer_fixture.h"
#include "export/write_export.h"
#include "files/native_file.h"

namespace vexo {
namespace {

struct ExportUse {
  int type;
  const char* name;
  const char* packages;  // the line the README gives for the export
};
const ExportUse kExports[] = {
    {kExportPictex, "pictex", "\\usepackage{pictex,vexo}"},
    {kExportEepic, "eepic", "\\usepackage{epic,eepic,vexo}"},
    {kExportEepicemu, "eepicemu", "\\usepackage{epic,eepicemu,vexo}"},
    {kExportCurves, "curves", "\\usepackage{curves,vexo}"},
};

struct Variant {
  const char* name;
  std::function<void(Settings&)> change;
};

struct Engine {
  const char* program;
  const char* documentClass;
  // DVI to PDF or PostScript, which ghostscript turns into one PNG per page.
  const char* toPrintable;
  const char* printable;
  const char* classOptions = "";
};
const Engine kLatex{"latex", "article", "dvips -q -o doc.ps doc.dvi", "doc.ps"};
// The engines of PDF output, and latex with dvipdfmx (which needs the driver
// option).
const Engine kPdflatex{"pdflatex", "article", "true", "doc.pdf"};
const Engine kLualatex{"lualatex", "article", "true", "doc.pdf"};
const Engine kXelatex{"xelatex", "article", "true", "doc.pdf"};
const Engine kLatexDvipdfmx{"latex", "article", "dvipdfmx -q -o doc.pdf doc.dvi", "doc.pdf",
                            "[dvipdfmx]"};
const Engine kUplatex{"uplatex", "ujarticle", "dvipdfmx -q -o doc.pdf doc.dvi", "doc.pdf"};
const Engine kPlatex{"platex", "jarticle", "dvipdfmx -q -o doc.pdf doc.dvi", "doc.pdf"};

std::string Missing(const std::vector<std::string>& programs) {
  std::string missing;
  for (const std::string& p : programs)
    if (ctest::FindProgram(p).empty()) missing += (missing.empty() ? "" : ", ") + p;
  return missing;
}

// The first TeX error of a log, with the line after it.
std::string FirstError(const std::string& log) {
  const auto e = log.find("\n!");
  if (e == std::string::npos) return log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
  return log.substr(e + 1, 600);
}

// Compiles one document of the export of store under each variant and
// compares every page with the screen.
void CompileAndCompare(const Engine& engine, const ExportUse& use, const Store& base,
                       const std::vector<Variant>& variants, const std::string& dirName,
                       double minCovered, double minExplained) {
  SCOPED_TRACE(std::string(engine.program) + " " + use.name);
  const std::string dir = ctest::KeptDir(dirName);
  std::filesystem::copy_file(std::string(VEXO_SOURCE_DIR) + "/data/tex/vexo.sty",
                             dir + "/vexo.sty");
  Store store = base;
  Settings screenSettings = ctest::DefaultSettings();
  const QImage screen = ctest::ScreenPicture(store, screenSettings);
  ASSERT_TRUE(screen.save(QString::fromStdString(dir + "/screen.png")));

  std::string doc = std::string("\\documentclass") + engine.classOptions + "{" +
                    engine.documentClass + "}\n" + use.packages +
                    "\n\\pagestyle{empty}\n\\begin{document}\n";
  for (std::size_t i = 0; i < variants.size(); ++i) {
    Settings s = ctest::DefaultSettings();
    variants[i].change(s);
    s.SyncDerived();
    const std::string name = "picture" + std::to_string(i);
    const std::string text = ctest::ExportText(store, s, use.type);
    ASSERT_FALSE(text.empty());
    ctest::WriteFile(dir + "/" + name + ".tex", text);
    doc += "\\noindent\\input{" + name + "}\\newpage\n";
  }
  doc += "\\end{document}\n";
  ctest::WriteFile(dir + "/doc.tex", doc);

  const ctest::Ran tex = ctest::RunIn(dir, std::string(engine.program) +
                                               " -interaction=nonstopmode -halt-on-error doc.tex");
  ASSERT_EQ(tex.status, 0) << FirstError(tex.out);
  // Undefined commands and missing characters would show only in the log.
  EXPECT_EQ(tex.out.find("Undefined control sequence"), std::string::npos);
  const ctest::Ran print = ctest::RunIn(dir, engine.toPrintable);
  ASSERT_EQ(print.status, 0) << print.err;
  const ctest::Ran gs =
      ctest::RunIn(dir, std::string("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pnggray -r150 "
                                    "-sOutputFile=page%d.png ") +
                            engine.printable);
  ASSERT_EQ(gs.status, 0) << gs.err;
  for (std::size_t i = 0; i < variants.size(); ++i) {
    SCOPED_TRACE(variants[i].name);
    const QImage page(QString::fromStdString(dir + "/page" + std::to_string(i + 1) + ".png"));
    ASSERT_FALSE(page.isNull());
    // Cells of about a millimetre: a picture out of place or out of shape
    // fails, TeX's own glyphs and dash patterns do not.
    const ctest::InkMatch m = ctest::CompareInk(screen, page, 120);
    EXPECT_GT(m.covered, minCovered) << "screen ink without TeX ink nearby";
    EXPECT_GT(m.explained, minExplained) << "TeX ink where the screen has none";
  }
}

TEST(TexCompile, EveryExportOfEveryKindInLatexWithEachOptionOff) {
  const std::string missing = Missing({"latex", "dvips", "gs", "timeout"});
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  Store store(512, 64);
  ctest::AddEveryKind(store, ctest::DefaultSettings());
  const std::vector<Variant> variants = {
      {"default settings", [](Settings&) {}},
      {"Font Size Expression \\large", [](Settings& s) { s.Xpt = false; }},
      {"eepicsup.sty off", [](Settings& s) { s.Eepicsup = s.Eepicarrow = false; }},
      {"Solid Arrow Head off", [](Settings& s) { s.Eepicarrow = false; }},
  };
  for (const ExportUse& use : kExports)
    CompileAndCompare(kLatex, use, store, variants, std::string("tex/latex-") + use.name, 0.88,
                      0.95);
}

// Nodes going up and down in steps where the tangents at the two ends of a
// stretch are nearly parallel: curves.sty's own control point for such a
// stretch lies a hundred chords away and overflows TeX's dimensions. The
// dash-dot-dot curve is the one of tests/ui_main/full_page.vxg; the solid
// thick one repeats the shape in another width. curves.sty draws the curve
// smooth where the screen turns a corner at each node, so its ink lies up to
// a couple of cells off the screen's along those stretches.
TEST(TexCompile, CurvesBendingBackBetweenNodesWithNearlyParallelTangents) {
  const std::string missing = Missing({"latex", "dvips", "gs", "timeout"});
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  Store store(16, 16);
  testing::AddLine(store, kCurve, {{40, 70}, {120, 10}, {200, 80}, {290, 20}, {380, 70}}, 0, 3);
  testing::AddLine(store, kCurve, {{40, 170}, {120, 110}, {200, 180}, {290, 120}}, 2, 0);
  testing::AddLine(store, kBox, {{2, 2}, {420, 200}}, 0, 0);
  for (const ExportUse& use : kExports)
    CompileAndCompare(kLatex, use, store, {{"default settings", [](Settings&) {}}},
                      std::string("tex/latex-bends-") + use.name, 0.88, 0.85);
}

// The size TeX gives each picture is the one its "% \\hspace{..mm}" and
// "% \\vspace{..mm}" lines announce (whole millimetres in PiCTeX's), with the
// baseline at its foot, so a picture set in a box or beside text takes the
// room the user left for it, also where thick lines and text reach past the
// frame (PiCTeX would size its box to that ink). The space after the file's
// last line is the caller's, as after any \\input, and is taken off with
// \\unskip. The curves.sty files keep their fixed lines, whose line end TeX
// sets as one word space at the picture's left (the README says so): at most
// that much more is allowed there.
TEST(TexCompile, PictureSizeIsTheOneItsFirstLinesGive) {
  const std::string missing = Missing({"latex", "timeout"});
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  Store every(512, 64);
  ctest::AddEveryKind(every, ctest::DefaultSettings());
  Store edges(64, 64);
  testing::AddCircle(edges, {60, 60}, 40, 2);
  testing::AddLine(edges, kZigzag, {{20, 100}, {100, 100}, {100, 20}}, 2);
  testing::AddString(edges, {60, 96}, u"gjpqy", 12, 3);
  std::vector<ExportUse> uses(std::begin(kExports), std::end(kExports));
  uses.push_back({kExportTikz, "tikz", "\\usepackage{tikz}"});
  for (Store* store : {&every, &edges}) {
    SCOPED_TRACE(store == &every ? "every kind" : "ink past the frame");
    Settings s = ctest::DefaultSettings();
    ctest::ScreenPicture(*store, s);
    for (const ExportUse& use : uses) {
      SCOPED_TRACE(use.name);
      const std::string dir =
          ctest::KeptDir(std::string("tex/size-") + use.name + (store == &every ? "" : "-edges"));
      std::filesystem::copy_file(std::string(VEXO_SOURCE_DIR) + "/data/tex/vexo.sty",
                                 dir + "/vexo.sty");
      const std::string text = ctest::ExportText(*store, s, use.type);
      const auto at = text.find("% \\hspace{");
      ASSERT_NE(at, std::string::npos) << text.substr(0, 200);
      const auto atV = text.find("% \\vspace{");
      ASSERT_NE(atV, std::string::npos) << text.substr(0, 200);
      const double announcedW = std::stod(text.substr(at + 10));
      const double announcedH = std::stod(text.substr(atV + 10));
      ctest::WriteFile(dir + "/picture.tex", text);
      ctest::WriteFile(dir + "/doc.tex",
                       std::string("\\documentclass{article}\n") + use.packages +
                           "\n\\begin{document}\n\\setbox0\\hbox{\\input{picture}\\unskip}\n"
                           "\\typeout{WIDTH=\\the\\wd0}\\typeout{HEIGHT=\\the\\ht0}"
                           "\\typeout{DEPTH=\\the\\dp0}\n\\end{document}\n");
      const ctest::Ran tex =
          ctest::RunIn(dir, "latex -interaction=nonstopmode -halt-on-error doc.tex");
      ASSERT_EQ(tex.status, 0) << FirstError(tex.out);
      auto measured = [&](const std::string& key) {
        const auto k = tex.out.find(key + "=");
        EXPECT_NE(k, std::string::npos) << tex.out;
        return k == std::string::npos
                   ? -1.0
                   : std::stod(tex.out.substr(k + key.size() + 1)) * 25.4 / 72.27;
      };
      const double width = measured("WIDTH");
      const bool leadingSpace = use.type == kExportCurves;
      EXPECT_GE(width, announcedW - 0.5);
      EXPECT_LE(width, announcedW + (leadingSpace ? 1.5 : 0.5));
      EXPECT_NEAR(measured("HEIGHT"), announcedH, 0.5);
      EXPECT_EQ(measured("DEPTH"), 0.0);
    }
  }
}

// Each export shows the figure as the screen does in each engine the user
// may have, with the README's preamble (one test per engine, so that they
// run side by side).
void EveryExportInEngine(const Engine& engine) {
  std::vector<std::string> programs = {engine.program, "gs", "timeout"};
  if (std::string(engine.toPrintable) != "true") programs.push_back("dvipdfmx");
  const std::string missing = Missing(programs);
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  Store store(512, 64);
  ctest::AddEveryKind(store, ctest::DefaultSettings());
  std::vector<ExportUse> uses(std::begin(kExports), std::end(kExports));
  uses.push_back({kExportTikz, "tikz", "\\usepackage{tikz}"});
  const std::string dir = std::string("tex/") + engine.program +
                          (std::string(engine.classOptions).empty() ? "" : "-dvipdfmx") + "-";
  for (const ExportUse& use : uses) {
    CompileAndCompare(engine, use, store, {{"default settings", [](Settings&) {}}}, dir + use.name,
                      0.88, 0.95);
  }
}

TEST(TexCompile, EveryExportInPdflatex) { EveryExportInEngine(kPdflatex); }
TEST(TexCompile, EveryExportInLualatex) { EveryExportInEngine(kLualatex); }
TEST(TexCompile, EveryExportInXelatex) { EveryExportInEngine(kXelatex); }
TEST(TexCompile, EveryExportInLatexWithDvipdfmx) { EveryExportInEngine(kLatexDvipdfmx); }

// Accented letters, Latin-1 symbols, Greek and the letters LaTeX has only in
// T1 (Ð ð Þ þ « », which the support package takes from a T1 font) print in
// every TeX export with the README's preamble, in roman and in bold italic
// (an old-encoding font in every engine), as characters a PDF reader finds
// and without a character missing from a font. TikZ takes the T1-only
// letters from the support package too (the README says to load it for
// them). One test per engine.
void TextBeyondAsciiPrintsIn(const Engine& engine) {
  std::vector<std::string> programs = {engine.program, "pdftotext", "timeout"};
  if (std::string(engine.toPrintable) != "true") programs.push_back("dvipdfmx");
  const std::string missing = Missing(programs);
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  Store store(16, 64);
  testing::AddString(store, {20, 20}, u"caf\u00e9 90\u00b0 \u00b11 \u00b5s \u03b1 \u03b2 \u0394",
                     12, 0);
  testing::AddString(store, {20, 40}, u"\u00d0 \u00f0 \u00de \u00fe \u00ab \u00bb", 12, 0);
  testing::AddString(store, {20, 60}, u"\u00f6 \u00df \u00e9 \u00fc \u00d0 \u00fe \u00ab \u00bb",
                     12, 3);
  const Settings s = ctest::DefaultSettings();
  ctest::ScreenPicture(store, s);
  std::vector<ExportUse> uses(std::begin(kExports), std::end(kExports));
  uses.push_back({kExportTikz, "tikz", "\\usepackage{tikz,vexo}"});
  for (const ExportUse& use : uses) {
    SCOPED_TRACE(std::string(engine.program) + " " + use.name);
    const std::string dir = ctest::KeptDir(
        std::string("tex/latin1-") + engine.program +
        (std::string(engine.classOptions).empty() ? "" : "-dvipdfmx") + "-" + use.name);
    std::filesystem::copy_file(std::string(VEXO_SOURCE_DIR) + "/data/tex/vexo.sty",
                               dir + "/vexo.sty");
    ctest::WriteFile(dir + "/picture.tex", ctest::ExportText(store, s, use.type));
    ctest::WriteFile(dir + "/doc.tex", std::string("\\documentclass") + engine.classOptions +
                                           "{article}\n" + use.packages +
                                           "\n\\begin{document}\n\\input{picture}\n"
                                           "\\end{document}\n");
    const ctest::Ran tex = ctest::RunIn(
        dir, std::string(engine.program) + " -interaction=nonstopmode -halt-on-error doc.tex");
    ASSERT_EQ(tex.status, 0) << FirstError(tex.out);
    const ctest::Ran log = ctest::RunIn(dir, "grep 'Missing character' doc.log");
    EXPECT_EQ(log.out, "");
    const ctest::Ran pdf =
        ctest::RunIn(dir, std::string(engine.toPrintable) + " && pdftotext doc.pdf -");
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    std::string found = pdf.out;
    found.erase(std::remove_if(found.begin(), found.end(),
                               [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
                found.end());
    // The reader may give an accent as a combining one, and math's capital
    // delta as the increment sign.
    for (const auto& [combined, letter] : {std::pair<std::string, std::string>{"e\u0301", "\u00e9"},
                                           {"o\u0308", "\u00f6"},
                                           {"u\u0308", "\u00fc"},
                                           {"\u2206", "\u0394"}}) {
      for (auto at = found.find(combined); at != std::string::npos; at = found.find(combined))
        found.replace(at, combined.size(), letter);
    }
    EXPECT_NE(found.find("caf\u00e990\u00b0\u00b11\u00b5s\u03b1\u03b2\u0394"), std::string::npos)
        << pdf.out;
    EXPECT_NE(found.find("\u00d0\u00f0\u00de\u00fe\u00ab\u00bb"), std::string::npos) << pdf.out;
    EXPECT_NE(found.find("\u00f6\u00df\u00e9\u00fc\u00d0\u00fe\u00ab\u00bb"), std::string::npos)
        << pdf.out;
  }
}

TEST(TexCompile, TextBeyondAsciiPrintsInLatexWithDvipdfmx) {
  TextBeyondAsciiPrintsIn(kLatexDvipdfmx);
}
TEST(TexCompile, TextBeyondAsciiPrintsInPdflatex) { TextBeyondAsciiPrintsIn(kPdflatex); }
TEST(TexCompile, TextBeyondAsciiPrintsInLualatex) { TextBeyondAsciiPrintsIn(kLualatex); }
TEST(TexCompile, TextBeyondAsciiPrintsInXelatex) { TextBeyondAsciiPrintsIn(kXelatex); }

// The support package changes the text commands of the Unicode engines for
// the whole document: there the document's own accents must still survive
// full expansion (\edef, as packages do with titles and labels) and print.
TEST(TexCompile, DocumentAccentsSurviveFullExpansionWithTheSupportPackage) {
  for (const Engine* engine : {&kLualatex, &kXelatex}) {
    SCOPED_TRACE(engine->program);
    const std::string missing = Missing({engine->program, "pdftotext", "timeout"});
    if (!missing.empty()) {
      std::cout << "[  SKIPPED ] " << engine->program << ": not installed: " << missing << "\n";
      continue;
    }
    const std::string dir = ctest::KeptDir(std::string("tex/edef-") + engine->program);
    std::filesystem::copy_file(std::string(VEXO_SOURCE_DIR) + "/data/tex/vexo.sty",
                               dir + "/vexo.sty",
                               std::filesystem::copy_options::overwrite_existing);
    ctest::WriteFile(dir + "/doc.tex",
                     "\\documentclass{article}\n\\usepackage{vexo}\n\\begin{document}\n"
                     "\\edef\\x{na\\\"\\i ve caf\\'e \\ss}\\x\n"
                     "\\xdef\\y{\\`a \\^o}\\y\n\\end{document}\n");
    const ctest::Ran tex = ctest::RunIn(
        dir, std::string(engine->program) + " -interaction=nonstopmode -halt-on-error doc.tex");
    ASSERT_EQ(tex.status, 0) << FirstError(tex.out);
    const ctest::Ran pdf = ctest::RunIn(dir, "pdftotext doc.pdf -");
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    std::string found = pdf.out;
    for (const auto& [combined, letter] : {std::pair<std::string, std::string>{"e\u0301", "\u00e9"},
                                           {"i\u0308", "\u00ef"},
                                           {"a\u0300", "\u00e0"},
                                           {"o\u0302", "\u00f4"}}) {
      for (auto at = found.find(combined); at != std::string::npos; at = found.find(combined))
        found.replace(at, combined.size(), letter);
    }
    EXPECT_NE(found.find("na\u00efve caf\u00e9 \u00df"), std::string::npos) << pdf.out;
    EXPECT_NE(found.find("\u00e0 \u00f4"), std::string::npos) << pdf.out;
  }
}

// eepicemu draws a \\circle wider than about 14 mm as a rounded square.
TEST(TexCompile, WideCircleInEepicemuPrintsRound) {
  const std::string missing = Missing({"latex", "dvips", "gs", "timeout"});
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  Store store(16, 16);
  testing::AddCircle(store, {80, 80}, 60, 1);
  CompileAndCompare(kLatex, kExports[2], store, {{"default settings", [](Settings&) {}}},
                    "tex/latex-eepicemu-circle", 0.95, 0.95);
}

// memoir defines the old face commands as errors and KOMA-Script as
// warnings; pict2e has an \\arc of its own; the support package may come
// before the picture packages. Each picture still shows as on the screen.
TEST(TexCompile, SupportPackageUnderOtherClassesWithPict2eAndInEitherLoadOrder) {
  const std::string missing = Missing({"latex", "dvips", "gs", "timeout"});
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  Store store(512, 64);
  ctest::AddEveryKind(store, ctest::DefaultSettings());
  const Engine memoir{"latex", "memoir", kLatex.toPrintable, kLatex.printable};
  const Engine koma{"latex", "scrartcl", kLatex.toPrintable, kLatex.printable};
  const struct {
    const Engine* engine;
    ExportUse use;
  } cases[] = {
      {&memoir, kExports[0]},
      {&memoir, kExports[1]},
      {&memoir, kExports[2]},
      {&memoir, kExports[3]},
      {&koma, kExports[0]},
      {&kLatex, {kExportCurves, "pict2e-first-curves", "\\usepackage{pict2e,vexo,curves}"}},
      {&kLatex, {kExportCurves, "curves-then-pict2e", "\\usepackage{curves,vexo,pict2e}"}},
      {&kLatex, {kExportEepic, "pict2e-eepic", "\\usepackage{pict2e,epic,eepic,vexo}"}},
      {&kLatex, {kExportEepic, "vexo-first-eepic", "\\usepackage{vexo,epic,eepic}"}},
      {&kLatex, {kExportEepicemu, "vexo-first-eepicemu", "\\usepackage{vexo,epic,eepicemu}"}},
      {&kLatex, {kExportPictex, "vexo-first-pictex", "\\usepackage{vexo,pictex}"}},
      {&kLatex, {kExportCurves, "vexo-first-curves", "\\usepackage{vexo,curves}"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.engine->documentClass) + " " + c.use.packages);
    CompileAndCompare(*c.engine, c.use, store, {{"default settings", [](Settings&) {}}},
                      std::string("tex/support-") + c.engine->documentClass + "-" + c.use.name,
                      0.88, 0.95);
  }
}

// The bold italic of a string is a font chosen by \\font, unknown to
// LaTeX's font selection: its scripts must not fall back to upright roman.
TEST(TexCompile, ScriptsOfABoldItalicStringKeepItsFace) {
  const std::string missing = Missing({"latex", "timeout"});
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  Store store(16, 64);
  testing::AddString(store, {20, 20}, u"Bx^2@y_i@", 10, 3);
  testing::AddString(store, {20, 60}, u"Bx^2@y_i@", 12, 3);
  const struct {
    const char* name;
    bool xpt;
  } sizes[] = {{"\\viipt and \\viiipt", true}, {"\\scriptsize", false}};
  for (const auto& size : sizes) {
    for (const ExportUse& use : kExports) {
      SCOPED_TRACE(std::string(size.name) + " " + use.name);
      Settings s = ctest::DefaultSettings();
      s.Xpt = size.xpt;
      s.SyncDerived();
      ctest::ScreenPicture(store, s);
      const std::string dir = ctest::KeptDir(std::string("tex/bold-italic-") + use.name);
      std::filesystem::copy_file(std::string(VEXO_SOURCE_DIR) + "/data/tex/vexo.sty",
                                 dir + "/vexo.sty");
      ctest::WriteFile(dir + "/picture.tex", ctest::ExportText(store, s, use.type));
      ctest::WriteFile(dir + "/doc.tex", std::string("\\documentclass{article}\n") + use.packages +
                                             "\n\\pagestyle{empty}\n\\begin{document}\n"
                                             "\\input{picture}\n\\end{document}\n");
      const ctest::Ran tex =
          ctest::RunIn(dir, "latex -interaction=nonstopmode -halt-on-error doc.tex");
      ASSERT_EQ(tex.status, 0) << FirstError(tex.out);
      // The DVI file names each font it sets text in.
      const ctest::Ran fonts = ctest::RunIn(dir, "strings -n 4 doc.dvi | grep -o 'cm[a-z]*[0-9]*'");
      EXPECT_NE(fonts.out.find("cmbxti10"), std::string::npos) << fonts.out;
      EXPECT_EQ(fonts.out.find("cmr"), std::string::npos) << fonts.out;
    }
  }
}

// eepic's lines are tpic specials, which only DVI drivers draw; in PDF
// output the support package draws them. Each page of pdflatex and lualatex
// against the same page through dvips, rendered alike (100 dpi): nearly all
// ink of either lies within half a millimetre of the other's.
TEST(TexCompile, EepicInPdfOutputDrawsWhatDvipsDraws) {
  const std::string missing =
      Missing({"latex", "dvips", "ps2pdf", "pdflatex", "lualatex", "pdftoppm", "timeout"});
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  Store every(512, 64);
  ctest::AddEveryKind(every, ctest::DefaultSettings());
  Store page(512, 64);
  ASSERT_EQ(
      ReadNativeFile(page, std::string(VEXO_SOURCE_DIR) + "/tests/ui_main/full_page.vxg", false)
          .status,
      ReadResult::Whole);
  struct Case {
    Store* store;
    std::function<void(Settings&)> change;
  };
  const std::vector<Case> cases = {
      {&every, [](Settings&) {}},
      {&every, [](Settings& s) { s.Eepicsup = s.Eepicarrow = false; }},
      {&every, [](Settings& s) { s.Eepicarrow = false; }},
      {&page, [](Settings&) {}},
  };
  const std::string dir = ctest::KeptDir("tex/eepic-pdf-output");
  std::filesystem::copy_file(std::string(VEXO_SOURCE_DIR) + "/data/tex/vexo.sty",
                             dir + "/vexo.sty");
  std::string pages;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Settings s = ctest::DefaultSettings();
    cases[i].change(s);
    s.SyncDerived();
    ctest::ScreenPicture(*cases[i].store, s);
    const std::string name = "picture" + std::to_string(i);
    ctest::WriteFile(dir + "/" + name + ".tex",
                     ctest::ExportText(*cases[i].store, s, kExportEepic));
    pages += "\\noindent\\input{" + name + "}\\newpage\n";
  }
  const std::string doc =
      "\\documentclass{article}\n\\usepackage{epic,eepic,vexo}\n"
      "\\pagestyle{empty}\n\\begin{document}\n" +
      pages + "\\end{document}\n";
  for (const char* program : {"latex", "pdflatex", "lualatex"}) {
    SCOPED_TRACE(program);
    const std::string name = std::string(program) + "-doc";
    ctest::WriteFile(dir + "/" + name + ".tex", doc);
    const ctest::Ran tex = ctest::RunIn(
        dir, std::string(program) + " -interaction=nonstopmode -halt-on-error " + name + ".tex");
    ASSERT_EQ(tex.status, 0) << FirstError(tex.out);
    const std::string toPdf =
        std::string(program) == "latex"
            ? "dvips -q -o latex-doc.ps latex-doc.dvi 2>/dev/null && ps2pdf latex-doc.ps && "
            : "";
    const ctest::Ran png =
        ctest::RunIn(dir, toPdf + "pdftoppm -r 100 -gray -png " + name + ".pdf " + program);
    ASSERT_EQ(png.status, 0) << png.err;
  }
  for (std::size_t i = 1; i <= cases.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i));
    const QImage dvips(QString::fromStdString(dir + "/latex-" + std::to_string(i) + ".png"));
    ASSERT_FALSE(dvips.isNull());
    for (const char* program : {"pdflatex", "lualatex"}) {
      SCOPED_TRACE(program);
      const QImage pdf(
          QString::fromStdString(dir + "/" + program + "-" + std::to_string(i) + ".png"));
      const ctest::InkMatch m = ctest::ComparePages(dvips, pdf, 2);
      EXPECT_GT(m.covered, 0.97) << "dvips ink missing in PDF output";
      EXPECT_GT(m.explained, 0.97) << "PDF output ink where dvips has none";
    }
  }
}

TEST(TexCompile, JapaneseStringsInUplatexAndPlatex) {
  const std::string missing = Missing({"uplatex", "platex", "dvipdfmx", "gs", "timeout"});
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  Store store(64, 64);
  ctest::AddJapaneseStrings(store);
  const std::vector<Variant> variants = {
      {"NTT JTeX font names", [](Settings&) {}},
      {"ASCII Japanese TeX font names", [](Settings& s) { s.NTTJTeX = false; }},
      {"Font Size Expression \\large", [](Settings& s) { s.Xpt = false; }},
  };
  for (const Engine* engine : {&kUplatex, &kPlatex})
    for (const ExportUse& use : kExports)
      CompileAndCompare(*engine, use, store, variants,
                        std::string("tex/") + engine->program + "-" + use.name, 0.85, 0.8);
}

TEST(TexCompile, JapaneseStringsInLualatexWithLuatexja) {
  const std::string missing = Missing({"lualatex", "gs", "timeout"});
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  Store store(64, 64);
  ctest::AddJapaneseStrings(store);
  for (const ExportUse& use : kExports) {
    const std::string packages = std::string("\\usepackage{luatexja}") + use.packages;
    CompileAndCompare(kLualatex, {use.type, use.name, packages.c_str()}, store,
                      {{"NTT JTeX font names", [](Settings&) {}}},
                      std::string("tex/lualatex-ja-") + use.name, 0.85, 0.8);
  }
}

TEST(TexCompile, JapaneseStringsInPlainLatexStopWithThePackageError) {
  const std::string missing = Missing({"latex", "timeout"});
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  Store store(64, 64);
  ctest::AddJapaneseStrings(store);
  const Settings s = ctest::DefaultSettings();
  const std::string dir = ctest::KeptDir("tex/latex-japanese");
  std::filesystem::copy_file(std::string(VEXO_SOURCE_DIR) + "/data/tex/vexo.sty",
                             dir + "/vexo.sty");
  ctest::ScreenPicture(store, s);
  ctest::WriteFile(dir + "/picture.tex", ctest::ExportText(store, s, kExportEepic));
  ctest::WriteFile(dir + "/doc.tex",
                   "\\documentclass{article}\n\\usepackage{epic,eepic,vexo}\n\\begin{document}\n"
                   "\\input{picture}\n\\end{document}\n");
  const ctest::Ran tex = ctest::RunIn(dir, "latex -interaction=nonstopmode -halt-on-error doc.tex");
  EXPECT_NE(tex.status, 0);
  EXPECT_NE(tex.out.find("Package vexo Error: Japanese strings need pLaTeX, upLaTeX or LuaLaTeX"),
            std::string::npos)
      << FirstError(tex.out);
}

}  // namespace
}  // namespace vexo
