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
w=
for i in $(seq 100); do
  w=$(xdotool search --name 'Vexo: Main Viewer' 2>/dev/null | head -1)
  [ -n "$w" ] && break
  sleep 0.2
done
[ -n "$w" ] || { echo "no window"; exit 3; }
sleep 2
# The pointer off the window: the arrow keys then move the point cursor.
xdotool mousemove 1270 1010
xdotool windowfocus --sync "$w"
k() { xdotool key --window "$w" --delay 20 "$@"; sleep 0.1; }
xprop -id "$w" WM_NAME > "$t/title-loaded.txt"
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
sleep 0.3
xclip -selection clipboard -t TARGETS -o > "$t/targets.txt"
xclip -selection clipboard -t image/svg+xml -o > "$t/clip.svg"
xclip -selection clipboard -t image/png -o > "$t/clip.png"
xclip -selection clipboard -t application/x-vexo-drawing -o > "$t/clip.vxg"
# Another program's text, pasted and set where it stands.
xclip -selection clipboard -i "$t/box.vxg"
sleep 0.3
xdotool windowfocus --sync "$w"
k ctrl+v
k Return
xprop -id "$w" WM_NAME > "$t/title-unsaved.txt"
k ctrl+s
sleep 0.3
xprop -id "$w" WM_NAME > "$t/title-saved.txt"
# Copy ends with a double-click where no node is; then Ctrl+Q ends the program.
k ctrl+Right
k Delete
k ctrl+q
for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
kill -0 $pid 2>/dev/null && { kill $pid; echo "did not end"; exit 4; }
wait $pid
INNER

env -u QT_QPA_PLATFORM timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" sh "$t/drive.sh" "$t" || {
  echo "driving the window failed"; cat "$t/vexo.log"; exit 1; }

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
