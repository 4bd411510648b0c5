#!/usr/bin/env bash
# Draws korveld.ico with ImageMagick: a loudspeaker in the PC's bright
# white and yellow on its blue, at the sizes Explorer and the console's
# title bar ask for. Run again only to change the icon; the build uses the
# committed file.
set -euo pipefail
cd "$(dirname "$0")"
frames=()
for size in 16 32 48; do
  frame=$(mktemp --suffix=.png)
  frames+=("$frame")
  # Drawn on a 48-unit grid, scaled to the frame.
  scale=$(awk "BEGIN { print $size / 48 }")
  # The sound is two rings, cut to a wedge to the right of the cone; the
  # rings are filled shapes, which scale more evenly than strokes.
  convert -size "${size}x${size}" xc:'#0000AA' -affine "$scale,0,0,$scale,0,0" \
    -fill '#FFFF55' -draw 'circle 26,24 45,24' -fill '#0000AA' -draw 'circle 26,24 41,24' \
    -fill '#FFFF55' -draw 'circle 26,24 37,24' -fill '#0000AA' -draw 'circle 26,24 33,24' \
    -draw 'rectangle 0,0 30,48' -draw 'polygon 26,24 26,0 48,0 48,6' -draw 'polygon 26,24 26,48 48,48 48,42' \
    -fill '#FFFFFF' -draw 'rectangle 8,18 16,30' -draw 'polygon 16,18 28,8 28,40 16,30' \
    "$frame"
done
convert "${frames[@]}" korveld.ico
rm -f "${frames[@]}"
