#!/usr/bin/env bash
# Set-up, release build, and the game window. Without a display, the headless demo runs instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Only what playing needs, the game and its generated assets: not the tests and benchmarks.
scripts/build.sh release --target block-bastion
game=build/release/src/block-bastion
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the headless demo instead (it writes demo.png)."
  exec "$game" --headless --seconds 30 --screenshot demo.png --at 20 "$@"
fi
exec "$game" "$@"
