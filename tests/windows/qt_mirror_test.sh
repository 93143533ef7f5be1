#!/usr/bin/env bash
# The Qt recipe of the Windows build finds the Debian mirror to fetch Qt's
# source package from, in the deb822 .sources form (container images, new
# installations) and in the one-line sources.list form (older installations,
# debootstrap), passing over the security and updates archives and other
# vendors' archives; and says so clearly where there is none. Run with each
# awk the machine has (Debian's default is mawk).
# Usage: qt_mirror_test.sh RECIPE
set -euo pipefail
recipe=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "qt_mirror_test: FAIL: $*" >&2
    exit 1
}

# check NAME EXPECTED FILE=CONTENT...: an apt folder with those files, and the
# mirror the recipe reads from it ("" where it finds none).
failures=0
check() {
    local name=$1 expected=$2 etc=$tmp/$1 out status
    shift 2
    mkdir -p "$etc/sources.list.d"
    for file in "$@"; do printf '%b' "${file#*=}" >"$etc/${file%%=*}"; done
    for awk_dir in "${awks[@]}"; do
        status=0
        out=$(PATH=$awk_dir:$PATH TAVIRO_APT_ETC=$etc bash "$recipe" --print-mirror 2>"$tmp/err") || status=$?
        if [ -z "$expected" ]; then
            [ "$status" -ne 0 ] && grep -q 'no Debian bookworm mirror' "$tmp/err" ||
                { echo "$name ($awk_dir): found '$out', status $status" >&2; failures=$((failures + 1)); }
        elif [ "$status" -ne 0 ] || [ "$out" != "$expected" ]; then
            echo "$name ($awk_dir): '$out' (status $status, $(cat "$tmp/err")), not '$expected'" >&2
            failures=$((failures + 1))
        fi
    done
}

# The awk on the PATH, and mawk in its place where it is installed.
awks=("$tmp/default-awk")
mkdir -p "${awks[0]}"
if command -v mawk >/dev/null; then
    mkdir -p "$tmp/mawk"
    ln -s "$(command -v mawk)" "$tmp/mawk/awk"
    awks+=("$tmp/mawk")
fi

check installed http://deb.debian.org/debian \
    "sources.list=# deb cdrom:[Debian GNU/Linux 12]/ bookworm main\n\ndeb http://security.debian.org/debian-security bookworm-security main\ndeb http://deb.debian.org/debian bookworm main non-free-firmware\n"
check list-options http://mirror.example.ru/debian/ \
    "sources.list=deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.example.ru/debian/ bookworm main\n"
check container http://deb.debian.org/debian \
    "sources.list.d/debian.sources=Types: deb\n# http://snapshot.debian.org/archive/debian/20250520T000000Z\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\n\nTypes: deb\nURIs: http://deb.debian.org/debian-security\nSuites: bookworm-security\nComponents: main\n"
check security-first http://ftp.example.org/debian \
    "sources.list.d/debian.sources=Types: deb\nURIs: http://security.debian.org/debian-security\nSuites: bookworm-security\nComponents: main\n\nTypes: deb deb-src\nURIs: http://ftp.example.org/debian\nSuites: bookworm\nComponents: main contrib\n"
check other-vendor-first http://deb.debian.org/debian \
    "sources.list.d/a-vendor.sources=Types: deb\nURIs: https://download.example.com/linux/debian\nSuites: bookworm\nComponents: stable\n" \
    "sources.list.d/debian.sources=Types: deb\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\n"
check disabled-entry http://deb.debian.org/debian \
    "sources.list.d/debian.sources=Types: deb\nURIs: http://old.example.org/debian\nSuites: bookworm\nComponents: main\nEnabled: no\n\nTypes: deb\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\n"
check both-forms http://deb.debian.org/debian \
    "sources.list=deb http://list.example.org/debian bookworm main\n" \
    "sources.list.d/debian.sources=Types: deb\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\n"
check none "" "sources.list=deb http://deb.debian.org/debian bullseye main\n"
check empty ""

[ "$failures" -eq 0 ] || fail "$failures wrong answers"
echo "qt_mirror_test: every case found (awk: ${#awks[@]} kinds)"
