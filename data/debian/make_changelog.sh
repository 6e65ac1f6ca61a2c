#!/bin/sh
# SPDX-License-Identifier: MIT
# Writes CHANGELOG.md (Keep a Changelog form) as a Debian change log on
# standard output, one entry per released version, for the package's
# changelog.gz. An "Unreleased" section is left out.
#   make_changelog.sh CHANGELOG.md "Name <address>"
set -eu
in=${1:?usage: make_changelog.sh CHANGELOG.md MAINTAINER}
maintainer=${2:?usage: make_changelog.sh CHANGELOG.md MAINTAINER}

LC_ALL=C awk -v maintainer="$maintainer" '
  function flush_item(   words, n, i, line, out, first) {
    if (item == "") return
    n = split(item, words, / +/)
    line = ""; first = 1
    for (i = 1; i <= n; i++) {
      if (words[i] == "") continue
      if (line != "" && length(line) + 1 + length(words[i]) > 72) {
        print (first ? "    - " : "      ") line
        first = 0; line = ""
      }
      line = line == "" ? words[i] : line " " words[i]
    }
    if (line != "") print (first ? "    - " : "      ") line
    item = ""
  }
  function close_entry(   cmd, stamp) {
    flush_item()
    if (!open) return
    cmd = "date -u -R -d \"" date " 12:00:00\""
    cmd | getline stamp
    close(cmd)
    print ""
    print " -- " maintainer "  " stamp
    open = 0
  }
  /^## / {
    close_entry()
    if ($0 ~ /Unreleased/) { skip = 1; next }
    skip = 0
    version = $2; gsub(/[][]/, "", version)
    date = $4
    if (entries++) print ""
    print "vexo (" version ") unstable; urgency=medium"
    print ""
    open = 1
    next
  }
  skip || !open { next }
  /^### / { flush_item(); sub(/^### +/, ""); print "  * " $0 ":"; next }
  /^- / { flush_item(); item = substr($0, 3); next }
  /^  +[^ ]/ && item != "" { sub(/^ +/, ""); item = item " " $0; next }
  /^$/ { flush_item(); next }
  END { close_entry() }
' "$in"
