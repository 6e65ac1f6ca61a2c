#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the nine wave files of the sound cues: synthesized tones for the plain
# variants (-s) and the window cues, a calm console voice for the -v ones.
# Needs sox and espeak-ng; the build only copies the results.
set -eu
cd "$(dirname "$0")"

RATE=22050
# Mono, 16-bit, no dither, so the files come out the same on every run.
OUT="-D -r $RATE -c 1 -b 16"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Plain cues.
# Warning: two short high blips.
sox -n $OUT "$tmp/a.wav" synth 0.09 square 1320 gain -14 fade 0 0.09 0.02
sox -n $OUT "$tmp/gap.wav" trim 0 0.05
sox "$tmp/a.wav" "$tmp/gap.wav" "$tmp/a.wav" $OUT Warn-s.wav

# Transfer: a rising shimmer, two detuned sweeps with a slow tremolo.
sox -n $OUT Trans-s.wav synth 0.7 sine 600-1800 sine 612-1840 remix - \
  tremolo 18 60 gain -8 fade 0.05 0.7 0.25

# Unable: a low falling buzz.
sox -n $OUT Unable-s.wav synth 0.45 sawtooth 330-160 gain -12 lowpass 1800 fade 0 0.45 0.08

# Window opens: a quick upward chirp; closes: the same downward.
sox -n $OUT Win-o.wav synth 0.25 sine 500-1500 gain -8 fade 0.01 0.25 0.06
sox -n $OUT Win-c.wav synth 0.25 sine 1500-500 gain -8 fade 0.01 0.25 0.06

# Voice cues: a short console chirp, then the words in an even, slightly
# metallic voice band-limited like an intercom.
voice() {
  file=$1
  shift
  espeak-ng -v en-us+f3 -s 185 -p 38 -a 120 -w "$tmp/v.wav" "$*"
  sox "$tmp/v.wav" $OUT "$tmp/vv.wav" highpass 280 lowpass 3600 \
    flanger 0 1 0 60 0.6 sine 25 lin \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse gain -n -3
  sox -n $OUT "$tmp/chirp.wav" synth 0.06 sine 1800 gain -16 fade 0 0.06 0.02
  sox -n $OUT "$tmp/pad.wav" trim 0 0.03
  sox "$tmp/chirp.wav" "$tmp/pad.wav" "$tmp/vv.wav" $OUT "$file"
}

voice Warn-v.wav "Red alert."
voice Access-v.wav "Access denied."
voice Trans-v.wav "Transfer complete."
voice Unable-v.wav "Unable to comply."
