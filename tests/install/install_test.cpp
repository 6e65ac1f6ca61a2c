// SPDX-License-Identifier: MIT
// The program installed into a scratch prefix from this build tree: the
// layout, the desktop entry, MIME type and metainfo as the desktop reads
// them, what a distribution asks of a package (manual page, licence, change
// log, hardened binaries), and the installed program keeping its settings in
// the user's home and finding its wave files in share/vexo/.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMimeDatabase>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/program_start.h"
#include "sound/sound.h"
#include "program/places.h"
#include "settings/settings.h"
#include "common/sanitizers.h"
#include "common/temp_dir.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool OnPath(const char* tool) {
  return Shell(std::string("command -v ") + tool + " >/dev/null 2>&1") == 0;
}

std::set<std::string> Tree(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    files.insert(fs::relative(e.path(), root).string());
  return files;
}

// The output of a shell command (standard error included).
std::string Output(const std::string& command, int* status = nullptr) {
  const TempDir dir;
  const std::string out = dir.File("output");
  const int code = Shell(command + " >" + Quote(out) + " 2>&1");
  if (status) *status = code;
  return TempDir::Read(out);
}

const int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

const char* const kWaves[] = {"Warn-s.wav",   "Warn-v.wav",  "Access-v.wav",
                              "Trans-s.wav",  "Trans-v.wav", "Unable-s.wav",
                              "Unable-v.wav", "Win-c.wav",   "Win-o.wav"};

// One installation for all tests: installing is the slow part.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tmp_ = new TempDir;
    prefix_ = tmp_->Dir() + "prefix";
    const std::string command = Quote(VEXO_CMAKE) + " --install " + Quote(VEXO_BINARY_DIR) +
                                " --prefix " + Quote(prefix_) + " >" +
                                Quote(tmp_->File("install.log")) + " 2>&1";
    installed_ = Shell(command) == 0;
  }
  static void TearDownTestSuite() {
    delete tmp_;
    tmp_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(installed_) << TempDir::Read(tmp_->File("install.log")); }
  static std::string P(const std::string& rel) { return prefix_ + "/" + rel; }

  static inline TempDir* tmp_ = nullptr;
  static inline std::string prefix_;
  static inline bool installed_ = false;
};

