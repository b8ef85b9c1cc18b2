#!/usr/bin/env bash
# Remakes the pictures in docs/screenshots/: the play screen mid-battle, the board just after a merge,
# the shop and the daily check-in, each in English, German and Chinese, at half size.
# Each picture is one seeded headless autoplay run on a fresh save. The player plays past the tutorial
# and, from FROM simulated seconds on, waits for the picture's moment (--shot) before it is taken, so the
# pictures do not hang on when the balance tables let things happen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release --target block-bastion
game=build/release/src/block-bastion
out=docs/screenshots
seed=28
from=300   # a few minutes of play: a board with a few tanks, the tutorial long over
patience=900  # more simulated seconds the player may wait for the moment before the run fails
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

for lang in US DE CN; do
  case $lang in
    US) suffix=en ;;
    DE) suffix=de ;;
    CN) suffix=zh ;;
  esac
  for picture in main:battle merge:merge shop:shop checkin:checkin; do
    name=${picture%%:*}-$suffix
    shot=${picture#*:}
    if ! "$game" --headless --autoplay --seed "$seed" --seconds $((from + patience)) --lang "$lang" \
        --data-dir "$work/$name" --screenshot "$work/$name.png" --at "$from" --shot "$shot" \
        >"$work/$name.out" 2>"$work/$name.log"; then
      echo "No $shot picture in $lang: the end of its run says" >&2
      tail -n 5 "$work/$name.log" "$work/$name.out" >&2
      exit 1
    fi
    # Half size in 256 colours: at this size they look the same and take a third less room.
    convert "$work/$name.png" -resize 50% -strip -colors 256 "PNG8:$out/$name.png"
    echo "$out/$name.png"
  done
done
du -ch "$out"/*.png | tail -n 1
