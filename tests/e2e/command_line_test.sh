#!/usr/bin/env bash
# The command line as a user meets it: --version, --help and a wrong option
# answer on a console without a display and write no data file; --show
# --data-file starts with the window shown on the named file (the window is
# photographed for the software centres' screenshot); the desktop entry, as
# the desktop launches it, starts the program with its window.
# Usage: command_line_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=command_line
e2e_init "$1"
title='^Тавиро 3\.9\.29$'

# On a console: no display at all.
console() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$E2E_APP" "$@"; }
out=$(console --version) || e2e_fail "--version exited with $?"
[ "$out" = "Тавиро 3.9.29" ] || e2e_fail "--version printed '$out'"
help=$(console --help) || e2e_fail "--help exited with $?"
for option in --help --version --data-file --show; do
    grep -q -- "$option" <<<"$help" || e2e_fail "--help does not list $option"
done
status=0
console --no-such-option >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
[ "$status" -eq 2 ] || e2e_fail "a wrong option exited with $status"
[ ! -s "$E2E_TMP/out" ] || e2e_fail "a wrong option printed on standard output"
grep -q -- '--no-such-option' "$E2E_TMP/err" || e2e_fail "the message does not name the option"
[ ! -e "$E2E_DATA" ] || e2e_fail "the console answers wrote a data file"

e2e_start_xvfb
e2e_start_tray

# --show --data-file: the window is up without a click, on the named file.
other=$E2E_TMP/other.ini
month=$(date +%m)
year=$(date +%Y)
data=$'[options]\nTabIndex=0\n[Window]\nTop=30\nLeft=30\nheight=400\nwidth=640\n'
data+=$'[Users]\nвсе пользователи=0\nгость=1\n[Dats гость]\n'
for d in $(seq 1 "$(date +%d)"); do
    data+=$(printf '%02d.%s.%s=%d' "$d" "$month" "$year" $((90 + (d * 97) % 380)))$'\n'
done
printf '%s' "$data" | iconv -f UTF-8 -t CP1251 >"$other"
(cd "$E2E_APP_DIR" && exec ./taviro --show --data-file "$other") >>"$E2E_TMP/taviro.log" 2>&1 &
shown=$!
E2E_PIDS+=("$shown")
e2e_wait_for 30 e2e_has_visible_window "$title" "$shown" || e2e_fail "--show did not show the window"
e2e_wait_for 30 e2e_tray_icon_ready || e2e_fail "no tray icon beside the shown window"
window=$(e2e_visible_window "$title" "$shown")
# The chart is drawn by the page's shown handler; give the paint a moment
# by waiting for the window to map fully before the picture.
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
import -window "$window" "$E2E_ARTEFACTS/metainfo-window.png" ||
    e2e_fail "no screenshot of the window"
kill -TERM "$shown"
e2e_wait_for 10 e2e_process_gone "$shown" || e2e_fail "no exit after SIGTERM"
e2e_data_has() { # against the named file this time
    iconv -f CP1251 -t UTF-8 "$other" | awk -v s="[$1]" -v kv="$2=$3" '
        { sub(/\r$/, "") }
        /^\[/ { in_s = (tolower($0) == tolower(s)); next }
        in_s && $0 == kv { found = 1 }
        END { exit found ? 0 : 1 }'
}
e2e_data_has Users гость 1 || e2e_fail "the shutdown did not write the named data file"
[ ! -e "$E2E_DATA" ] || e2e_fail "a data file was written beside the program despite --data-file"

# The desktop entry, launched as the desktop does (its Exec line through
# the desktop-entry rules), with the program on the PATH as it is when
# installed.
if ! command -v gio >/dev/null 2>&1; then
    e2e_log "gio is missing: the desktop entry's launch is not tested"
    e2e_log "passed"
    exit 0
fi
# A named user is active, so no first-user prompt comes before the window.
e2e_write_data $'[Users]\nвсе пользователи=0\nгость=1\n'
PATH=$E2E_APP_DIR:$PATH gio launch "$here/../../resources/io.github.taviro.Taviro.desktop" \
    >>"$E2E_TMP/taviro.log" 2>&1 || e2e_fail "gio launch failed"
launched_window() { e2e_visible_window "$title"; }
e2e_wait_for 30 e2e_has_visible_window "$title" || e2e_fail "the desktop entry showed no window"
launched=$(xdotool getwindowpid "$(launched_window)")
E2E_PIDS+=("$launched")
[ "$(readlink "/proc/$launched/exe")" = "$E2E_APP" ] || e2e_fail "the entry started another program"
kill -TERM "$launched"
e2e_wait_for 10 e2e_process_gone "$launched" || e2e_fail "the launched program did not exit"
e2e_log "passed"
