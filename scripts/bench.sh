#!/usr/bin/env bash
# Builds the release preset and runs every benchmark, or those whose names are given
# (bench_physics bench_render …, or "boot" and "hour" for the whole-game timings).
# Figures only: nothing here passes or fails. See bench/README.md for what each measures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release >/dev/null
game=build/release/src/block-bastion

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in build/release/bench/bench_*; do [ -x "$f" ] && names+=("$(basename "$f")"); done
  names+=(boot hour)
fi

for n in "${names[@]}"; do
  echo "== $n"
  case "$n" in
    boot) python3 bench/boot_time.py "$game" 15 ;;
    hour)
      data=$(mktemp -d)
      start=$(date +%s.%N)
      "$game" --headless --autoplay --seconds 3600 --seed 11 --data-dir "$data" | grep -E "Autoplay reached|Headless run"
      end=$(date +%s.%N)
      python3 -c "import sys; s=float(sys.argv[2])-float(sys.argv[1]); print(f'{s:.1f} s for the hour: {3600/s:.0f}x real time')" "$start" "$end"
      rm -rf "$data" ;;
    *) "build/release/bench/$n" 2>/dev/null | grep -E "^(BM_|Benchmark|-)" ;;
  esac
done
