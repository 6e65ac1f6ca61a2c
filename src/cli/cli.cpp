// SPDX-License-Identifier: MIT
#include "cli/cli.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/convert.h"
#include "export/write_export.h"
#include "files/native_file.h"
#include "io/atomic_write.h"
#include "render/measure.h"
#include "program/places.h"
#include "program/program.h"

namespace vexo {

namespace {

constexpr const char* kUsage =
    "Usage: vexo --export TYPE IN.vxg OUT [--check[=ENGINE]] [--settings FILE] [--force]\n"
    "       vexo --save IN.vxg OUT.vxg [--scale PERCENT] [--settings FILE] [--force]\n"
    "       vexo --help\n"
    "       vexo --version\n"
    "       vexo [FILE.vxg]\n"
    "The first forms convert a Vexo drawing without opening a window; the last\n"
    "opens the drawing program, with FILE loaded as its Load command loads it.\n"
    "  --export TYPE    write OUT as TYPE: gra, pictex, eepic, eepicemu, curves,\n"
    "                   xbm, tikz, svg or pdf\n"
    "  --check          then compile OUT with latex (uplatex for Japanese text)\n"
    "  --check=ENGINE   ... with pdflatex, lualatex, xelatex, uplatex or platex\n"
    "                   (the last two followed by dvipdfmx)\n"
    "  --save           write OUT as a Vexo drawing again\n"
    "  --scale PERCENT  scale of the saved drawing, 50 to 200 (default 100)\n"
    "  --settings FILE  read the settings from FILE instead of the program's\n"
    "                   Vexo.ini (the settings are never written)\n"
    "  --force          replace OUT even when it is read-only\n"
    "  --help           print this text\n"
    "  --version        print the program's version\n"
    "OUT may be - for standard output.\n"
    "Exit status: 0 done, 1 bad input or a failed write (the reason goes to\n"
    "standard error), 2 bad usage, 3 no TeX on PATH for --check (OUT is written).\n";

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = kUsageExitStatus;

// The engines --check=ENGINE takes.
bool IsCheckEngine(const std::string& engine) {
  for (const char* e : {"latex", "pdflatex", "lualatex", "xelatex", "uplatex", "platex"})
    if (engine == e) return true;
  return false;
}

int ExportTypeOf(const std::string& name) {
  static const char* const names[] = {"gra", "pictex", "eepic", "eepicemu", "curves",
                                      "xbm", "tikz",   "svg",   "pdf"};
  for (int i = 0; i < static_cast<int>(std::size(names)); ++i) {
    if (name == names[i]) return i;
  }
  return -1;
}

// The scale as the panel takes it: a decimal number rounded down, then 50..200.
bool ParseScale(const std::string& text, int& scale) {
  std::size_t i = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == 0 || i > 6) return false;
  const std::size_t whole = i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  if (i != text.size()) return false;
  scale = std::stoi(text.substr(0, whole));
  return scale >= kMinScalePercent && scale <= kMaxScalePercent;
}

// The check compiles a copy of what was written to out, so out must give it
// back: not standard output, a pipe or a device (reading one back waits for
// ever or gets something else), nor a name under /dev or /proc such as
// /dev/stdout, which may be the very descriptor the report is printed on.
bool ReadableBack(const std::string& out) {
  if (out == "-" || out.rfind("/dev/", 0) == 0 || out.rfind("/proc/", 0) == 0) return false;
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(out, ec);
  return !std::filesystem::exists(st) || std::filesystem::is_regular_file(st);
}

int Fail(const std::string& file, const std::string& what) {
  std::fprintf(stderr, "vexo: %s: %s\n", file.c_str(), what.c_str());
  return kExitBadInput;
}

// The directory of the running executable with its links resolved, as Qt
// gives it; "." when the system cannot tell.
std::string ExecutableDirPath() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec || !exe.has_parent_path()) return ".";
  return exe.parent_path().string();
}

