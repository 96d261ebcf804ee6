#!/usr/bin/env bash
# Draws the wizard's side picture of the main dialog (118 x 218, 24-bit BMP):
# a deep blue gradient with a quill-like stroke and the product name.
set -euo pipefail
out=${1:-"$(cd "$(dirname "$0")/.." && pwd)/resources/wizard-side.bmp"}
convert -size 118x218 gradient:'#1d3f73'-'#5d8fc9' \
  -fill none -stroke '#e8eef7' -strokewidth 3 -draw "bezier 30,170 50,120 70,80 96,34" \
  -stroke '#c9d8ec' -strokewidth 1 -draw "bezier 36,168 60,130 78,92 98,40" \
  -fill '#e8eef7' -stroke none -draw "circle 28,174 28,178" \
  -fill '#ffffff' -font DejaVu-Sans-Bold -pointsize 14 -gravity south -annotate +0+14 'Quillmark' \
  -type TrueColor -define bmp:format=bmp3 -compress none "BMP3:$out"
