#!/usr/bin/env bash
# Installs the Debian packages Grimstep builds and runs with; --test adds
# what the tests need, --package what making the Debian package needs.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-dejavu-core
  libpng-dev libsqlite3-dev nlohmann-json3-dev
)
# Making the Debian package: dpkg-shlibdeps finds the libraries' packages
# (it needs file), appstreamcli checks the AppStream file.
PACKAGING=(dpkg-dev file appstream)
# The fuzz targets and the second compiler's check of the daily boards
# (tools/test.sh): clang brings libFuzzer; clang 14 builds this code in C++20
# only on libc++.
FUZZING=(clang libc++-14-dev libc++abi-14-dev)
case "${1:-}" in
  --test) PACKAGES+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils "${PACKAGING[@]}"
                     "${FUZZING[@]}") ;;
  --package) PACKAGES+=("${PACKAGING[@]}") ;;
esac

$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${PACKAGES[@]}"
