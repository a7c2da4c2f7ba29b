#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing),
# configures and builds into build/ (or the folder given as $1 with extra
# CMake arguments after it), which also prepares build/data.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config libgtest-dev
  qt6-base-dev qt6-charts-dev qt6-translations-l10n libgl-dev fonts-wqy-microhei xvfb xauth
  python3 python3-jieba manpages-zh fortunes-zh python3-xlrd
  debian-reference-zh-cn debian-faq-zh-cn gimp-help-zh-cn kicad-doc-zh
)
if [ "${ZARVIC_BENCH:-0}" = 1 ]; then
  PACKAGES+=(python3-sklearn liblinear-tools libsvm-tools friso libfriso-dev)
fi
if [ "${ZARVIC_SHOTS:-0}" = 1 ]; then
  PACKAGES+=(openbox xdotool imagemagick)
fi
if [ "${ZARVIC_FUZZ:-0}" = 1 ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" = 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

BUILD_DIR=${1:-build}
shift || true
cmake -S . -B "$BUILD_DIR" -DPython3_EXECUTABLE=/usr/bin/python3 "$@" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
