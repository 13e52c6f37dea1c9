#!/usr/bin/env bash
# Installs the Debian packages Sinelog needs, skipping those already present.
# Usage: scripts/deps.sh build|test|bench|package
set -euo pipefail

build_pkgs=(cmake g++ make pkg-config qt6-base-dev qt6-svg-dev libgl-dev libx11-dev libxcb1-dev libxcb-xkb-dev zlib1g-dev libfontconfig-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra
            libgtest-dev libbenchmark-dev)
test_pkgs=(xvfb xauth fontconfig xdotool x11-apps x11-utils imagemagick poppler-utils qpdf librsvg2-bin locales desktop-file-utils
           shared-mime-info xdg-utils libglib2.0-bin libsm-dev
           clang-14 libfuzzer-14-dev libclang-rt-14-dev appstream groff-base man-db cups cups-client cups-ipp-utils printer-driver-cups-pdf
           weston qt6-wayland sway grim wtype xtrace python3-pandas pngcheck openbox
           dbus-daemon at-spi2-core python3-pyatspi)
# gnuplot-nox itself is unpacked by bench/compare.sh rather than installed, since installing it would
# remove a gnuplot-qt the machine may have; its data (the start-up file it reads) and libraries are
# installed here.
bench_pkgs=(libxdamage-dev dbus-daemon kmplot gnuplot-data
            libcairo2 libedit2 libgd3 libglib2.0-0 liblua5.4-0 libpango-1.0-0 libpangocairo-1.0-0)
package_pkgs=(debhelper dpkg-dev fakeroot lintian debootstrap)

wanted=("${build_pkgs[@]}")
case "${1:-build}" in
  build) ;;
  test) wanted+=("${test_pkgs[@]}") ;;
  bench) wanted+=("${test_pkgs[@]}" "${bench_pkgs[@]}") ;;
  package) wanted+=("${test_pkgs[@]}" "${package_pkgs[@]}") ;;
  *) echo "deps.sh: unknown set '$1' (use build, test, bench or package)" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "deps.sh: missing packages ${missing[*]}, and neither root nor sudo is available to install them" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
