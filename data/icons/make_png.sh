#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the PNG icons of the hicolor sizes: 16 and 24 pixels from the simpler
# vexo-small.svg, the others from vexo.svg. Needs rsvg-convert (librsvg2-bin);
# the build only installs the results.
set -eu
cd "$(dirname "$0")"
for size in 16 24; do
  rsvg-convert -w $size -h $size vexo-small.svg -o vexo-$size.png
done
for size in 32 48 64 128 256; do
  rsvg-convert -w $size -h $size vexo.svg -o vexo-$size.png
done
