#!/usr/bin/env bash
# Sets everything up and runs the whole test suite. With --sanitize, builds
# into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer; with
# --tsan, builds the libraries and their tests (no Qt: its libraries are not
# instrumented) into build-tsan/ with ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  # The sanitizer build links the data folder of build/ instead of building it again.
  scripts/setup.sh build-asan -DZARVIC_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
    -DZARVIC_BUILD_DATA=OFF -DZARVIC_DATA_REUSE="$PWD/build/data"
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  cd build-asan
elif [ "${1:-}" = "--tsan" ]; then
  scripts/setup.sh build-tsan -DZARVIC_TSAN=ON -DCMAKE_BUILD_TYPE=Debug -DZARVIC_BUILD_GUI=OFF \
    -DZARVIC_BUILD_DATA=OFF -DZARVIC_DATA_REUSE="$PWD/build/data"
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  cd build-tsan
else
  scripts/setup.sh build
  cd build
fi
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