// HOME cleaned as Qt cleans it (no doubled or trailing slash, no . or ..);
// the root directory when it is unset.
std::string HomePath() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return "/";
  std::string clean = std::filesystem::path(home).lexically_normal().string();
  while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  return clean;
}

// The running program's places found as the window program finds them,
// without starting Qt.
ProgramPlaces ProcessPlaces() {
  PlaceFacts facts;
  facts.exeDir = ExecutableDirPath();
  facts.exeDirWritable = ::access(facts.exeDir.c_str(), W_OK) == 0;
  facts.home = HomePath();
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  facts.xdgConfigHome = xdg ? xdg : "";
  return LocatePlaces(facts);
}

}  // namespace

std::string ParseRequest(int argc, char** argv, Request& r) {
  std::vector<std::string> files;
  bool scaleGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "--help") {
      r.help = true;
    } else if (a == "--version" && r.help) {
      // Asked for after --help: help is given.
    } else if (a == "--export") {
      std::string type;
      if (r.save || r.exportType >= 0) return "give either --export or --save, once";
      if (!value(type)) return "--export needs a TYPE";
      r.exportType = ExportTypeOf(type);
      if (r.exportType < 0) return "unknown export type \"" + type + "\"";
    } else if (a == "--check" || a.rfind("--check=", 0) == 0) {
      if (r.check) return "give --check once";
      r.check = true;
      if (a != "--check") {
        r.checkEngine = a.substr(8);
        if (!IsCheckEngine(r.checkEngine))
          return "unknown engine \"" + r.checkEngine +
                 "\" for --check: give latex, pdflatex, lualatex, xelatex, uplatex or platex";
      }
    } else if (a == "--force") {
      if (r.force) return "give --force once";
      r.force = true;
    } else if (a == "--save") {
      if (r.save || r.exportType >= 0) return "give either --export or --save, once";
      r.save = true;
    } else if (a == "--scale") {
      std::string text;
      if (scaleGiven || !value(text)) return "--scale needs a PERCENT, once";
      if (!ParseScale(text, r.scale)) return "the scale must be between 50 and 200%";
      scaleGiven = true;
    } else if (a == "--settings") {
      if (r.settingsGiven || !value(r.settingsPath)) return "--settings needs a FILE, once";
      r.settingsGiven = true;
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      return "unknown option " + a;
    } else {
      files.push_back(a);
    }
  }
  if (r.help) return {};
  if (!r.save && r.exportType < 0) return "give --export or --save";
  if (scaleGiven && !r.save) return "--scale applies to --save only";
  if (r.check && r.save) return "--check applies to --export only";
  if (files.size() != 2) return "give IN and OUT";
  r.in = files[0];
  r.out = files[1];
  if (r.check && !ReadableBack(r.out)) return "--check needs OUT to be a regular file";
  return {};
}

bool NeedsQt(const Request& r) {
  return r.check || r.exportType == kExportXbm || r.exportType == kExportPdf;
}

int RefuseUsage(const std::string& wrong) {
  std::fprintf(stderr, "vexo: %s\n%s", wrong.c_str(), kUsage);
  return kExitUsage;
}

