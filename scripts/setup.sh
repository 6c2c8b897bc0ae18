#!/usr/bin/env bash
# Installs the Debian packages Drakeward needs to build, test and play.
# Idempotent: when everything is already installed it only checks and returns.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config ccache git ca-certificates
  # core libraries
  nlohmann-json3-dev libfmt-dev libglm-dev libcli11-dev libssl-dev
  # physics and navigation
  libbullet-dev librecast-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzz targets: clang with libFuzzer and the sanitizer runtimes; llvm for readable crash stacks
  clang libclang-rt-dev llvm
  # desktop client: window, OpenGL, text, sound, inspector, images
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libimgui-dev libstb-dev libnotify-dev
  fonts-dejavu-core fonts-dejavu-extra libgl1-mesa-dri libegl-mesa0 libglx-mesa0 mesa-utils xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install packages" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
