#!/usr/bin/env bash
# Builds the Debian package sinelog_VERSION_ARCH.deb with dpkg-buildpackage -us -uc -b (the tests run
# during the build unless DEB_BUILD_OPTIONS=nocheck), checks it with lintian, as root tries it in a
# clean Debian 12 root, and prints where it is.
# dpkg-buildpackage writes beside the source tree, so it builds a copy of the tree in build-package/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
arch=$(dpkg --print-architecture)
out=$PWD/build-package
src=$out/sinelog-$upstream
rm -rf "$out"
mkdir -p "$src"
# The tracked and the new files, without build folders or anything else git ignores.
git ls-files -z --cached --others --exclude-standard | xargs -0 -r tar -cf - --ignore-failed-read | tar -xf - -C "$src"

(cd "$src" && dpkg-buildpackage -us -uc -b)

deb=$out/sinelog_${version}_${arch}.deb
[ -f "$deb" ] || { echo "package.sh: dpkg-buildpackage made no $deb" >&2; exit 1; }
# Errors and warnings fail the build; the overrides in debian/ say why the rest are accepted.
lintian --fail-on error,warning --display-info --info "$deb"
# As root, the package is also installed into a clean Debian 12 root and run there.
if [ "$(id -u)" -eq 0 ]; then
  scripts/package-check.sh "$deb"
else
  echo "package.sh: not root, so the package is not tried in a clean root (scripts/package-check.sh)"
fi
echo "Package: $deb"
