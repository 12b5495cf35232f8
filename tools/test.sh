#!/usr/bin/env bash
# Installs what Grimstep needs, checks that no file of game/ includes a layer
# above its own, then builds and runs every test twice: once in a plain build
# and once with the address and undefined-behaviour sanitizers; checks the
# daily boards against their table in a clang build; then runs each fuzz
# target for 20 s.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh --test
tools/check_layers.sh
JOBS="$(nproc)"

# Only the plain build makes and tests the Debian package, and builds the
# benchmarks (not run here: tools/bench.sh runs them) so that they keep compiling.
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRIMSTEP_PACKAGE_TEST=ON -DGRIMSTEP_BENCH=ON
cmake --build build/test -j"$JOBS"
ctest --test-dir build/test --output-on-failure -j"$JOBS"

# The daily boards once more from a build with the other compiler and its
# standard library: the same dates must give the same boards (float order,
# evaluation order and hash-map order could make them differ). Only the
# check and what it needs are built.
cmake -S . -B build/clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DGRIMSTEP_TESTS=OFF
cmake --build build/clang -j"$JOBS" --target daily_fingerprint_check
build/clang/daily_fingerprint_check

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DGRIMSTEP_SANITIZE=ON
cmake --build build/sanitize -j"$JOBS"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j"$JOBS"

tools/fuzz.sh 20
