// SPDX-License-Identifier: MIT
// Running the built executable from a shell, as a user or a script would, and
// collecting what it leaves: its exit status and what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_dir.h"

namespace vexo::testing {

struct Outcome {
  int code = -1;  // -1 when the process did not exit by itself (a signal, a core)
  std::string out;
  std::string err;
};

// s in single quotes for the shell.
inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The executable with every argument quoted, after env ("A=1 B=2") and with
// no display at all: only the platform env names, or the program's own
// choice, decides whether a window could open.
inline std::string VexoCommand(const std::string& env, const std::vector<std::string>& args) {
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + env + " " + Quote(VEXO_EXE);
  for (const std::string& a : args) command += " " + Quote(a);
  return command;
}

// Runs command through the shell, its standard output and error caught in
// files of dir that are removed again, so that they never count among the
// files a test finds there.
inline Outcome RunCommand(const TempDir& dir, const std::string& command) {
  const std::string out = dir.File("stdout.txt");
  const std::string err = dir.File("stderr.txt");
  const int status = std::system((command + " >" + Quote(out) + " 2>" + Quote(err)).c_str());
  Outcome r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = TempDir::Read(out);
  r.err = TempDir::Read(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return r;
}

}  // namespace vexo::testing
