#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DGRIMSTEP_TESTS=OFF -DGRIMSTEP_BENCH=ON
cmake --build build/bench -j"${JOBS:-8}" --target grimstep_bench
exec build/bench/grimstep_bench "$@"
