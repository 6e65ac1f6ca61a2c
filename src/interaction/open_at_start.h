// SPDX-License-Identifier: MIT
// A drawing named on the command line: read as the Load command reads it,
// with the same messages and cues, and the input and output panel readied
// for it (its directory and native name), so that Save writes back to it.
#pragma once

#include <string>

#include "interaction/io_logic.h"

namespace vexo {

class Store;
struct Settings;

// Loads path (relative to the working directory) into the empty store and
// returns the outcome as the panel would say it (" `fig.vxg' is
// successfully input into memory.", "... is not found.", "... is damaged:
// ..."). The cue goes through env. The program goes on whatever happened.
std::string LoadAtStart(Store& store, Settings& settings, IoMemory& memory, IoEnv& env,
                        const std::string& path);

}  // namespace vexo