int Convert(const Request& r, const ConvertHost& host) {
  const std::string& appDir = host.appDir;
  std::string settingsPath = r.settingsGiven ? r.settingsPath : host.settingsPath;
  ReplaceReadOnlyFiles(r.force);
  std::error_code ec;
  // A settings file given by name is opened once and read from that open:
  // a pipe's writer meets only the first open.
  std::ifstream settingsIn;
  if (r.settingsGiven) {
    if (!std::filesystem::is_directory(settingsPath, ec))
      settingsIn.open(settingsPath, std::ios::binary);
    if (!settingsIn.is_open()) return Fail(settingsPath, "cannot read the settings file");
  }
  // An empty settings file means the defaults; the reader would delete it, and
  // the converter leaves settings files alone.
  if (std::filesystem::is_regular_file(settingsPath, ec) &&
      std::filesystem::file_size(settingsPath, ec) == 0) {
    settingsPath.clear();
  }

  Program program;
  if (r.settingsGiven) {
    program.Start(&settingsIn, appDir, host.screen, host.japaneseFont);
  } else {
    program.Start(settingsPath, appDir, host.screen, host.japaneseFont);
  }
  Store& store = program.store;

  const ReadResult read = ReadNativeFile(store, r.in, false);
  switch (read.status) {
    case ReadResult::CannotOpen:
      return Fail(r.in, "cannot open: " + read.detail);
    case ReadResult::CannotRead:
      return Fail(r.in, "cannot read: " + read.detail);
    case ReadResult::NotVexo:
      return Fail(r.in, "not a Vexo drawing: " + read.detail);
    case ReadResult::Damaged:
      return Fail(r.in, "damaged after " + std::to_string(read.objectsRead) +
                            (read.objectsRead == 1 ? " object: " : " objects: ") + read.detail);
    case ReadResult::Whole:
      break;
  }
  if (read.stoppedFull) {
    // The store counts as full a little before MaxObject; say where it stopped.
    return Fail(r.in, "more objects than the store holds: it is full at " +
                          std::to_string(store.ObjCount) + " objects (MaxObject " +
                          std::to_string(store.MaxObject) + "); nothing written");
  }
  if (store.ObjCount == 0)
    return Fail(r.in, r.save ? "no objects to save" : "no objects to export");

  // As Save does: the extents are gathered anew over every object.
  MeasureExtents(store, program.settings, host.screen.width, host.screen.height);

  std::string error;
  bool written = false;
  if (r.save) {
    // The value is in IN; OUT is not touched.
    if (!NativeValuesFit(store, r.scale)) {
      return Fail(r.in, "a value is too large to be saved at " + std::to_string(r.scale) +
                            "%; nothing written");
    }
    written = WriteNativeFile(store, r.out, r.scale, error);
  } else if (r.exportType == kExportXbm || r.exportType == kExportPdf) {
    if (!host.writePicture) return Fail(r.out, "this export needs the picture support");
    written = host.writePicture(store, program.settings, r.exportType, r.out, error);
  } else {
    written = WriteExport(r.out, store, program.settings, r.exportType, error);
  }
  if (!written) return Fail(r.out, error.empty() ? "cannot write" : error);
  if (r.check) {
    if (!host.check) return Fail(r.out, "the check needs the picture support");
    return host.check(store, r.out, r.exportType, appDir, r.checkEngine);
  }
  return kExitOk;
}

const char* UsageText() { return kUsage; }

bool IsCliInvocation(int argc, char** argv) {
  // Any of the converter's own options, so that a forgotten --save gets the
  // usage text instead of the window program, which would ignore --settings
  // and rewrite the program directory's settings file at its end.
  static const char* const options[] = {"--export",   "--save",  "--help", "--scale",
                                        "--settings", "--check", "--force"};
  for (int i = 1; i < argc; ++i) {
    for (const char* option : options) {
      if (std::strcmp(argv[i], option) == 0) return true;
    }
    if (std::strncmp(argv[i], "--check=", 8) == 0) return true;
  }
  return false;
}

int RunCli(int argc, char** argv, QtConverter withQt) {
  Request request;
  const std::string wrong = ParseRequest(argc, argv, request);
  if (!wrong.empty()) return RefuseUsage(wrong);
  if (request.help) {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  if (NeedsQt(request)) {
    if (withQt == nullptr) return Fail(request.out, "this export needs the picture support");
    return withQt(argc, argv);
  }
  // The user's locale for the messages of the system (their language and
  // character set), as a Qt start takes it. Only these two parts: nothing
  // else of the locale reaches the converter, numbers in files stay in the C
  // form, and loading every part costs more than a small conversion.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  const ProgramPlaces places = ProcessPlaces();
  ConvertHost host;
  host.appDir = places.AppDir;
  host.settingsPath = places.SettingsPath;
  // The screen of Qt's offscreen platform, which the converter with Qt runs
  // on: 800 x 600 pixels at 15 twips each. The extents start from it.
  host.screen = {12000, 9000};
  return Convert(request, host);
}

}  // namespace vexo
