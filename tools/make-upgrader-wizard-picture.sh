#!/usr/bin/env bash
# Draws the default side picture of the upgrader's wizard (118 x 218, 16
# colours) and writes it as the stored picture of Image1 into the wizard's
# description (the "Data" block under "Picture").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
form="$root/resources/TauZuvuDirodeziWizardForm.form"
bmp=$(mktemp --suffix=.bmp)
trap 'rm -f "$bmp"' EXIT
convert -size 118x218 gradient:'#0b2a5b'-'#3f7fc0' \
  -fill none -stroke '#ffffff' -strokewidth 2 -draw "bezier 28,176 48,124 70,82 94,30" \
  -stroke '#c0c0c0' -strokewidth 1 -draw "bezier 34,172 58,132 78,92 96,38" \
  -fill '#ffffff' -stroke none -draw "circle 26,180 26,184" \
  -fill '#00ffff' -draw "rectangle 14,200 104,202" \
  -dither None -colors 16 -type Palette "BMP3:$bmp"
python3 - "$form" "$bmp" <<'PY'
import pathlib, re, sys
form, bmp = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]).read_bytes()
text = form.read_text(encoding="utf-8")
m = re.search(r"^([ \t]*)Data = #\{[^}]*\}", text, re.M)
if not m:
    sys.exit("no picture Data block in " + str(form))
indent = m.group(1)
rows = "".join(f"{indent}  {bmp[i:i + 32].hex()}\n" for i in range(0, len(bmp), 32))
form.write_text(text[:m.start()] + f"{indent}Data = #{{\n{rows}{indent}}}" + text[m.end():], encoding="utf-8")
PY
