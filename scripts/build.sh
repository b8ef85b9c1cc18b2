#!/usr/bin/env bash
# Configures and builds one preset (dev, release or asan; dev by default); further arguments go to the
# build, e.g. `--target block-bastion` for the game and its generated assets alone.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
shift $(($# > 0 ? 1 : 0))
if [ ! -f "build/$preset/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset" "$@"
