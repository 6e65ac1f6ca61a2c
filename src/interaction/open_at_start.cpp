// SPDX-License-Identifier: MIT
#include "interaction/open_at_start.h"

#include <filesystem>
#include <system_error>

#include "settings/settings.h"

namespace vexo {

namespace fs = std::filesystem;

std::string LoadAtStart(Store& store, Settings& settings, IoMemory& memory, IoEnv& env,
                        const std::string& path) {
  std::error_code ec;
  fs::path file = fs::absolute(path, ec);
  if (ec) file = path;
  file = file.lexically_normal();
  const std::string name = file.filename().string();
  const std::string dir = file.parent_path().string();
  const std::string quoted = "`" + (name.empty() ? path : name) + "'";

  memory.NativeName = name;
  if (!fs::is_directory(dir, ec)) {
    // The panel would open somewhere else; the file is not there either way.
    env.PlayCue(Cue::Unable);
    return " " + quoted + " is not found.";
  }
  if (name.empty() || name.front() == '.') {
    // The panel takes no name without a base part, so it could not be saved
    // back either.
    env.PlayCue(Cue::Unable);
    return " Cannot read " + quoted + "!";
  }
  settings.LoadingPath = dir;
  IoLogic logic(store, settings, memory, env, /*save=*/false);
  logic.Press(IoButton::Load);
  return logic.Message();
}

}  // namespace vexo
