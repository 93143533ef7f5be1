#!/usr/bin/env bash
# The window as a new user first meets it: opened from the tray at its
# starting size (no size stored yet), every page photographed at that size
# into the artefacts folder; the window manager's close request puts the
# window back into the tray while the program goes on; without a tray the
# window shows at start, and a close request ends the program with its
# settings saved.
# Usage: window_pages_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=window-pages
e2e_init "$1"
e2e_start_xvfb
e2e_start_tray
tray=${E2E_PIDS[-1]}

e2e_write_data $'[Users]\nвсе пользователи=0\nгость=1\n[options]\nTabIndex=0\n'
e2e_start_taviro taviro
e2e_wait_for 30 e2e_tray_icon_ready || e2e_fail "no tray icon appeared"
icon=$(e2e_tray_icon)
title='^Тавиро 3\.9\.29$'
xdotool mousemove --window "$icon" 5 5 click 1
e2e_wait_for 10 e2e_has_visible_window "$title" ||
    e2e_fail "the window did not show after a click on the tray icon"
window=$(e2e_visible_window "$title")
e2e_log "starting size: $(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')"

# shot NAME: the window into the artefacts folder once it differs from the
# page before (the page switch has been drawn).
last_shot=
shot_taken() {
    import -window "$window" "$1" || return 1
    [ -z "$last_shot" ] || [ "$(compare -metric AE "$last_shot" "$1" null: 2>&1 || true)" != 0 ]
}
shot() {
    local file=$E2E_ARTEFACTS/window-page-$1.png
    e2e_wait_for 10 shot_taken "$file" || e2e_fail "the $1 page was not drawn"
    last_shot=$file
    e2e_log "$1 page: $file"
}
next_page() {
    xdotool windowfocus --sync "$window" key --window "$window" ctrl+Tab
}
shot 1-users
for page in 2-processes 3-internet 4-traffic 5-settings; do
    next_page
    shot "$page"
done

# The close request of the window manager's close button, with the tray there.
python3 "$here/wm_close.py" "$window"
e2e_wait_for 10 e2e_no_visible_window "$title" || e2e_fail "a close request left the window shown"
sleep 1
kill -0 "$taviro" 2>/dev/null || e2e_fail "a close request with a tray ended the program"
e2e_tray_icon_ready || e2e_fail "the tray icon went with the window"

kill -TERM "$taviro"
e2e_wait_for 10 e2e_process_gone "$taviro" || e2e_fail "no exit after SIGTERM"
e2e_data_has options TabIndex 4 || e2e_fail "the shown page was not saved at exit"

# Without a tray the window is the way in: shown at start, and its close
# request ends the program with its settings saved.
kill -TERM "$tray"
e2e_wait_for 10 e2e_process_gone "$tray" || e2e_fail "the tray host did not end"
e2e_write_data $'[Users]\nвсе пользователи=0\nгость=1\n[options]\nTabIndex=2\n'
e2e_start_taviro alone
e2e_wait_for 30 e2e_has_visible_window "$title" || e2e_fail "no window at start without a tray"
window=$(e2e_visible_window "$title")
python3 "$here/wm_close.py" "$window"
e2e_wait_for 10 e2e_process_gone "$alone" ||
    e2e_fail "a close request without a tray did not end the program"
status=0
wait "$alone" || status=$?
[ "$status" -eq 0 ] || e2e_fail "exit code $status after the close request"
e2e_data_has options TabIndex 2 || e2e_fail "the settings were not saved at the end"
e2e_data_has options texticon 65280 || e2e_fail "the colours were not saved at the end"
e2e_log "passed"
