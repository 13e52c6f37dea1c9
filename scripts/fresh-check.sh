#!/usr/bin/env bash
# Runs the README's set-up on a fresh machine: makes a clean Debian 12 root with debootstrap
# (--variant=minbase), puts a clean clone of this checkout's HEAD in it, and runs the test command
# (scripts/test.sh, which installs what it needs) there, then the build-and-start command
# (scripts/run.sh, asked only for the program's version, since no display is there). Reports the result and
# leaves the logs in build-fresh/. Needs root. MIRROR chooses the Debian mirror.
# Usage: scripts/fresh-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "fresh-check.sh: debootstrap and chroot need root" >&2; exit 1; }
scripts/deps.sh package

mirror=${MIRROR:-http://deb.debian.org/debian}
out=$PWD/build-fresh
root=$out/root
fail() {
  echo "fresh-check.sh: FAILED: $*" >&2
  exit 1
}
log() { echo "fresh-check.sh: $*"; }

rm -rf "$out"
mkdir -p "$out"
log "making a clean Debian 12 root in $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$out/debootstrap.log" 2>&1 ||
  fail "debootstrap failed (see $out/debootstrap.log)"
# Services are not started inside the root, as in a container.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
# The clone needs git, which a minimal Debian lacks; it is made outside and copied in, as a
# machine would receive it.
git clone -q --no-hardlinks "$PWD" "$root/src/sinelog"
git -C "$root/src/sinelog" checkout -q "$(git rev-parse HEAD)"
log "a clean clone of $(git rev-parse --short HEAD) is in /src/sinelog"

# Everything inside runs in a mount namespace of its own, so the mounts end with it.
status=0
unshare -m --propagation private bash -euo pipefail -s "$root" <<'INSIDE' >"$out/test.log" 2>&1 || status=$?
root=$1
# The root is a mount point of its own, so that tests inside may make private mount namespaces.
mount --bind "$root" "$root"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount -t devpts devpts "$root/dev/pts" -o newinstance,ptmxmode=0666 || true
mount -t tmpfs tmpfs "$root/dev/shm"
mount -t tmpfs tmpfs "$root/tmp"
mount -t sysfs sysfs "$root/sys"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 TERM=dumb "$@"; }
echo "== scripts/test.sh"
in_root bash -c 'cd /src/sinelog && scripts/test.sh'
echo "== scripts/run.sh --version"
in_root bash -c 'cd /src/sinelog && scripts/run.sh --version'
INSIDE
tail -n 5 "$out/test.log"
# The end-to-end tests that skipped are named, for a skip in a fresh root may hide a missing package.
grep -oE '[0-9]+ - e2e_[a-z0-9_]+ \(Skipped\)' "$out/test.log" | sort -u | sed 's/^/fresh-check.sh: skipped: /' || true
[ "$status" -eq 0 ] || fail "the README's commands failed in a fresh root (status $status; see $out/test.log)"
log "the README's test command passed, and the build-and-start command built the program, in a fresh Debian 12 root"
