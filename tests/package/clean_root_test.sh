#!/usr/bin/env bash
# The Debian package on a fresh Debian 12: a minimal root made with
# debootstrap (kept as a tarball in the cache folder, so later runs only
# unpack it), `apt-get install ./taviro_*.deb` in it, then the installed
# program answers --version, starts and ends cleanly (offscreen), finds
# every library it links, and its desktop entry starts a program that is
# there. Exits 77 (skipped) with the reason when the machine cannot: not
# root, no debootstrap, or the Debian mirror unreachable.
# Usage: clean_root_test.sh PACKAGE.deb CACHE_DIR
set -euo pipefail
deb=$(readlink -f "$1")
cache=$2
suite=bookworm
mirror=${TAVIRO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
skip() {
    echo "clean-root: SKIPPED: $*" >&2
    exit 77
}
fail() {
    echo "clean-root: FAIL: $*" >&2
    exit 1
}

[ -f "$deb" ] || fail "no package at $1"
[ "$(id -u)" -eq 0 ] || skip "making and entering a root needs root"
command -v debootstrap >/dev/null || skip "debootstrap is not installed"
curl -fsI --max-time 20 "$mirror/dists/$suite/InRelease" >/dev/null ||
    skip "the Debian mirror $mirror does not answer"

mkdir -p "$cache"
tarball=$cache/debian-$suite-minbase.tar
root=$(mktemp -d "$cache/root.XXXXXX")
cleanup() {
    if [ -n "${program:-}" ]; then kill -KILL "$program" 2>/dev/null || true; fi
    umount "$root/proc" 2>/dev/null || true
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT

if [ ! -s "$tarball" ]; then
    echo "clean-root: making a minimal Debian $suite root (once; cached in $tarball)"
    fresh=$(mktemp -d "$cache/fresh.XXXXXX")
    debootstrap --variant=minbase "$suite" "$fresh" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { rm -rf --one-file-system "$fresh"; tail -n 20 "$cache/debootstrap.log" >&2; skip "debootstrap failed (log: $cache/debootstrap.log)"; }
    tar -C "$fresh" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
    rm -rf --one-file-system "$fresh"
fi
tar -C "$root" -xf "$tarball"

# A fresh installation also has the release's updates and security suites.
cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror $suite main
deb $mirror $suite-updates main
deb ${mirror%/debian}/debian-security $suite-security main
SOURCES
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
mount -t proc proc "$root/proc"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

echo "clean-root: apt-get install ./$(basename "$deb")"
in_root apt-get update -qq >"$cache/apt.log" 2>&1 || { tail -n 20 "$cache/apt.log" >&2; skip "apt-get update failed in the root"; }
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./tmp/$(basename "$deb")" \
    >>"$cache/apt.log" 2>&1 || { tail -n 30 "$cache/apt.log" >&2; fail "apt-get install of the package failed"; }

out=$(in_root taviro --version) || fail "taviro --version exited with $?"
[ "$out" = "Тавиро 3.9.29" ] || fail "taviro --version printed '$out'"
missing=$(in_root ldd /usr/bin/taviro | grep 'not found' || true)
[ -z "$missing" ] || fail "libraries the package does not bring: $missing"
in_root test -f /usr/share/qt6/translations/qtbase_ru.qm || fail "Qt's Russian texts are not installed"
entry=/usr/share/applications/io.github.taviro.Taviro.desktop
exec_program=$(in_root sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
in_root sh -c "command -v '$exec_program'" >/dev/null || fail "the desktop entry starts '$exec_program', which is not on the PATH"

# The program itself starts (offscreen: the root has no display) and ends
# on a termination request with its shutdown written. A named user is
# active, so no first-user prompt waits.
printf '[Users]\r\nguest=1\r\n' >"$root/root/taviro.ini"
chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    XDG_RUNTIME_DIR=/tmp taviro --data-file /root/taviro.ini >"$cache/run.log" 2>&1 &
program=$!
catches_term() {
    local mask
    mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$program/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((16#$mask >> 14) & 1))
}
for _ in $(seq 1 300); do
    catches_term && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
catches_term || { cat "$cache/run.log" >&2; fail "the installed program did not start"; }
kill -TERM "$program"
status=0
wait "$program" || status=$?
program=
[ "$status" -eq 0 ] || { cat "$cache/run.log" >&2; fail "the installed program exited with $status"; }
grep -q '^TabIndex=' "$root/root/taviro.ini" || fail "the installed program wrote no settings at exit"
echo "clean-root: passed"
