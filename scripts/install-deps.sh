#!/usr/bin/env bash
# Installs everything the build, the game and the tests need on Debian 12.
# Idempotent: when every package is present it only checks and returns.
set -euo pipefail

packages=(
  # toolchain
  build-essential g++ clang clang-format clang-tidy libclang-rt-14-dev cmake ninja-build ccache pkg-config git
  # window, input, drawing
  libsdl2-dev libgl-dev libgl1-mesa-dri libglx-mesa0 libegl-mesa0 mesa-utils libx11-dev libxtst-dev xvfb xauth
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libbox2d-dev
  # libraries the program calls
  zlib1g-dev liblua5.1-0-dev libssl-dev libopenal-dev libalut-dev libvorbis-dev libfreeimage-dev libtre-dev
  uuid-dev libminiupnpc-dev libgsm1-dev
  # game data sources
  fonts-dejavu-core libfreetype-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: run as root to install them" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
