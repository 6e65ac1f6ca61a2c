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
// - A file without write permission for this user is not replaced (unless
//   ReplaceReadOnlyFiles said so); a chain of links that never ends (a loop)
//   is refused.
// - The new content is in a file without a name until it is whole where the
//   file system has such files, else in one named beside the target; it has
//   its final permissions from the first moment.
//
// On any failure the result is false and, when given, reason says why (the
// system's text, such as "No space left on device"); a regular file is then
// as it was before.
bool WriteFileReplacing(const std::string& path, const std::function<void(std::ostream&)>& body,
                        std::string* reason = nullptr);
bool WriteFileReplacing(const std::string& path, std::string_view content,
                        std::string* reason = nullptr);

// Whether a read-only file is replaced all the same (the converter's --force).
void ReplaceReadOnlyFiles(bool replace);

// To be called first in main: a standard descriptor the process was started
// without gets /dev/null, so that no file opened later takes its number; a
// write to standard output is then refused, as there is none.
void GuardStandardDescriptors();

}  // namespace vexo
