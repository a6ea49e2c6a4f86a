#!/bin/bash
# Checks that the layers stay one-way.
#   check_layers.sh SOURCE_DIR TOOLKIT_ARCHIVE BACKEND_ARCHIVE APP_ARCHIVE
# 1. No toolkit, back-end, platform or public header names an app/ header,
#    and no back-end or platform file names a toolkit header.
# 2. The toolkit archive neither needs nor defines a symbol that the
#    application archive defines; the back end likewise for both.
# Prints what breaks a rule and exits 1; prints one line and exits 0 when
# the layers hold.
set -u
src=$1 gui=$2 backend=$3 app=$4
status=0

reaching=$(grep -rnE '^\s*#\s*include\s*"(\.\./)*app/' "$src/toolkit" "$src/backend" "$src/platform" "$src/include")
if [ -n "$reaching" ]; then
  echo "files below the application include app/ headers:"
  echo "$reaching"
  status=1
fi
reaching=$(grep -rnE '^\s*#\s*include\s*"(\.\./)*toolkit/' "$src/backend" "$src/platform")
if [ -n "$reaching" ]; then
  echo "files below the toolkit include toolkit headers:"
  echo "$reaching"
  status=1
fi

defined() { nm --defined-only "$1" | awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' | sort -u; }
undefined() { nm --undefined-only "$1" | awk 'NF == 2 && $1 == "U" { print $2 }' | sort -u; }

check_archive() {  # check_archive NAME ARCHIVE UPPER...
  local name=$1 archive=$2
  shift 2
  local upper common
  for upper in "$@"; do
    common=$(comm -12 <(undefined "$archive") <(defined "$upper"))
    if [ -n "$common" ]; then
      echo "$name needs symbols of $(basename "$upper"):"
      echo "$common" | c++filt
      status=1
    fi
    common=$(comm -12 <(defined "$archive") <(defined "$upper"))
    if [ -n "$common" ]; then
      echo "$name defines symbols that $(basename "$upper") defines too:"
      echo "$common" | c++filt
      status=1
    fi
  done
}
check_archive toolkit "$gui" "$app"
check_archive "back end" "$backend" "$app" "$gui"

[ $status -eq 0 ] && echo "layers hold: toolkit and back end take nothing from the application"
exit $status
