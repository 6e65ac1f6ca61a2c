#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails, naming each place, when a C++ file under src/ or tests/ is not laid
# out as clang-format lays it out with the tree's .clang-format. Versions lay
# some constructs out differently, so the check uses clang-format 14 only (the
# one Debian 12 ships); without it the check skips (exit 77). Hand-laid tables
# are fenced with "// clang-format off" and "// clang-format on".
set -eu
root=${1:?usage: check_format.sh SOURCE_DIR}
cd "$root"

format=
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" > /dev/null 2>&1 &&
     "$candidate" --version | grep -q 'version 14\.'; then
    format=$candidate
    break
  fi
done
if [ -z "$format" ]; then
  echo "clang-format 14 is not installed: the layout is not checked"
  exit 77
fi

# Files git ignores (build trees) are left out, new files not yet added are not.
list_files() {
  if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- 'src/*.cpp' 'src/*.h' \
      'tests/*.cpp' 'tests/*.h'
  else
    find src tests \( -name '*.cpp' -o -name '*.h' \) -type f -print
  fi
}

files=$(list_files | sort -u | while IFS= read -r f; do [ -f "$f" ] && echo "$f"; done)
# shellcheck disable=SC2086  # the names hold no spaces (the licence test lists them too)
if ! "$format" --style=file --dry-run -Werror $files; then
  echo "run: $format -i FILE (with the tree's .clang-format) on the files named above"
  exit 1
fi
