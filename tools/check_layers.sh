#!/bin/bash
# Checks that the layers stay one-way.
#   check_layers.sh SOURCE_DIR TOOLKIT_ARCHIVE BACKEND_ARCHIVE APP_ARCHIVE KIT_ARCHIVE SEARCH_ARCHIVE WIDGETS_ARCHIVE
#                   DISKS_ARCHIVE
# 1. No toolkit, back-end, platform or public header names an app/ header,
#    no back-end or platform file names a toolkit header, and no file of the
#    sheet kit (app/kit) names a header of the shell or of a page folder,
#    and no file of what pages share (app/search, app/widgets, app/disks)
#    names one of the shell or of a page folder (the kit's, its own and, for
#    the disks, the search layer's only). Page folders include each other's
#    headers at most 20 times (each line counts; the menus' page tables,
#    which list pages of several subjects, apart): what two pages share goes
#    below both. No file of app/ but the program's entry point (main.cpp)
#    names a platform/ header.
#    Inside the toolkit, no folder includes a header of, or needs a symbol
#    of, a folder above it (toolkit_layers.py beside this script holds the order).
# 2. The toolkit archive neither needs nor defines a symbol that the
#    application archive defines; the back end likewise for both; the kit
#    likewise for the rest of the application; the shared layers likewise
#    for the rest of the application.
# Prints what breaks a rule and exits 1; prints one line and exits 0 when
# the layers hold. With NVR_LAYERS_INCLUDES_ONLY=1 only the include rules of
# 1 are checked (the archives' symbols and the toolkit's order are not read).
set -u
src=$1 gui=$2 backend=$3 app=$4 kit=$5 search=$6 widgets=$7 disks=$8
status=0
includes_only=${NVR_LAYERS_INCLUDES_ONLY:-0}

reaching=$(grep -rnE '^\s*#\s*include\s*"(\.\./)*app/' "$src/toolkit" "$src/backend" "$src/platform" "$src/include")
if [ -n "$reaching" ]; then
  echo "files below the application include app/ headers:"
  echo "$reaching"
  status=1
fi
reaching=$(grep -rnE '^\s*#\s*include\s*"(\.\./)*app/' "$src/app/kit" | grep -vE '#\s*include\s*"(\.\./)*app/kit/')
if [ -n "$reaching" ]; then
  echo "sheet kit files include headers of the shell or of a page:"
  echo "$reaching"
  status=1
fi
# Each shared layer, and after a colon what it may include besides the kit
# and itself.
for entry in search widgets disks:search; do
  shared=${entry%%:*} may=${entry%%:*}
  [ "$entry" != "$shared" ] && may="$shared|${entry#*:}"
  [ -d "$src/app/$shared" ] || continue
  reaching=$(grep -rnE '^\s*#\s*include\s*"(\.\./)*app/' "$src/app/$shared" | grep -vE "#\\s*include\\s*\"(\\.\\./)*app/(kit|$may)/")
  if [ -n "$reaching" ]; then
    echo "files of the shared $shared layer include headers of the shell or of a page:"
    echo "$reaching"
    status=1
  fi
done

# Page folders: every folder of app/ but the kit, the shell and the shared
# layers. One grep over app/ and one awk, not a few processes a page: the
# kit's layers test runs this a dozen times.
max_page_includes=20
page_tables="app/settings/settings_pages.cpp app/maintenance/maintenance_pages.cpp"
pages=""
for dir in "$src"/app/*/; do
  name=${dir%/}
  name=${name##*/}
  case $name in kit | frame | search | widgets | disks) ;; *) pages+="$name " ;; esac
