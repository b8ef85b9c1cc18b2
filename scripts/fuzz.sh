#!/usr/bin/env bash
# The libFuzzer targets (fuzz/fuzz_*.cpp), built with the fuzz preset (clang, ASan, UBSan).
#
#   scripts/fuzz.sh [TARGET] [SECONDS]   fuzz one target (csv, scene, ...) or all in turn, 60 s each
#   scripts/fuzz.sh replay               every target over its seed corpus once (what CI runs)
#
# A run grows a working corpus in build/fuzz/corpus/TARGET, seeded from fuzz/corpus/TARGET; crashes
# land in build/fuzz/findings/TARGET. A finding is fixed in the code with a regression test in the
# normal suite; small new seeds worth keeping can be copied into fuzz/corpus/TARGET by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ ! -f build/fuzz/build.ninja ]; then
  cmake --preset fuzz >/dev/null
fi
cmake --build --preset fuzz
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

targets=()
for f in fuzz/fuzz_*.cpp; do
  name=$(basename "$f" .cpp)
  targets+=("${name#fuzz_}")
done

options() {  # the flags every run of target $1 takes
  local flags=(-timeout=20 -rss_limit_mb=2048)
  [ -f "fuzz/dict/$1.dict" ] && flags+=("-dict=fuzz/dict/$1.dict")
  echo "${flags[@]}"
}

if [ "${1:-}" = "replay" ]; then
  for t in "${targets[@]}"; do
    echo "fuzz: replaying the $t corpus"
    # shellcheck disable=SC2046
    "build/fuzz/fuzz/fuzz_$t" $(options "$t") -runs=0 -artifact_prefix="build/fuzz/replay_$t-" "fuzz/corpus/$t" \
      2>"build/fuzz/replay_$t.log" || {
      tail -n 60 "build/fuzz/replay_$t.log"
      echo "fuzz.sh: fuzz_$t failed on its corpus" >&2
      exit 1
    }
  done
  exit 0
fi

chosen=("${targets[@]}")
if [ $# -ge 1 ] && [ "$1" != "all" ]; then
  if [ ! -f "fuzz/fuzz_$1.cpp" ]; then
    echo "fuzz.sh: no target \"$1\" (targets: ${targets[*]})" >&2
    exit 2
  fi
  chosen=("$1")
fi
seconds="${2:-60}"
for t in "${chosen[@]}"; do
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/findings/$t"
  echo "fuzz: $t for $seconds s"
  # shellcheck disable=SC2046
  "build/fuzz/fuzz/fuzz_$t" $(options "$t") -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="build/fuzz/findings/$t/" "build/fuzz/corpus/$t" "fuzz/corpus/$t"
done
