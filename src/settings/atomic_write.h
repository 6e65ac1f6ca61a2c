// SPDX-License-Identifier: MIT
// The one way every file of the program is written: drawings, exports,
// bitmaps and the settings file.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace vexo {

// Writes a file so that a failure never leaves a half-written one behind.
// body writes the content to the stream it is given, as it goes (nothing is
// held in memory on the way).
//
// - A regular file (or a new one) is written to a temporary file with a name
//   of its own beside it and renamed into place; a file that existed keeps its
//   permissions. Any number of writers of one file each put a whole file there.
// - A symbolic link is followed: its target is replaced the same way and the
//   link stays.
// - A device, a pipe or another special file is opened and written directly,
//   as cp does; so is a name of an open descriptor (/dev/stdout) and "-",
//   standard output.
//
// On any failure the result is false and, when given, reason says why (the
// system's text, such as "No space left on device"); a regular file is then
// as it was before.
bool WriteFileReplacing(const std::string& path, const std::function<void(std::ostream&)>& body,
                        std::string* reason = nullptr);
bool WriteFileReplacing(const std::string& path, std::string_view content,
                        std::string* reason = nullptr);

}  // namespace vexo
