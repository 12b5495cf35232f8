#!/usr/bin/env bash
# The long random-input run: builds the game optimised but with the address
# and undefined-behaviour sanitizers (build/monkey), then plays random input
# on every level, on random boards and through the menus until FRAMES
# frames have run (default one million) or the first fault. Further
# arguments go to grimstep_monkey (--seed S to repeat a run, --work DIR).
#
#   tools/monkey.sh [FRAMES] [--seed S] [--work DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

FRAMES="${1:-1000000}"
shift || true
cmake -S . -B build/monkey -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRIMSTEP_SANITIZE=ON -DGRIMSTEP_TESTS=OFF
cmake --build build/monkey -j"$(nproc)" --target grimstep grimstep_monkey
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  build/monkey/grimstep_monkey --grimstep build/monkey/grimstep --frames "$FRAMES" "$@"
