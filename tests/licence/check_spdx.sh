#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails, naming the files, when a source file under the given tree does not
# open with the licence line (after the #! line of a script). Files git
# ignores (build trees) are left out, new files not yet added are not; data
# and golden files are not source and may need their first line as it is.
set -eu
root=${1:?usage: check_spdx.sh SOURCE_DIR}
cd "$root"

list_files() {
  if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard
  else
    find . \( -path './build*' -o -path './out' -o -path './.*' ! -path './.ci' \) -prune \
      -o -type f -print | sed 's|^\./||'
  fi
}

missing=$(list_files | sort -u |
while IFS= read -r f; do
  [ -f "$f" ] || continue
  case "$f" in
    *.cpp | *.h) want='// SPDX-License-Identifier: MIT' ;;
    *.py | *.sh | *.cmake | CMakeLists.txt | */CMakeLists.txt) want='# SPDX-License-Identifier: MIT' ;;
    *.sty) want='%% SPDX-License-Identifier: MIT' ;;
    *)
      # Scripts without an extension (scripts/setup, .ci/run).
      head -c 2 "$f" | grep -q '^#!' || continue
      want='# SPDX-License-Identifier: MIT' ;;
  esac
  if head -n 1 "$f" | grep -q '^#!'; then
    line=$(sed -n 2p "$f")
  else
    line=$(sed -n 1p "$f")
  fi
  if [ "$line" != "$want" ]; then
    echo "no licence line ($want): $f"
  fi
done)
if [ -n "$missing" ]; then
  printf '%s\n' "$missing"
  exit 1
fi
