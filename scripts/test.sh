#!/usr/bin/env bash
# Set-up, build and every test. Pass a preset (dev, asan, release) to choose the build; dev by default.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
preset="${1:-dev}"
scripts/build.sh "$preset"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --preset "$preset"
# The program itself: a short headless run must start, play and exit cleanly.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"build/$preset/src/block-bastion" --headless --seconds 5 --seed 1 --data-dir "$tmp/data"
# Installed under a prefix, away from this tree and without BB_ASSETS, it must find all it needs. The
# prefix has a space in it, as a home folder may, which the menu entry's Exec line must quote.
prefix="$tmp/pre fix"
fail() { echo "test.sh: $*" >&2; exit 1; }
cmake --install "build/$preset" --prefix "$prefix" >/dev/null
# The menu entry and its icon where a desktop looks for them (share/applications, the hicolor theme).
entry="$prefix/share/applications/block-bastion.desktop"
desktop-file-validate "$entry" || fail "$entry is not a valid desktop entry"
icon=$(sed -n 's/^Icon=//p' "$entry")
# Every size the art generator drew, at that size.
sizes=$(ls "build/$preset/assets/Icon" | sed -n 's/^\([0-9]*\)\.png$/\1/p')
[ -n "$sizes" ] || fail "the art generator drew no icons in build/$preset/assets/Icon"
for size in $sizes; do
  png="$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png"
  [ "$(identify -format '%m %wx%h' "$png" 2>/dev/null)" = "PNG ${size}x$size" ] || fail "no ${size}x$size PNG at $png"
done
# The entry's command, split as a launcher does (the file's \\ escapes, then shell-like quoting), must name
# the installed program; the game is started through it.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
exec_line=${exec_line//\\\\/\\}
eval "launch=($exec_line)"
[ "${launch[0]}" = "$prefix/bin/block-bastion" ] || fail "the menu entry runs ${launch[0]}, not the installed program"
installed=$(env -u BB_ASSETS "${launch[@]}" --headless --seconds 2 --seed 1 --data-dir "$tmp/installed" 2>&1) &&
  grep -q 'scene "GameScene"' <<<"$installed" && ! grep -q '\[error\]' "$tmp/installed/block-bastion.log" || {
  echo "$installed"
  fail "the game installed in $prefix did not start cleanly"
}
# Every fuzz target over its seed corpus once (the fuzz preset: clang, ASan, UBSan), so a fix that
# regresses fails here; the long runs are scripts/fuzz.sh TARGET SECONDS.
scripts/fuzz.sh replay
