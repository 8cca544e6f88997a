#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when they are all there.
# Usage: scripts/deps.sh [test]   ("test" adds the packages of the test suite, the benchmarks and the picture sheet)
set -euo pipefail

packages=(cmake ninja-build ccache g++ pkg-config qt6-base-dev libqscintilla2-qt6-dev libfreetype-dev
          libfontconfig-dev fonts-noto-cjk libgl-dev)
if [ "${1:-}" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev libboost-dev libpolyclipping-dev locales xvfb xauth potrace)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
