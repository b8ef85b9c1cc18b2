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
# Installed under a prefix, away from this tree and without BB_ASSETS, it must find all it needs.
cmake --install "build/$preset" --prefix "$tmp/prefix" >/dev/null
installed=$(env -u BB_ASSETS "$tmp/prefix/bin/block-bastion" --headless --seconds 2 --seed 1 --data-dir "$tmp/installed" 2>&1) &&
  grep -q 'scene "GameScene"' <<<"$installed" && ! grep -q '\[error\]' "$tmp/installed/block-bastion.log" || {
  echo "$installed"
  echo "test.sh: the game installed in $tmp/prefix did not start cleanly" >&2
  exit 1
}
# Every fuzz target over its seed corpus once (the fuzz preset: clang, ASan, UBSan), so a fix that
# regresses fails here; the long runs are scripts/fuzz.sh TARGET SECONDS.
scripts/fuzz.sh replay
