#!/usr/bin/env bash
# Installs what packaging needs, builds the game in release mode and makes
# its Debian package: build/package/grimstep_<version>_<arch>.deb, installing
# under /usr (see README, "Installing").
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh --package
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DGRIMSTEP_TESTS=OFF
cmake --build build/package -j"$(nproc)"
(cd build/package && cpack -G DEB)
ls build/package/grimstep_*.deb
