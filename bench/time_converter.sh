#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process timings of the converter on a large generated drawing, per
# export type and for --save, for one or more builds side by side:
#   bench/time_converter.sh [VEXO ...]      (default: build/vexo)
# Each figure is the best of REPEAT runs (default 5) of the whole process, in
# milliseconds of wall time, with the peak resident memory of that run. COUNT
# sets the number of objects (default 20000). When fig2dev is installed, the
# same figure as an xfig file is converted by it to the formats it shares with
# us (pict2e beside curves.sty), in a last column, with the last build's time
# as a share of it. A second table times a one-object and a 30-object drawing
# the same way (best of REPEAT_SMALL, default 4 x REPEAT), where the start of
# the process is most of the cost, with `--version` beside `fig2dev -V`. The
# clock is the shell's own, so no process of the timing is counted.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
count=${COUNT:-20000}
repeat=${REPEAT:-5}
[ $# -gt 0 ] || set -- "$here/../build/vexo"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/make_large_drawing.py" "$work/large.vxg" "$count" "$work/large.ini" "$work/large.fig"
fig2dev=$(command -v fig2dev || true)
[ -n "$fig2dev" ] || echo "fig2dev is not installed: no comparison column"
echo "drawing: $count objects, $(stat -c %s "$work/large.vxg") bytes"

# Best elapsed time and its peak memory over the repeats of one command, in
# microseconds on the shell's own clock (EPOCHREALTIME without its point).
best() {
  local best_t="" best_m="" t0 t1 t m
  for _ in $(seq "$repeat"); do
    t0=${EPOCHREALTIME//[.,]/}
    /usr/bin/time -f "%M" -o "$work/time" "$@" >/dev/null 2>"$work/err" ||
      { echo "failed: $* ($(cat "$work/err"))" >&2; return 1; }
    t1=${EPOCHREALTIME//[.,]/}
    t=$((t1 - t0))
    read -r m <"$work/time"
    if [ -z "$best_t" ] || [ "$t" -lt "$best_t" ]; then best_t=$t; best_m=$m; fi
  done
  last_us=$best_t
  printf '%8.1f ms %7d KB' "$(awk "BEGIN{print $best_t / 1000}")" "$best_m"
}

# The last build's best time as a share of the one just timed.
share() { awk "BEGIN{printf \" (%.2fx)\", $1 / $last_us}"; }

# fig2dev's nearest language for each of our text types.
fig_language() {
  case "$1" in
    pictex | eepic | eepicemu | tikz | svg) echo "$1" ;;
    curves) echo pict2e ;;
    *) echo "" ;;
  esac
}

printf '%-10s' conversion
for exe in "$@"; do printf ' | %-20s' "$(basename "$(dirname "$(readlink -f "$exe")")")"; done
[ -z "$fig2dev" ] || printf ' | %-20s' fig2dev
echo
for job in gra pictex eepic eepicemu curves tikz svg pdf xbm save; do
  printf '%-10s' "$job"
  for exe in "$@"; do
    if [ "$job" = save ]; then
      best "$exe" --save "$work/large.vxg" "$work/out.vxg" --settings "$work/large.ini" >"$work/cell"
    else
      best "$exe" --export "$job" "$work/large.vxg" "$work/out.$job" --settings "$work/large.ini" >"$work/cell"
    fi
    printf ' | %s' "$(cat "$work/cell")"
  done
  ours=$last_us
  lang=$(fig_language "$job")
  if [ -n "$fig2dev" ] && [ -n "$lang" ]; then
    best "$fig2dev" -L "$lang" "$work/large.fig" "$work/fig.$job" >"$work/cell"
    printf ' | %s%s' "$(cat "$work/cell")" "$(share "$ours")"
  fi
  echo
done

# Best elapsed time in milliseconds over the repeats of one command.
best_ms() {
  local best="" t0 t1 t
  for _ in $(seq "$repeat"); do
    t0=${EPOCHREALTIME//[.,]/}
    "$@" >/dev/null 2>"$work/err" || { echo "failed: $* ($(cat "$work/err"))" >&2; return 1; }
    t1=${EPOCHREALTIME//[.,]/}
    t=$((t1 - t0))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  last_us=$best
  printf '%8.2f ms' "$(awk "BEGIN{print $best / 1000}")"
}

repeat=${REPEAT_SMALL:-$(( repeat * 4 ))}
for small in 1 30; do
  python3 "$here/make_large_drawing.py" "$work/small.vxg" "$small" "$work/small.ini" "$work/small.fig"
  echo
  printf '%-10s' "$small obj."
  for exe in "$@"; do printf ' | %-11s' "$(basename "$(dirname "$(readlink -f "$exe")")")"; done
  [ -z "$fig2dev" ] || printf ' | %-11s' fig2dev
  echo
  for job in gra pictex eepic eepicemu curves tikz svg save; do
    printf '%-10s' "$job"
    for exe in "$@"; do
      if [ "$job" = save ]; then
        best_ms "$exe" --save "$work/small.vxg" "$work/out.vxg" --settings "$work/small.ini" >"$work/cell"
      else
        best_ms "$exe" --export "$job" "$work/small.vxg" "$work/out.$job" --settings "$work/small.ini" >"$work/cell"
      fi
      printf ' | %s' "$(cat "$work/cell")"
    done
    ours=$last_us
    lang=$(fig_language "$job")
    if [ -n "$fig2dev" ] && [ -n "$lang" ]; then
      best_ms "$fig2dev" -L "$lang" "$work/small.fig" "$work/fig.$job" >"$work/cell"
      printf ' | %s%s' "$(cat "$work/cell")" "$(share "$ours")"
    fi
    echo
  done
done
printf '%-10s' version
for exe in "$@"; do
  best_ms "$exe" --version >"$work/cell"
  printf ' | %s' "$(cat "$work/cell")"
done
ours=$last_us
if [ -n "$fig2dev" ]; then
  best_ms "$fig2dev" -V >"$work/cell"
  printf ' | %s%s' "$(cat "$work/cell")" "$(share "$ours")"
fi
echo
