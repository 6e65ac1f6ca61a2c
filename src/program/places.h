// SPDX-License-Identifier: MIT
// Where the program keeps its settings and finds its data. Run from a build
// or a portable folder, everything sits beside the executable; an installed
// program (bin/ with share/vexo/ beside it) keeps the settings in the user's
// configuration directory and its wave files in share/vexo/.
#pragma once

#include <string>

namespace vexo {

// What the platform tells about the running program and the user.
struct PlaceFacts {
  std::string exeDir;          // the executable's directory
  bool exeDirWritable = true;  // as the running user sees it
  std::string home;            // the user's home directory
  std::string xdgConfigHome;   // $XDG_CONFIG_HOME, empty when unset
};

struct ProgramPlaces {
  std::string AppDir;        // the executable's directory, ending in "/"
  std::string SettingsPath;  // the Vexo.ini read at start and written at exit
  std::string StartDir;      // LoadingPath's default: AppDir, or home when installed
  bool Installed = false;
};

// Everything beside the executable, as a build tree has it.
ProgramPlaces PortablePlaces(const std::string& appDir);

// A Vexo.ini beside the executable wins. Otherwise the layout decides, not
// write access alone (root can write anywhere): bin/ with share/vexo/ beside
// it, or a directory the user cannot write, is an installed program, whose
// settings go to $XDG_CONFIG_HOME/vexo/Vexo.ini (~/.config/vexo/ by default).
ProgramPlaces LocatePlaces(const PlaceFacts& facts);

// The installed data directory that belongs to a program in appDir
// (appDir/../share/vexo/), ending in "/".
std::string InstalledDataDir(const std::string& appDir);

// A data file (a wave file, say): beside the executable when it is there,
// else in the installed data directory when it is there, else the name
// beside the executable (which then plays nothing).
std::string DataFilePath(const std::string& appDir, const std::string& name);

}  // namespace vexo
