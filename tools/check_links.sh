#!/usr/bin/env bash
# No symbolic link of the repository leads outside it: a tool or a test that
# writes through one (a resource rewritten, a damaged font tried in a copy of
# guiRes) would change a file of the system's, not of the tree. The build
# directories (build*/, made by the tools), what the compiler cache holds
# (.cache/ccache/, though not the folder itself: a link there would take the
# cache out of the tree) and .git are not the tree. Names each link that
# leads out, or dangles, and exits 1.
set -euo pipefail
if [ "${1:-}" = --self-test ]; then
  # A small tree with a link inward, one outward and one dangling: the two
  # last are named, and the check fails.
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/tree/font" "$scratch/tree/build" "$scratch/tree/.cache/ccache"
  touch "$scratch/tree/font/face.ttf" "$scratch/outside.ttf"
  ln -s face.ttf "$scratch/tree/font/inward.ttf"
  ln -s "$scratch/outside.ttf" "$scratch/tree/font/outward.ttf"
  ln -s missing.ttf "$scratch/tree/font/dangling.ttf"
  ln -s "$scratch/outside.ttf" "$scratch/tree/build/ignored.ttf"
  ln -s "$scratch/outside.ttf" "$scratch/tree/.cache/ccache/ignored.ttf"
  said=$(bash "$0" "$scratch/tree" 2>&1) && { echo "self-test: the check passed a tree with a link outside it" >&2; exit 1; }
  for name in font/outward.ttf font/dangling.ttf; do
    grep -q "^$name: " <<<"$said" || { echo "self-test: $name not named:"$'\n'"$said" >&2; exit 1; }
  done
  grep -q "inward\|ignored" <<<"$said" && { echo "self-test: a link inside the tree, or in a build, named:"$'\n'"$said" >&2; exit 1; }
  echo "self-test: the links leading out are named"
  exit 0
fi
root=$(cd "${1:-$(dirname "$0")/..}" && pwd -P)
status=0
while IFS= read -r -d '' link; do
  target=$(realpath -m -- "$link")
  case "$target" in
    "$root"/*) [ -e "$link" ] || { echo "${link#"$root"/}: a link to $(readlink -- "$link"), which does not exist" >&2; status=1; } ;;
    *) echo "${link#"$root"/}: a link to $(readlink -- "$link"), outside the tree" >&2; status=1 ;;
  esac
done < <(find "$root" \( -path "$root/.git" -o -path "$root/build*" -o -path "$root/.cache/ccache/*" \) -prune -o -type l -print0)
[ "$status" = 0 ] && echo "no link of the tree leads outside it"
exit "$status"
