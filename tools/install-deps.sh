#!/usr/bin/env bash
# Installs the Debian packages Grimstep builds and runs with.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-dejavu-core
  libpng-dev libsqlite3-dev nlohmann-json3-dev
)
if [ "${1:-}" = "--test" ]; then
  PACKAGES+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils)
fi

$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${PACKAGES[@]}"
