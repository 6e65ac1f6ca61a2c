#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the 48-pixel PNG icon from vexo.svg. Needs rsvg-convert (librsvg2-bin);
# the build only installs the result.
set -eu
cd "$(dirname "$0")"
rsvg-convert -w 48 -h 48 vexo.svg -o vexo-48.png
