#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when they are all there.
# Usage: scripts/deps.sh [test|fuzz]   ("test" adds the packages of the test suite, the benchmarks and the
# picture sheet; "fuzz" those of the libFuzzer build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# Unpacks Debian packages into build/oracle/<name> without installing them, unless <file> is there
# already. When they cannot be had, says so; the tests that need them skip.
unpack_oracle() { # name file what package...
  local dir="$root/build/oracle/$1" file="$2" what="$3"
  shift 3
  [ -e "$dir/$file" ] && return 0
  local debs
  debs="$(mktemp -d)"
  chmod 755 "$debs"
  if ! (cd "$debs" && { apt-get download -qq "$@" 2>/dev/null ||
                        { $sudo apt-get update -qq && apt-get download -qq "$@"; }; }); then
    echo "deps.sh: $* could not be fetched; $what will be skipped" >&2
    rm -rf "$debs"
    return 0
  fi
  mkdir -p "$dir"
  for deb in "$debs"/*.deb; do dpkg-deb -x "$deb" "$dir"; done
  rm -rf "$debs"
}

packages=(cmake ninja-build ccache g++ pkg-config qt6-base-dev libqscintilla2-qt6-dev libfreetype-dev
          libfontconfig-dev fonts-noto-cjk libgl-dev qt6-translations-l10n)
if [ "${1:-}" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev libboost-dev libpolyclipping-dev locales potrace)
  # DXF: ezdxf audits what the export writes and reads the real files the import is compared with;
  # dxflib parses beside the import in the benchmark.
  packages+=(python3-ezdxf libdxflib-dev)
  # The end-to-end scenarios: a virtual X server, X input and screenshots, the X library of their
  # check that the program has read the input, and xwininfo to tell a box from a menu.
  packages+=(xvfb xauth xdotool x11-utils imagemagick libxcb1-dev)
  # Typing through a real Japanese input method: fcitx5 with mozc, its Qt 6 plug-in, and the session
  # bus they meet on.
  packages+=(fcitx5 fcitx5-mozc fcitx5-frontend-qt6 dbus-daemon)
  # Printouts are checked as pictures of the PDF they make.
  packages+=(poppler-utils)
  # The G-code oracle of the NC view's tests: LinuxCNC's stand-alone interpreter rs274 (an install would
  # pull in about 90 packages).
  unpack_oracle linuxcnc usr/bin/rs274 "the NC oracle test" linuxcnc-uspace libboost-python1.74.0
  # The outline-text tests read a TrueType (quadratic) Japanese font, IPA Gothic. Installed, fontconfig
  # would take it for the Japanese text of every window in place of Noto CJK, and the windows of the
  # end-to-end scenarios would change size.
  unpack_oracle ipafont usr/share/fonts/opentype/ipafont-gothic/ipag.ttf "the outline-text oracle tests" \
    fonts-ipafont-gothic
fi

if [ "${1:-}" = fuzz ]; then
  # libFuzzer and the sanitizers' runtimes come with libclang-rt-16-dev, which clang-16 only recommends;
  # llvm-16 has the llvm-symbolizer that gives their reports file and line.
  packages+=(clang-16 libclang-rt-16-dev llvm-16)
fi

# The DWG import's helper runs on Node: the machine's node and npm where it has them, else Debian's.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The helper's own packages, exactly as its lock file pins them; again only when the lock changed, so
# that a machine that has them fetches nothing.
helper="$root/tools/dwg2dxf"
if ! cmp -s "$helper/package-lock.json" "$helper/node_modules/.installed-lock.json"; then
  (cd "$helper" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$helper/package-lock.json" "$helper/node_modules/.installed-lock.json"
fi
