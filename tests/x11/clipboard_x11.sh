#!/bin/sh
# SPDX-License-Identifier: MIT
# The system clipboard under a real X server: two grouped zigzags picked in
# Copy and put on the clipboard with Ctrl+C come out as a drawing, SVG and
# PNG that other programs read; a drawing put there by xclip and pasted with
# Ctrl+V is set with exactly its values, and Ctrl+S writes it into the file
# the program was started with. Exit 77 (skipped) without the tools.
# Usage: clipboard_x11.sh BUILD_DIR
set -u
build=$1
for tool in xvfb-run xdotool xclip rsvg-convert xprop; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir "$t/app"
cp "$build/vexo" "$build/vexo_window.so" "$build/vexo_qt_convert.so" "$t/app/"
# Not a first run: no option panel over the window.
printf '[Vexo.Ini for Vexo.Exe: very first line cannot be removed.]\r\nEND\r\n' > "$t/app/Vexo.ini"
printf '%% Output of vexo\r\n 40  100  40  80 \r\n 1  1  1  1  0  0  0 \r\n 40  40 \r\n 60  80 \r\n 1  1  1  1  0  0  0 \r\n 80  40 \r\n 100  80 \r\n' > "$t/app/two.vxg"
printf '%% Output of vexo\r\n 123  151  45  78 \r\n 8  1  1 -1  1  0  0 \r\n 123.25  45.5 \r\n 150.75  77.125 \r\n' > "$t/box.vxg"

cat > "$t/drive.sh" <<'INNER'
set -u
t=$1
cd "$t/app"
./vexo two.vxg > "$t/vexo.log" 2>&1 &
pid=$!
# Waits up to $1 seconds for the command after it to succeed. Each step waits
# for what it needs to see rather than for a fixed time, which a loaded
# machine may outlast; a wait that runs out leaves the check below to fail.
until_ok() {
  n=$(($1 * 10)); shift
  while ! "$@" 2>/dev/null; do
    n=$((n - 1)); [ $n -gt 0 ] || { echo "gave up waiting for: $*"; return 1; }
    sleep 0.1
  done
}
w=
found() {
  kill -0 $pid || { echo "the program ended"; exit 3; }
  w=$(xdotool search --onlyvisible --name 'Vexo: Main Viewer' | head -1); [ -n "$w" ]; }
until_ok 60 found || { echo "no window"; exit 3; }
# The drawing is read when the title names it.
title() { xprop -id "$w" WM_NAME > "$t/title-$1.txt" && grep -q "$2" "$t/title-$1.txt"; }
until_ok 30 title loaded '= "Vexo: Main Viewer — two.vxg"$'
# The pointer off the window: the arrow keys then move the point cursor.
xdotool mousemove --sync 1270 1010
focus() { timeout 10 xdotool windowfocus --sync "$w"; }
until_ok 30 focus
k() { xdotool key --window "$w" --delay 20 "$@"; sleep 0.1; }
# Group the two zigzags at their first nodes (40, 40) and (80, 40).
k alt+g
for i in $(seq 10); do k ctrl+Right; done
for i in $(seq 10); do k ctrl+Down; done
k space
for i in $(seq 10); do k ctrl+Right; done
k space
k Delete
# Copy picks one, its group floats with it, and Ctrl+C takes them.
k alt+o
k space
k ctrl+c
offered() {
  xclip -selection clipboard -t TARGETS -o > "$t/targets.txt" &&
    grep -qx application/x-vexo-drawing "$t/targets.txt"
}
until_ok 30 offered
xclip -selection clipboard -t image/svg+xml -o > "$t/clip.svg"
xclip -selection clipboard -t image/png -o > "$t/clip.png"
xclip -selection clipboard -t application/x-vexo-drawing -o > "$t/clip.vxg"
# Another program's text, pasted and set where it stands; xclip takes the
# clipboard in the background, after it has returned.
xclip -selection clipboard -i "$t/box.vxg"
holds_box() { xclip -selection clipboard -o | cmp -s - "$t/box.vxg"; }
until_ok 30 holds_box
until_ok 30 focus
k ctrl+v
k Return
until_ok 30 title unsaved '= "\*'
k ctrl+s
written() { grep -q " 150.75  77.125 " "$t/app/two.vxg"; }
until_ok 30 written
until_ok 30 title saved '= "Vexo'
# Copy ends with a double-click where no node is; then Ctrl+Q ends the program.
k ctrl+Right
k Delete
k ctrl+q
ended() { ! kill -0 $pid; }
until_ok 30 ended || { kill $pid; echo "did not end"; exit 4; }
wait $pid
INNER

# Without -noreset the server starts over whenever its last client has gone,
# as each poll below does before the program has connected, and a client
# connecting just then is turned away.
env -u QT_QPA_PLATFORM timeout 150 xvfb-run -a -n $((100 + $$ % 800)) -e "$t/xvfb.log" \
  -s "-noreset -screen 0 1280x1024x24" sh "$t/drive.sh" "$t" || {
  echo "driving the window failed"; cat "$t/vexo.log" "$t/xvfb.log"; exit 1; }

fail=0
check() { if ! eval "$2"; then echo "FAILED: $1"; fail=1; fi; }
check "the clipboard offers the drawing, SVG, PNG and text" \
  'grep -qx application/x-vexo-drawing "$t/targets.txt" && grep -qx image/svg+xml "$t/targets.txt" && grep -qx image/png "$t/targets.txt" && grep -qx text/plain "$t/targets.txt"'
check "rsvg-convert draws the SVG" 'rsvg-convert "$t/clip.svg" -o "$t/svg.png" && [ -s "$t/svg.png" ]'
check "the PNG is a PNG" '[ "$(head -c 8 "$t/clip.png" | od -An -c | tr -d " ")" = "211PNG\r\n032\n" ]'
check "the drawing holds both zigzags and the converter reads it" \
  '"$t/app/vexo" --save "$t/clip.vxg" "$t/back.vxg" && [ "$(grep -c "^ 1  1  1  1  0  0  0 " "$t/back.vxg")" = 2 ]'
check "the pasted box is in the saved file with exactly its values" \
  'tail -c 58 "$t/app/two.vxg" | grep -q " 8  1  1 -1  1  0  0 " && grep -q " 123.25  45.5 " "$t/app/two.vxg" && grep -q " 150.75  77.125 " "$t/app/two.vxg"'
check "the title names the file, with the mark while unsaved" \
  'grep -q "\"Vexo: Main Viewer — two.vxg\"" "$t/title-loaded.txt" && grep -q "\"\*Vexo: Main Viewer — two.vxg\"" "$t/title-unsaved.txt" && grep -q "\"Vexo: Main Viewer — two.vxg\"" "$t/title-saved.txt"'
[ $fail = 0 ] || { echo "--- saved file"; cat "$t/app/two.vxg"; echo "--- titles"; cat "$t"/title-*.txt; echo "--- targets"; cat "$t/targets.txt"; }
exit $fail
