// SPDX-License-Identifier: MIT
#include "program/places.h"

#include <filesystem>
#include <system_error>

namespace vexo {

namespace fs = std::filesystem;

namespace {

std::string WithSlash(const std::string& dir) {
  if (dir.empty()) return "./";
  return dir.back() == '/' ? dir : dir + '/';
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// The last path component of dir ("bin" for "/usr/bin/").
std::string LastComponent(const std::string& dir) {
  fs::path p = fs::path(dir).lexically_normal();
  if (!p.has_filename()) p = p.parent_path();
  return p.filename().string();
}

}  // namespace

ProgramPlaces PortablePlaces(const std::string& appDir) {
  ProgramPlaces p;
  p.AppDir = WithSlash(appDir);
  p.SettingsPath = p.AppDir + "Vexo.ini";
  p.StartDir = p.AppDir;
  return p;
}

std::string InstalledDataDir(const std::string& appDir) {
  return WithSlash(appDir) + "../share/vexo/";
}

ProgramPlaces LocatePlaces(const PlaceFacts& facts) {
  ProgramPlaces p = PortablePlaces(facts.exeDir);
  if (IsFile(p.SettingsPath)) return p;
  const bool installedLayout =
      LastComponent(p.AppDir) == "bin" && IsDirectory(InstalledDataDir(p.AppDir));
  if (!installedLayout && facts.exeDirWritable) return p;

  // Relative XDG paths are to be ignored, as the base directory rules say.
  std::string config = facts.xdgConfigHome;
  if (config.empty() || config.front() != '/') {
    if (facts.home.empty()) return p;  // nowhere else to go
    config = WithSlash(facts.home) + ".config";
  }
  p.Installed = true;
  p.SettingsPath = WithSlash(config) + "vexo/Vexo.ini";
  if (!facts.home.empty()) p.StartDir = WithSlash(facts.home);
  return p;
}

std::string DataFilePath(const std::string& appDir, const std::string& name) {
  const std::string beside = WithSlash(appDir) + name;
  if (IsFile(beside)) return beside;
  const std::string installed = InstalledDataDir(appDir) + name;
  if (IsFile(installed)) return fs::path(installed).lexically_normal().string();
  return beside;
}

}  // namespace vexo
