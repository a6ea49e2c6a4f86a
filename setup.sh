#!/usr/bin/env bash
# Installs everything the build, the tests and the program need, from Debian packages.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  g++ cmake make ninja-build ccache lld pkg-config
  libsdl2-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev zlib1g-dev libbrotli-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev libgif-dev
  clang libclang-rt-dev clang-tools
  # tools/make_raw_fonts.sh renders the raw-bitmap fonts from these; the
  # program's own faces are copies in guiRes/40Res/font, not links to them.
  fonts-dejavu-core fonts-wqy-microhei
  unicode-data
  python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup.sh: all ${#packages[@]} Debian packages the build, the tests and the program need are installed (${packages[*]})"
else
  echo "setup.sh: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
