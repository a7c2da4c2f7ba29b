#!/usr/bin/env bash
# Runs the fuzz targets with libFuzzer:
#
#   scripts/fuzz.sh [TARGET] [SECONDS]
#
# TARGET is one of the targets below (all of them when left out or "all");
# each runs SECONDS (default 60). The targets are built into build-fuzz/ with
# clang (installed when missing), every library instrumented and checked by
# AddressSanitizer and UndefinedBehaviorSanitizer. A target's corpus grows in
# build-fuzz/fuzz/corpus/TARGET/, starting from the seeds the build writes,
# the reproducers saved in fuzz/reproducers/TARGET/ and, for the tag tables
# and the stop words, the files of build/data. An input that makes a target
# fail is written to build-fuzz/fuzz/crashes/TARGET/; once the fault is
# mended, save it in fuzz/reproducers/TARGET/ and the test suite replays it.
set -euo pipefail
cd "$(dirname "$0")/.."

TARGETS=(dct ctx stopwords text params fsinfo classes features loadtrain seg roughset vectors model train)
target=${1:-all}
seconds=${2:-60}
if [ "$target" = all ]; then
  selected=("${TARGETS[@]}")
elif [[ " ${TARGETS[*]} " == *" $target "* ]]; then
  selected=("$target")
else
  echo "usage: scripts/fuzz.sh [TARGET] [SECONDS]; TARGET: all ${TARGETS[*]}" >&2
  exit 2
fi
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "scripts/fuzz.sh: SECONDS must be a positive whole number" >&2
  exit 2
fi

# Installs clang and its runtime when missing, and builds build/, whose data
# folder the text target segments with.
ZARVIC_FUZZ=1 scripts/setup.sh build
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DPython3_EXECUTABLE=/usr/bin/python3 -DZARVIC_FUZZ=ON \
  -DZARVIC_BUILD_GUI=OFF -DZARVIC_BUILD_DATA=OFF -DZARVIC_DATA_REUSE="$PWD/build/data" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_seeds "${selected[@]/#/fuzz_}"

failed=()
for t in "${selected[@]}"; do
  corpus=build-fuzz/fuzz/corpus/$t
  crashes=build-fuzz/fuzz/crashes/$t
  mkdir -p "$corpus" "$crashes"
  case $t in
    ctx) cp build/data/*.ctx "$corpus"/ ;;
    stopwords) cp build/data/stopwords.txt "$corpus"/ ;;
  esac
  sources=(build-fuzz/fuzz/seeds/"$t")
  [ -d fuzz/reproducers/"$t" ] && sources+=(fuzz/reproducers/"$t")
  echo "== $t: $seconds s"
  if ! build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$crashes"/ "$corpus" "${sources[@]}"; then
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failing targets: ${failed[*]} (inputs in build-fuzz/fuzz/crashes/)" >&2
  exit 1
fi
echo "no failure in: ${selected[*]}"
