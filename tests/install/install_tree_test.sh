#!/usr/bin/env bash
# The installed form: `cmake --install` into a temporary DESTDIR under
# /usr, every file where a desktop looks for it, each checked by its own
# validator, and the installed program answering without a display. Run as
# root, it also starts the installed program as an unprivileged user, for
# whom /usr/bin is not writable: its data file must go to that user's data
# folder, not beside the executable.
# Usage: install_tree_test.sh BUILD_DIR
set -euo pipefail
build=$1
id=io.github.taviro.Taviro
tmp=$(mktemp -d "${TMPDIR:-/tmp}/taviro-install.XXXXXX")
started=
cleanup() {
    if [ -n "$started" ] && kill -0 "$started" 2>/dev/null; then
        kill -KILL "$started" 2>/dev/null || true
        wait "$started" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "install: FAIL: $*" >&2
    exit 1
}

root=$tmp/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$tmp/install.log" ||
    { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
share=$root/usr/share

expected=(
    usr/bin/taviro
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$id.svg"
    usr/share/man/man1/taviro.1
    usr/share/doc/taviro/README.md
)
for size in 16 22 24 32 48 64 128; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expected[@]}"; do
    [ -f "$root/$f" ] || fail "not installed: /$f"
done
[ -x "$root/usr/bin/taviro" ] || fail "/usr/bin/taviro is not executable"

# Each PNG is the size its folder names; the SVG is well-formed.
for size in 16 22 24 32 48 64 128; do
    got=$(identify -format '%wx%h' "$share/icons/hicolor/${size}x${size}/apps/$id.png")
    [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done
xmllint --noout "$share/icons/hicolor/scalable/apps/$id.svg" || fail "the SVG icon is not well-formed"

desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx "Icon=$id" "$share/applications/$id.desktop" || fail "the desktop entry names another icon"
exec_line=$(sed -n 's/^Exec=//p' "$share/applications/$id.desktop")
[ -x "$root/usr/bin/${exec_line%% *}" ] || fail "the desktop entry starts '$exec_line', not the installed program"

appstreamcli validate --pedantic --no-net "$share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate --pedantic"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo does not launch the desktop entry"
version=$("$root/usr/bin/taviro" --version | sed 's/^Тавиро //')
grep -q "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo has no release $version"

# The manual page: no warnings from man's formatter, a whatis entry, and
# every option the program lists.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/taviro.1" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man --warnings: $warnings"
lexgrog "$share/man/man1/taviro.1" >/dev/null || fail "lexgrog finds no whatis entry"
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$share/man/man1/taviro.1" 2>/dev/null)
for option in $(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/taviro" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$page" || fail "the manual page does not describe $option"
done

# Without a display: --version and --help answer, nothing is written.
export HOME=$tmp/home XDG_DATA_HOME=$tmp/home/data XDG_CONFIG_HOME=$tmp/home/config
mkdir -p "$HOME"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$root/usr/bin/taviro" --version)
[ "$out" = "Тавиро 3.9.29" ] || fail "--version printed '$out'"
[ -z "$(find "$HOME" "$root/usr/bin" -name '*.ini')" ] || fail "--version wrote a data file"

if [ "$(id -u)" -ne 0 ]; then
    echo "install: the data-file location under a read-only prefix needs root to test as another user; not tested" >&2
    echo "install: passed"
    exit 0
fi
# As nobody, for whom /usr/bin (here the DESTDIR's) is not writable.
user_home=$tmp/nobody
mkdir -p "$user_home/runtime"
chmod 755 "$tmp"
chmod 700 "$user_home/runtime"
# A named user is active, so no first-user prompt waits; the program's
# choice of file shows in what its shutdown writes.
data=$user_home/data/taviro/taviro.ini
mkdir -p "$(dirname "$data")"
printf '[Users]\r\nгость=1\r\n' | iconv -f UTF-8 -t CP1251 >"$data"
chmod 700 "$(dirname "$data")"
chown -R nobody "$user_home"
# setpriv execs the program in place, so its pid is the program's.
setpriv --reuid=nobody --regid=nogroup --clear-groups -- env -u DISPLAY -u WAYLAND_DISPLAY \
    HOME="$user_home" XDG_DATA_HOME="$user_home/data" XDG_CONFIG_HOME="$user_home/config" \
    XDG_RUNTIME_DIR="$user_home/runtime" QT_QPA_PLATFORM=offscreen \
    "$root/usr/bin/taviro" >"$tmp/run.log" 2>&1 &
started=$!
# A termination request is handled (runs the shutdown) from the moment the
# program catches SIGTERM: bit 15 of the caught-signals mask.
catches_term() {
    local mask
    mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$started/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((16#$mask >> 14) & 1))
}
for _ in $(seq 1 300); do
    catches_term && break
    kill -0 "$started" 2>/dev/null || break
    sleep 0.1
done
if ! catches_term; then
    status=0
    kill -0 "$started" 2>/dev/null || wait "$started" || status=$?
    cat "$tmp/run.log" >&2
    fail "the installed program did not start (exit status $status)"
fi
kill -TERM "$started"
for _ in $(seq 1 100); do
    kill -0 "$started" 2>/dev/null || break
    sleep 0.1
done
status=0
wait "$started" || status=$?
started=
[ "$status" -eq 0 ] || { cat "$tmp/run.log" >&2; fail "the installed program exited with $status"; }
[ ! -e "$root/usr/bin/taviro.ini" ] || fail "a data file was written beside /usr/bin/taviro"
iconv -f CP1251 -t UTF-8 "$data" | grep -q '^TabIndex=' ||
    { cat "$tmp/run.log" >&2; fail "the shutdown did not write the user's data file"; }
echo "install: passed"
