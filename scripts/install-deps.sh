#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Tavrin need.
# A no-op when everything is present. `--assets` adds the asset generators' tools.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  rapidjson-dev
  libsdl2-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libegl1-mesa-dev libgles2-mesa-dev libgl1-mesa-dri libegl-mesa0
  libpng-dev libjpeg-dev
  libtinyxml2-dev
  libfreetype-dev fonts-dejavu-core
  openjdk-17-jdk-headless
  xvfb xauth
)
asset_packages=(
  python3 librsvg2-bin imagemagick sox libsox-fmt-all espeak-ng vorbis-tools
)

if [ "${1:-}" = "--assets" ]; then
  packages+=("${asset_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