done
page_includes=$(cd "$src" && grep -rnE '^\s*#\s*include\s*"app/[^/"]+/' app | sort -t: -k1,1 -k2,2n |
  awk -v pages="$pages" -v tables="$page_tables" '
    BEGIN {
      n = split(pages, p, " "); for (i = 1; i <= n; i++) page[p[i]] = 1
      n = split(tables, t, " "); for (i = 1; i <= n; i++) table[t[i]] = 1
    }
    {
      file = $0; sub(/:.*/, "", file)
      split(file, part, "/"); from = part[2]
      included = $0; sub(/^[^"]*"app\//, "", included); sub(/\/.*/, "", included)
      if (!(file in table) && (from in page) && (included in page) && included != from) print
    }')
[ -n "$page_includes" ] && page_includes+=$'\n'
count=$(printf '%s' "$page_includes" | grep -c .)
if [ "$count" -gt "$max_page_includes" ]; then
  echo "page folders include each other's headers $count times, more than $max_page_includes (the menus' page tables apart):"
  printf '%s' "$page_includes"
  status=1
fi
# platform/ is the program's entry point's alone in app/: what the layers
# above need of it goes through the toolkit.
platform_headers=$(cd "$src/platform" && for h in *.h; do [ -f "$src/include/$h" ] || echo "$h"; done |
  sed 's/\./\\./g' | paste -sd'|')
reaching=$(cd "$src" && grep -rnE "^\s*#\s*include\s*\"(platform/)?($platform_headers)\"" app | grep -v '^app/frame/main\.cpp:')
if [ -n "$reaching" ]; then
  echo "application files other than the program's entry point include platform/ headers:"
  echo "$reaching"
  status=1
fi
reaching=$(grep -rnE '^\s*#\s*include\s*"(\.\./)*toolkit/' "$src/backend" "$src/platform")
if [ -n "$reaching" ]; then
  echo "files below the toolkit include toolkit headers:"
  echo "$reaching"
  status=1
fi

if [ "$includes_only" = 1 ]; then
  [ $status -eq 0 ] && echo "includes hold: nothing below the application, in the sheet kit or in the shared layers includes what is above it; page folders include each other's headers $count times"
  exit $status
fi

if ! order=$(python3 "$(dirname "$0")/toolkit_layers.py" check "$src" "$gui"); then
  echo "$order"
  status=1
fi

# Each archive's symbol lists are read once: nm over the application's
# archives is most of this script's time. Their files are named without a
# process of their own (a subshell, a cat, a tr a list cost more than the
# comparisons).
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT
list() {  # list defined|undefined ARCHIVE: the sorted list's file in $file, made once for the run
  file="$lists/$1.${2//\//_}"
  [ -f "$file" ] && return
  if [ "$1" = defined ]; then
    symbols_of --defined-only "$2" | awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' | sort -u >"$file"
  else
    symbols_of --undefined-only "$2" | awk 'NF == 2 && $1 == "U" { print $2 }' | sort -u >"$file"
  fi
}
# nm with the target named loads no linker plugin to probe the members (the
# LTO plugin clang installs costs a second a call); another machine's
# objects are read as nm finds them.
symbols_of() {
  nm --target=elf64-x86-64 "$@" 2>/dev/null || nm "$@"
}

check_archive() {  # check_archive NAME ARCHIVE UPPER...
  local name=$1 archive=$2
  shift 2
  local upper common needs defines theirs
  list undefined "$archive"
  needs=$file
  list defined "$archive"
  defines=$file
  for upper in "$@"; do
    list defined "$upper"
    theirs=$file
    common=$(comm -12 "$needs" "$theirs")
    if [ -n "$common" ]; then
      echo "$name needs symbols of $(basename "$upper"):"
      echo "$common" | c++filt
      status=1
    fi
    common=$(comm -12 "$defines" "$theirs")
    if [ -n "$common" ]; then
      echo "$name defines symbols that $(basename "$upper") defines too:"
      echo "$common" | c++filt
      status=1
    fi
  done
}
check_archive toolkit "$gui" "$app" "$kit" "$search" "$widgets" "$disks"
check_archive "back end" "$backend" "$app" "$kit" "$gui" "$search" "$widgets" "$disks"
check_archive "sheet kit" "$kit" "$app" "$search" "$widgets" "$disks"
check_archive "search layer" "$search" "$app" "$widgets" "$disks"
check_archive "widget layer" "$widgets" "$app" "$search" "$disks"
check_archive "disk layer" "$disks" "$app" "$widgets"

[ $status -eq 0 ] && echo "layers hold: toolkit and back end take nothing from the application, the sheet kit and the shared layers nothing from the shell or the pages, each toolkit folder nothing from those above it; page folders include each other's headers $count times"
exit $status
