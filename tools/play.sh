#!/usr/bin/env bash
# Installs what Grimstep needs, builds it and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DGRIMSTEP_TESTS=OFF
cmake --build build/release -j"$(nproc)"
exec build/release/grimstep "$@"
