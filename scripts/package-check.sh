#!/usr/bin/env bash
# Installs the built package into a clean Debian 12 root made with debootstrap and runs it there:
# sinelog --version, sinelog --export and the window. The X server (Xvfb) runs outside the root and the
# program reaches it through its socket, so the root holds only Debian's base, the package and what its
# Depends pull in. Needs root. MIRROR chooses the Debian mirror.
# Usage: scripts/package-check.sh [PACKAGE.deb]   (default: the one scripts/package.sh built)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "package-check.sh: debootstrap and chroot need root" >&2; exit 1; }
scripts/deps.sh package

deb=${1:-$(ls build-package/sinelog_*_"$(dpkg --print-architecture)".deb 2>/dev/null | grep -v dbgsym | head -n 1)}
[ -f "$deb" ] || { echo "package-check.sh: no package; run scripts/package.sh first or name one" >&2; exit 1; }
mirror=${MIRROR:-http://deb.debian.org/debian}
root=$PWD/build-package/clean-root
fail() {
  echo "package-check.sh: FAILED: $*" >&2
  exit 1
}
log() { echo "package-check.sh: $*"; }

rm -rf "$root"
log "making a clean Debian 12 root in $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 || fail "debootstrap failed (see $root.log)"
cp "$deb" "$root/tmp/sinelog.deb"
# Services are not started inside the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

xvfb_pid=
work=$(mktemp -d)
cleanup() {
  local status=$?
  set +e
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
Xvfb -displayfd 3 -nolisten tcp -ac -screen 0 1280x1024x24 3>"$work/display" >"$work/xvfb.out" 2>&1 &
xvfb_pid=$!
deadline=$((SECONDS + 20))
until [ -s "$work/display" ]; do
  [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb did not start"
  sleep 0.05
done
display=":$(tr -dc '0-9' <"$work/display")"
export DISPLAY=$display

# Everything inside runs in a mount namespace of its own, so the mounts end with it.
unshare -m --propagation private bash -euo pipefail -s "$root" "$display" <<'INSIDE'
root=$1
display=$2
fail() { echo "package-check.sh: FAILED: $*" >&2; exit 1; }
log() { echo "package-check.sh: $*"; }
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

log "installing the package with apt-get"
in_root apt-get update -qq >/dev/null
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/sinelog.deb \
  >"$root/tmp/apt.log" 2>&1 || { tail -n 20 "$root/tmp/apt.log" >&2; fail "apt-get install ./sinelog.deb failed"; }

version=$(in_root sinelog --version) || fail "sinelog --version failed"
log "sinelog --version: $version"
[ "$version" = "Sinelog $(in_root dpkg-query -W -f='${Version}' sinelog | sed 's/-[^-]*$//')" ] ||
  fail "sinelog --version does not name the package's version"

in_root sinelog --export /tmp/plot.png || fail "sinelog --export failed"
header=$(od -An -tx1 -j16 -N8 "$root/tmp/plot.png" | tr -d ' \n')
[ "$header" = 0000032000000258 ] || fail "the exported picture is not an 800 x 600 PNG (header $header)"
log "sinelog --export wrote an 800 x 600 PNG"

in_root env DISPLAY="$display" XDG_RUNTIME_DIR=/tmp/runtime sinelog >"$root/tmp/window.out" 2>&1 &
app=$!
deadline=$((SECONDS + 30))
until [ -n "$(xdotool search --onlyvisible --name '^Untitled - Sinelog$' 2>/dev/null)" ]; do
  kill -0 "$app" 2>/dev/null || { cat "$root/tmp/window.out" >&2; fail "the window's program ended early"; }
  [ "$SECONDS" -lt "$deadline" ] || fail "the window 'Untitled - Sinelog' did not appear"
  sleep 0.1
done
log "the window 'Untitled - Sinelog' is shown"
kill "$app"
wait "$app" 2>/dev/null || true
INSIDE
log "the package installs and runs in a clean Debian 12 root"