TEST_F(Installed, TheLayout) {
  std::set<std::string> expected = {
      "bin/vexo",
      "lib/vexo/vexo_qt_convert.so",
      "lib/vexo/vexo_window.so",
      "share/applications/vexo.desktop",
      "share/mime/packages/vexo.xml",
      "share/metainfo/io.github.vexo.Vexo.metainfo.xml",
      "share/icons/hicolor/scalable/apps/vexo.svg",
      "share/man/man1/vexo.1.gz",
      "share/doc/vexo/copyright",
      "share/doc/vexo/changelog.gz",
      "share/doc/vexo/README.md",
      "share/doc/vexo/user-guide.md",
      "share/texmf/tex/latex/vexo/vexo.sty",
  };
  for (const char* w : kWaves) expected.insert(std::string("share/vexo/") + w);
  for (int size : kIconSizes) {
    expected.insert("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                    "/apps/vexo.png");
  }
  std::set<std::string> files;
  for (const std::string& f : Tree(prefix_))
    if (fs::is_regular_file(P(f))) files.insert(f);
  EXPECT_EQ(files, expected);
  EXPECT_EQ((fs::status(P("bin/vexo")).permissions() & fs::perms::others_exec),
            fs::perms::others_exec);
  for (const char* w : kWaves) {
    EXPECT_EQ(TempDir::Read(P(std::string("share/vexo/") + w)),
              TempDir::Read(std::string(VEXO_SOURCE_DIR "/data/sounds/") + w))
        << w;
  }
  // Each PNG has the size of its folder: the size sits in the IHDR chunk.
  for (int size : kIconSizes) {
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    const std::string png = TempDir::Read(P("share/icons/hicolor/" + dir + "/apps/vexo.png"));
    ASSERT_GE(png.size(), 24u) << dir;
    EXPECT_EQ(png.substr(1, 3), "PNG") << dir;
    const std::string side = {'\0', '\0', static_cast<char>(size >> 8), static_cast<char>(size)};
    EXPECT_EQ(png.substr(16, 8), side + side) << dir;
  }
}

TEST_F(Installed, TheDesktopEntryOpensFilesWithTheProgram) {
  const std::string entry = TempDir::Read(P("share/applications/vexo.desktop"));
  EXPECT_NE(entry.find("\nExec=vexo %f\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=vexo\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nMimeType=application/x-vexo-drawing;\n"), std::string::npos) << entry;
  if (!OnPath("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
  const std::string log = tmp_->File("validate.log");
  EXPECT_EQ(Shell("desktop-file-validate " + Quote(P("share/applications/vexo.desktop")) + " >" +
                  Quote(log) + " 2>&1"),
            0)
      << TempDir::Read(log);
}

TEST_F(Installed, TheMimeTypeKnowsDrawingsByNameAndByFirstLine) {
  const std::string system = "/usr/share/mime/packages/freedesktop.org.xml";
  if (!OnPath("update-mime-database") || !fs::exists(system))
    GTEST_SKIP() << "shared-mime-info is not installed";
  // One database of the system's types and ours, as the package's trigger
  // builds it (Qt takes magic from one database only when there are several).
  const std::string share = tmp_->Dir() + "mime-share";
  fs::create_directories(share + "/mime/packages");
  fs::copy_file(P("share/mime/packages/vexo.xml"), share + "/mime/packages/vexo.xml");
  fs::copy_file(system, share + "/mime/packages/freedesktop.org.xml");
  const std::string log = tmp_->File("mime.log");
  ASSERT_EQ(Shell("XDG_DATA_HOME=" + Quote(share) + " XDG_DATA_DIRS=" + Quote(share) +
                  " update-mime-database " + Quote(share + "/mime") + " >" + Quote(log) + " 2>&1"),
            0)
      << TempDir::Read(log);
  EXPECT_EQ(TempDir::Read(log), "");  // no complaint about the package
  ASSERT_TRUE(fs::exists(share + "/mime/application/x-vexo-drawing.xml"));

  // Drawings by name or by their first line, with either line end; and the
  // installed converter's exports without an extension, whose first lines
  // start as a drawing's does, are not drawings.
  const std::string drawing =
      "% Output of vexo\r\n 0  0  0  0 \r\n 8  1  1 -1  0  0  0 \r\n"
      " 10  10 \r\n 50  40 \r\n";
  struct Case {
    std::string name;
    std::string content;  // written as it stands unless an export type is given
    std::string exportType;
    bool isDrawing;
  };
  const std::vector<Case> cases = {
      {"named.vxg", "not a drawing inside\n", "", true},
      {"crlf", drawing, "", true},
      {"lf", "% Output of vexo\n 0  0  0  0 \n", "", true},
      {"short", "% Output of vex\r\n", "", false},
      {"longer", "% Output of vexo, or not\r\n", "", false},
      {"pictex", drawing, "pictex", false},
      {"eepic", drawing, "eepic", false},
      {"eepicemu", drawing, "eepicemu", false},
      {"curves", drawing, "curves", false},
      {"tikz", drawing, "tikz", false},
  };
  const std::string in = tmp_->File("mime-source.vxg");
  TempDir::Write(in, drawing);
  for (const Case& c : cases) {
    const std::string file = tmp_->Dir() + "mime-" + c.name;
    if (c.exportType.empty()) {
      TempDir::Write(file, c.content);
    } else {
      ASSERT_EQ(Shell(Quote(P("bin/vexo")) + " --export " + c.exportType + " " + Quote(in) + " " +
                      Quote(file) + " >/dev/null 2>&1"),
                0)
          << c.name;
    }
  }
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(tmp_->Dir() + "no-data-home"));
  qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(share));
  const QMimeDatabase db;
  const bool haveGio = OnPath("gio");
  for (const Case& c : cases) {
    const std::string file = tmp_->Dir() + "mime-" + c.name;
    EXPECT_EQ(db.mimeTypeForFile(QString::fromStdString(file)).name() ==
                  "application/x-vexo-drawing",
              c.isDrawing)
        << c.name;
    if (!haveGio) continue;
    // As a GTK file manager tells it.
    const std::string type = Output("XDG_DATA_HOME=" + Quote(tmp_->Dir() + "no-data-home") +
                                    " XDG_DATA_DIRS=" + Quote(share) +
                                    " gio info -a standard::content-type " + Quote(file));
    EXPECT_EQ(type.find("standard::content-type: application/x-vexo-drawing\n") !=
                  std::string::npos,
              c.isDrawing)
        << c.name << ": " << type;
  }
  if (!haveGio) std::printf("[  SKIPPED ] gio is not installed: GIO's view left out\n");
}

// What a distribution asks of a package: a manual page that man shows and
// that names every option of the program, metainfo a software centre takes,
// the licence beside the copyright notice, and one version everywhere.
TEST_F(Installed, TheManualPageNamesEveryOption) {
  const std::string usage = Output(Quote(P("bin/vexo")) + " --help");
  std::set<std::string> options;
  const std::regex option("--[a-z]+");
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
       it != std::sregex_iterator(); ++it)
    options.insert(it->str());
  ASSERT_GE(options.size(), 5u) << usage;
  int status = 0;
  const std::string page = Output("gzip -dc " + Quote(P("share/man/man1/vexo.1.gz")), &status);
  ASSERT_EQ(status, 0) << page;
  for (const std::string& o : options) {
    const std::string roff = "\\-\\-" + o.substr(2);
    EXPECT_NE(page.find(roff), std::string::npos) << o << " is not in the manual page";
  }
  if (!OnPath("man")) GTEST_SKIP() << "man is not installed";
  // man itself finds the page in the prefix and formats it without a warning.
  const std::string shown = Output(
      "MANPATH=" + Quote(P("share/man")) + " MANWIDTH=80 man --warnings -P cat vexo", &status);
  EXPECT_EQ(status, 0) << shown;
  EXPECT_NE(shown.find("vexo - draw exact line figures"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("warning"), std::string::npos) << shown;
}

TEST_F(Installed, TheMetainfoIsValid) {
  const std::string meta = TempDir::Read(P("share/metainfo/io.github.vexo.Vexo.metainfo.xml"));
  EXPECT_NE(meta.find("<launchable type=\"desktop-id\">vexo.desktop</launchable>"),
            std::string::npos);
  EXPECT_NE(meta.find("<mediatype>application/x-vexo-drawing</mediatype>"), std::string::npos);
  if (!OnPath("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed";
  int status = 0;
  const std::string log = Output("appstreamcli validate --no-net " +
                                     Quote(P("share/metainfo/io.github.vexo.Vexo.metainfo.xml")),
                                 &status);
  EXPECT_EQ(status, 0) << log;
  EXPECT_NE(log.find("Validation was successful"), std::string::npos) << log;
}

TEST_F(Installed, TheCopyrightFileCarriesTheLicence) {
  // The stand-alone licence paragraph of the machine-readable file, unfolded.
  const std::string copyright = TempDir::Read(P("share/doc/vexo/copyright"));
  EXPECT_EQ(copyright.rfind(
                "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
            0u);
  const std::string head = "\n\nLicense: Expat\n";
  const std::size_t at = copyright.find(head);
  ASSERT_NE(at, std::string::npos) << copyright;
  std::istringstream body(copyright.substr(at + head.size()));
  std::string text, line;
  while (std::getline(body, line)) {
    if (line.empty() || line[0] != ' ') break;
    text += (line == " ." ? "" : line.substr(1)) + "\n";
  }
  EXPECT_EQ(text, TempDir::Read(VEXO_SOURCE_DIR "/LICENSE"));
  EXPECT_NE(copyright.find("Copyright: 2026 The Vexo developers\n"), std::string::npos);
}

TEST_F(Installed, OneVersionInTheProgramTheChangeLogsAndTheMetainfo) {
  const std::string shown = Output(Quote(P("bin/vexo")) + " --version");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(shown, m, std::regex("Version ([0-9][0-9.]*)\n"))) << shown;
  const std::string version = m[1];
  // The newest released entry of each.
  const std::string changes = TempDir::Read(VEXO_SOURCE_DIR "/CHANGELOG.md");
  ASSERT_TRUE(std::regex_search(changes, m, std::regex("\n## \\[([0-9][0-9.]*)\\] - "))) << changes;
  EXPECT_EQ(m[1], version);
  int status = 0;
  const std::string debian = Output("gzip -dc " + Quote(P("share/doc/vexo/changelog.gz")), &status);
  ASSERT_EQ(status, 0) << debian;
  EXPECT_EQ(debian.rfind("vexo (" + version + ") unstable; urgency=medium\n", 0), 0u) << debian;
  const std::string meta = TempDir::Read(P("share/metainfo/io.github.vexo.Vexo.metainfo.xml"));
  ASSERT_TRUE(std::regex_search(meta, m, std::regex("<release version=\"([^\"]*)\""))) << meta;
  EXPECT_EQ(m[1], version);
}

// Every installed program is built as the distribution builds: position
// independent, read-only relocations bound at start, stack protector and the
// fortified C library calls.
TEST_F(Installed, TheProgramsAreHardened) {
  // The build leaves the hardening out under the sanitizers, which check more.
  if (vexo_test::kAddressSanitizer) GTEST_SKIP() << "a sanitizer build is not hardened";
  if (!OnPath("readelf")) GTEST_SKIP() << "readelf is not installed";
  int programs = 0;
  for (const auto& e : fs::directory_iterator(P("bin"))) {
    const std::string exe = e.path().string();
    if (TempDir::Read(exe).rfind("\x7f"
                                 "ELF",
                                 0) != 0)
      continue;
    ++programs;
    const std::string name = e.path().filename().string();
    EXPECT_NE(Output("readelf -h " + Quote(exe)).find("DYN (Position-Independent Executable"),
              std::string::npos)
        << name << " is not a position-independent executable";
    EXPECT_NE(Output("readelf -lW " + Quote(exe)).find("GNU_RELRO"), std::string::npos)
        << name << " has no RELRO segment";
    const std::string dynamic = Output("readelf -dW " + Quote(exe));
    EXPECT_TRUE(std::regex_search(dynamic, std::regex("\\(FLAGS(_1)?\\).*\\bNOW\\b")))
        << name << " is not linked with -z now:\n"
        << dynamic;
    const std::string symbols = Output("readelf --dyn-syms -W " + Quote(exe));
    EXPECT_NE(symbols.find("__stack_chk_fail"), std::string::npos)
        << name << " has no stack protector";
    EXPECT_TRUE(std::regex_search(symbols, std::regex("__(?!stack_)[a-z]+_chk\\b")))
        << name << " calls no fortified function";
  }
  EXPECT_GE(programs, 1);
}

TEST_F(Installed, TheInstalledProgramFindsItsWaveFiles) {
  // Even when root runs it, who can write into bin/.
  const ProgramPlaces places = LocatePlaces({P("bin"), true, tmp_->Dir() + "home", ""});
  EXPECT_TRUE(places.Installed);
  Settings settings;
  settings.AppDir = places.AppDir;
  settings.Sound = true;
  SoundCues cues(settings);
  std::set<std::string> played;
  cues.SetRecorder([&](const CueEvent& e) { played.insert(e.path); });
  for (bool voice : {false, true}) {
    settings.Voice = voice;
    for (Cue c :
         {Cue::Warning, Cue::Access, Cue::Transfer, Cue::Unable, Cue::Alert, Cue::Close, Cue::Open})
      cues.Play(c);
  }
  std::set<std::string> expected;
  for (const char* w : kWaves) expected.insert(prefix_ + "/share/vexo/" + w);
  EXPECT_EQ(played, expected);
}

// The converter of an installed program reads the same settings file as its
// window program: here one whose store is full at four objects.
TEST_F(Installed, TheInstalledConverterReadsTheSettingsInTheHome) {
  const std::string home = tmp_->Dir() + "converter-home";
  fs::create_directories(home + "/.config/vexo");
  const std::string in = tmp_->File("five.vxg");
  std::string drawing = "% Output of vexo\r\n 0  0  0  0 \r\n";
  for (int i = 0; i < 5; ++i) drawing += " 8  1  1 -1  0  0  0 \r\n 10  10 \r\n 50  40 \r\n";
  TempDir::Write(in, drawing);
  const std::string out = tmp_->File("out.vxg");
  const std::string err = tmp_->File("converter.err");
  const std::string run = "env -u XDG_CONFIG_HOME HOME=" + Quote(home) + " " +
                          Quote(P("bin/vexo")) + " --save " + Quote(in) + " " + Quote(out) + " 2>" +
                          Quote(err);
  EXPECT_EQ(Shell(run), 0) << TempDir::Read(err);
  TempDir::Write(home + "/.config/vexo/Vexo.ini", "MaxObject=4\r\nEND\r\n");
  EXPECT_EQ(Shell(run), 1);
  EXPECT_NE(TempDir::Read(err).find("MaxObject 4"), std::string::npos) << TempDir::Read(err);
  EXPECT_FALSE(fs::exists(P("bin/Vexo.ini")));
}

// The installed executable converts to the text types on its own and finds
// its Qt part in lib/vexo/ for the pictures; it links no Qt library itself,
// which is what keeps a small conversion quick.
TEST_F(Installed, TheInstalledConverterWritesEveryKindOfExport) {
  const std::string in = tmp_->File("one.vxg");
  TempDir::Write(in,
                 "% Output of vexo\r\n 0  0  0  0 \r\n 8  1  1 -1  0  0  0 \r\n 10  10 \r\n"
                 " 50  40 \r\n");
  for (const char* type : {"eepic", "svg", "xbm", "pdf"}) {
    const std::string out = tmp_->File(std::string("one.") + type);
    const std::string err = tmp_->File("export.err");
    EXPECT_EQ(Shell("env -u DISPLAY -u WAYLAND_DISPLAY " + Quote(P("bin/vexo")) + " --export " +
                    type + " " + Quote(in) + " " + Quote(out) + " 2>" + Quote(err)),
              0)
        << type << ": " << TempDir::Read(err);
    EXPECT_FALSE(TempDir::Read(out).empty()) << type;
  }
  if (!OnPath("readelf")) GTEST_SKIP() << "readelf is not installed";
  const std::string needed = tmp_->File("needed.txt");
  ASSERT_EQ(Shell("readelf -d " + Quote(P("bin/vexo")) + " >" + Quote(needed)), 0);
  const std::string text = TempDir::Read(needed);
  EXPECT_NE(text.find("NEEDED"), std::string::npos) << text;
  EXPECT_EQ(text.find("libQt"), std::string::npos) << text;
}

// Where the search for a free X server number starts: spread by process, so
// that X servers started at the same moment by other test programs rarely
// pick the same number (the search itself is not atomic).
int ServerNumber() { return 100 + static_cast<int>(getpid() % 800); }

// The desktop entry's command, run as a user would from the menu with a
// drawing: the settings go to the user's configuration directory at the
// end, made there at this first exit, and the install tree stays as it was.
TEST_F(Installed, TheInstalledProgramKeepsItsSettingsInTheHome) {
  for (const char* tool : {"xvfb-run", "xdotool"}) {
    if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  const std::string home = tmp_->Dir() + "user";
  const std::string figures = tmp_->Dir() + "figures";
  fs::create_directories(home);
  fs::create_directories(figures);
  TempDir::Write(figures + "/fig.vxg",
                 "% Output of vexo\r\n 0  0  0  0 \r\n 8  1  1 -1  0  0  0 \r\n 10  10 \r\n"
                 " 50  40 \r\n");
  const std::set<std::string> before = Tree(prefix_);

  const std::string entry = TempDir::Read(P("share/applications/vexo.desktop"));
  const std::size_t at = entry.find("\nExec=") + 6;
  std::string exec = entry.substr(at, entry.find('\n', at) - at);
  const std::size_t field = exec.find("%f");
  ASSERT_NE(field, std::string::npos) << exec;
  exec.replace(field, 2, Quote(figures + "/fig.vxg"));

  // Start from the menu's command and press Shift+Ctrl+Alt+X in its window
  // until it has gone (the drawing is unchanged, so the program ends without
  // asking; a key sent before the window takes keys is lost, and one sent
  // while it closes does nothing more). The window's icon is read on the way.
  // The server must not start over when a poll, the last client, has gone:
  // the program connecting just then would be turned away.
  const bool haveXprop = OnPath("xprop");
  const std::string icon = tmp_->File("icon.txt");
  const std::string script = tmp_->File("run.sh");
  TempDir::Write(
      script,
      "cd /\n" + exec + " &\npid=$!\n" +
          "for i in $(seq 60); do\n"
          "  kill -0 $pid 2>/dev/null || break\n"
          "  w=$(xdotool search --name 'Vexo: Main Viewer' 2>/dev/null | head -1)\n" +
          (haveXprop ? "  [ -n \"$w\" ] && [ ! -s " + Quote(icon) + " ] && xprop -id \"$w\" " +
                           "_NET_WM_ICON 2>/dev/null | head -c 200 > " + Quote(icon) + "\n"
                     : std::string()) +
          "  [ -n \"$w\" ] && timeout 5 xdotool windowfocus --sync \"$w\" key --window \"$w\" "
          "shift+ctrl+alt+x 2>/dev/null\n"
          "  sleep 0.5\n"
          "done\n"
          "kill -0 $pid 2>/dev/null && { kill $pid; exit 4; }\n"
          "wait $pid\n");
  const std::string log = tmp_->File("run.log");
  const int code = Shell(
      "env -u XDG_CONFIG_HOME -u QT_QPA_PLATFORM HOME=" + Quote(home) + " PATH=" + Quote(P("bin")) +
      ":\"$PATH\" xvfb-run -a -n " + std::to_string(ServerNumber()) +
      " -s '-noreset -screen 0 1280x1024x24' sh " + Quote(script) + " >" + Quote(log) + " 2>&1");
  ASSERT_EQ(code, 0) << TempDir::Read(log);

  const std::string ini = home + "/.config/vexo/Vexo.ini";
  const std::string text = TempDir::Read(ini);
  EXPECT_EQ(text.rfind("[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]", 0), 0u)
      << text;
  // The drawing named on the command line decided where the panel opens.
  EXPECT_NE(text.find("\nLoadingPath=" + figures + "\r\n"), std::string::npos) << text;
  EXPECT_EQ(Tree(prefix_), before);
  if (!haveXprop) GTEST_SKIP() << "xprop is not installed: the window's icon is not checked";
  // Width and height of the first image, as numbers or as xprop draws it.
  EXPECT_TRUE(std::regex_search(
      TempDir::Read(icon),
      std::regex(
          "^_NET_WM_ICON\\(CARDINAL\\) = \\s*([0-9]+, [0-9]+, |Icon \\([0-9]+ x [0-9]+\\))")))
      << TempDir::Read(icon);
}

}  // namespace
}  // namespace vexo
