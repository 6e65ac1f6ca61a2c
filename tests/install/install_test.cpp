// SPDX-License-Identifier: MIT
// The program installed into a scratch prefix from this build tree: the
// layout, the desktop entry and MIME type as the desktop reads them, and the
// installed program keeping its settings in the user's home and finding its
// wave files in share/vexo/.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMimeDatabase>
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/program_start.h"
#include "sound/sound.h"
#include "program/places.h"
#include "settings/settings.h"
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
      "share/applications/vexo.desktop",
      "share/mime/packages/vexo.xml",
      "share/icons/hicolor/scalable/apps/vexo.svg",
      "share/icons/hicolor/48x48/apps/vexo.png",
      "share/texmf/tex/latex/vexo/vexo.sty",
  };
  for (const char* w : kWaves) expected.insert(std::string("share/vexo/") + w);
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
  // A PNG of 48 x 48 pixels: the size sits in the IHDR chunk.
  const std::string png = TempDir::Read(P("share/icons/hicolor/48x48/apps/vexo.png"));
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x30\0\0\0\x30", 8));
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

  const std::string named = tmp_->File("figure.vxg");
  const std::string unnamed = tmp_->File("figure");
  const std::string other = tmp_->File("notes");
  TempDir::Write(named, "");
  TempDir::Write(unnamed, "% Output of vexo\r\n 0  0  0  0 \r\n");
  TempDir::Write(other, "% Output of vex\r\n");
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(tmp_->Dir() + "no-data-home"));
  qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(share));
  const QMimeDatabase db;
  EXPECT_EQ(db.mimeTypeForFile(QString::fromStdString(named)).name(), "application/x-vexo-drawing");
  EXPECT_EQ(db.mimeTypeForFile(QString::fromStdString(unnamed)).name(),
            "application/x-vexo-drawing");
  EXPECT_NE(db.mimeTypeForFile(QString::fromStdString(other)).name(), "application/x-vexo-drawing");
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
  // while it closes does nothing more).
  const std::string script = tmp_->File("run.sh");
  TempDir::Write(
      script,
      "cd /\n" + exec + " &\npid=$!\n" +
          "for i in $(seq 60); do\n"
          "  kill -0 $pid 2>/dev/null || break\n"
          "  w=$(xdotool search --name 'Vexo: Main Viewer' 2>/dev/null | head -1)\n"
          "  [ -n \"$w\" ] && timeout 5 xdotool windowfocus --sync \"$w\" key --window \"$w\" "
          "shift+ctrl+alt+x 2>/dev/null\n"
          "  sleep 0.5\n"
          "done\n"
          "kill -0 $pid 2>/dev/null && { kill $pid; exit 4; }\n"
          "wait $pid\n");
  const std::string log = tmp_->File("run.log");
  const int code = Shell("env -u XDG_CONFIG_HOME -u QT_QPA_PLATFORM HOME=" + Quote(home) +
                         " PATH=" + Quote(P("bin")) + ":\"$PATH\" xvfb-run -a -n " + std::to_string(ServerNumber()) +
                         " sh " + Quote(script) +
                         " >" + Quote(log) + " 2>&1");
  ASSERT_EQ(code, 0) << TempDir::Read(log);

  const std::string ini = home + "/.config/vexo/Vexo.ini";
  const std::string text = TempDir::Read(ini);
  EXPECT_EQ(text.rfind("[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]", 0), 0u)
      << text;
  // The drawing named on the command line decided where the panel opens.
  EXPECT_NE(text.find("\nLoadingPath=" + figures + "\r\n"), std::string::npos) << text;
  EXPECT_EQ(Tree(prefix_), before);
}

}  // namespace
}  // namespace vexo
