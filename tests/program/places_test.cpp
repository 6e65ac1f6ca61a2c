// SPDX-License-Identifier: MIT
// Where the settings and the data are for the ways the program is laid out:
// a build tree, a portable folder, an installed tree (also run by root), an
// unwritable folder.
#include "program/places.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program/program.h"
#include "common/temp_dir.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

struct Layout {
  const char* what;
  const char* exeDir;  // under the scratch directory
  bool shareBeside;    // ../share/vexo/ exists
  bool iniBeside;      // a Vexo.ini beside the executable
  bool writable;
  const char* xdg;       // $XDG_CONFIG_HOME relative to the scratch directory; "" unset,
                         // "rel" a relative (ignored) value
  const char* settings;  // expected, relative to the scratch directory
  bool installed;
};

TEST(ProgramPlaces, TheLayoutDecidesWhereTheSettingsAre) {
  const Layout cases[] = {
      {"build tree", "build", false, false, true, "", "build/Vexo.ini", false},
      {"build tree with a settings file", "build", false, true, true, "", "build/Vexo.ini", false},
      {"portable folder named bin", "bin", false, false, true, "", "bin/Vexo.ini", false},
      {"installed, run by root", "usr/bin", true, false, true, "", "home/.config/vexo/Vexo.ini",
       true},
      {"installed, run by a user", "usr/bin", true, false, false, "", "home/.config/vexo/Vexo.ini",
       true},
      {"installed, XDG_CONFIG_HOME set", "usr/bin", true, false, false, "cfg", "cfg/vexo/Vexo.ini",
       true},
      {"installed, a relative XDG_CONFIG_HOME", "usr/bin", true, false, false, "rel",
       "home/.config/vexo/Vexo.ini", true},
      {"installed with a portable settings file", "usr/bin", true, true, true, "",
       "usr/bin/Vexo.ini", false},
      {"unwritable folder", "opt/vexo", false, false, false, "", "home/.config/vexo/Vexo.ini",
       true},
  };
  for (const Layout& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir tmp;
    const std::string root = tmp.Dir();
    fs::create_directories(root + c.exeDir);
    if (c.shareBeside) fs::create_directories(root + c.exeDir + "/../share/vexo");
    if (c.iniBeside) TempDir::Write(root + c.exeDir + "/Vexo.ini", "END\n");
    PlaceFacts facts;
    facts.exeDir = root + c.exeDir;
    facts.exeDirWritable = c.writable;
    facts.home = root + "home";
    const std::string xdg = c.xdg;
    facts.xdgConfigHome = xdg.empty() ? "" : xdg == "rel" ? "cfg" : root + xdg;

    const ProgramPlaces p = LocatePlaces(facts);
    EXPECT_EQ(p.SettingsPath, root + c.settings);
    EXPECT_EQ(p.Installed, c.installed);
    EXPECT_EQ(p.AppDir, root + c.exeDir + "/");
    EXPECT_EQ(p.StartDir, c.installed ? root + "home/" : p.AppDir);
    // Deciding writes nothing: the directory is made at the first exit.
    EXPECT_FALSE(fs::exists(root + "home/.config"));
  }
}

TEST(ProgramPlaces, DataFilesBesideTheExecutableFirstThenInstalled) {
  TempDir tmp;
  const std::string bin = tmp.Dir() + "bin/";
  const std::string share = tmp.Dir() + "share/vexo/";
  fs::create_directories(bin);
  fs::create_directories(share);
  TempDir::Write(share + "Win-o.wav", "RIFF");
  TempDir::Write(share + "Win-c.wav", "RIFF");
  TempDir::Write(bin + "Win-c.wav", "RIFF");
  EXPECT_EQ(DataFilePath(bin, "Win-o.wav"), share + "Win-o.wav");
  EXPECT_EQ(DataFilePath(bin, "Win-c.wav"), bin + "Win-c.wav");
  EXPECT_EQ(DataFilePath(bin, "Warn-s.wav"), bin + "Warn-s.wav");  // nowhere: plays nothing
  EXPECT_EQ(DataFilePath(tmp.Dir() + "bin", "Win-o.wav"), share + "Win-o.wav");
}

TEST(ProgramPlaces, AnInstalledProgramLoadsFromHome) {
  TempDir tmp;
  const std::string bin = tmp.Dir() + "usr/bin/";
  fs::create_directories(bin);
  fs::create_directories(tmp.Dir() + "usr/share/vexo");
  fs::create_directories(tmp.Dir() + "home");
  const ProgramPlaces places = LocatePlaces({bin, false, tmp.Dir() + "home", ""});
  ASSERT_TRUE(places.Installed);
  const ScreenTwips screen{19200, 11520};

  Program fresh;
  fresh.Start(places, screen, true);
  EXPECT_EQ(fresh.settings.AppDir, bin);
  EXPECT_EQ(fresh.settings.LoadingPath, tmp.Dir() + "home/");
  EXPECT_EQ(fresh.settings.StartDir, tmp.Dir() + "home/");

  // A directory the user went to is kept.
  fs::create_directories(fs::path(places.SettingsPath).parent_path());
  TempDir::Write(places.SettingsPath, "LoadingPath=/srv/figures/\nEND\n");
  Program later;
  later.Start(places, screen, true);
  EXPECT_EQ(later.settings.LoadingPath, "/srv/figures/");

  // Run from its own folder, nothing changes.
  Program portable;
  portable.Start(PortablePlaces(tmp.Dir()), screen, true);
  EXPECT_EQ(portable.settings.LoadingPath, tmp.Dir());
  EXPECT_EQ(portable.settings.StartDir, "");
}

}  // namespace
}  // namespace vexo
