#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, skipping what is there.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config make
  libsdl2-dev libepoxy-dev libglm-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libpng-dev libjpeg62-turbo-dev libbullet-dev libpugixml-dev libcurl4-openssl-dev libsqlite3-dev zlib1g-dev
  fonts-bebas-neue
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0 xdg-utils libnotify-bin python3 time
  clang libclang-rt-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
