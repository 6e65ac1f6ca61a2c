// SPDX-License-Identifier: MIT
// The converter's request and its run, shared by the start that needs no Qt
// (the text exports and --save) and the one that starts Qt for the pictures
// and the TeX check.
#pragma once

#include <functional>
#include <string>

#include "settings/settings.h"

namespace vexo {

class Store;

struct Request {
  bool help = false;
  bool save = false;
  bool check = false;
  std::string checkEngine;  // --check=ENGINE; empty: latex, or uplatex for Japanese text
  bool force = false;       // replace a read-only OUT
  int exportType = -1;
  int scale = 100;
  std::string settingsPath;
  bool settingsGiven = false;
  std::string in;
  std::string out;
};

// Returns an empty text when the arguments make a request, else what is wrong.
std::string ParseRequest(int argc, char** argv, Request& r);

// The PDF and bitmap exports paint with Qt and the check runs TeX through it;
// the text exports and --save measure strings by the width tables alone.
bool NeedsQt(const Request& r);

// What the running program tells the conversion.
struct ConvertHost {
  std::string appDir;        // the executable's directory, ending in "/"
  std::string settingsPath;  // the program's Vexo.ini, read without --settings
  ScreenTwips screen;
  bool japaneseFont = false;
  // The picture exports and the check; unset where Qt is not started.
  std::function<bool(Store&, const Settings&, int type, const std::string& out, std::string& error)>
      writePicture;
  std::function<int(const Store&, const std::string& out, int type, const std::string& appDir,
                    const std::string& engine)>
      check;
};

// Reads IN and writes OUT; returns the process exit code.
int Convert(const Request& r, const ConvertHost& host);

// Prints what is wrong and the usage text; returns the exit code for bad usage.
int RefuseUsage(const std::string& wrong);

}  // namespace vexo
