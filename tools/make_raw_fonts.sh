#!/usr/bin/env bash
# Regenerates the raw-bitmap font files under guiRes/40Res/font/ from the
# Debian TrueType fonts, and the list that says how each was made.
# Usage: tools/make_raw_fonts.sh [BUILD_DIR]   (default: build; NVR_JOBS compilers
# build the tool, default one per core)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" -j"${NVR_JOBS:-$(nproc)}" --target make_raw_font >/dev/null
out=$root/guiRes/40Res/font
list=$out/GENERATED.txt
echo "# Raw-bitmap font files made by tools/make_raw_fonts.sh (tools/make_raw_font FONT CHARSET WIDTH HEIGHT PIXEL_SIZE)" > "$list"
make_one() {  # output font charset width height pixel_size
  "$build/make_raw_font" "$2" "$3" "$4" "$5" "$6" "$out/$1"
  echo "$1: $2 $3 $4 $5 $6" >> "$list"
}
make_one fixed_8x16_iso8859-1.bin /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf ISO8859-1 8 16 13
make_one msyh_16x16_gb2312.bin /usr/share/fonts/truetype/wqy/wqy-microhei.ttc GB2312-0 16 16 16
