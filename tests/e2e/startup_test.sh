#!/usr/bin/env bash
# The program's life as a user sees it: it starts into the tray, a click on
# the icon shows the window, a second copy is refused with a message while the
# running copy shows its window, and a termination request ends it with its
# settings saved.
# Usage: startup_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=startup
e2e_init "$1"
e2e_start_xvfb
e2e_start_tray

# A named user is active, so no first-user prompt opens.
e2e_write_data $'[Users]\nвсе пользователи=0\nгость=1\n'

e2e_start_taviro first
e2e_wait_for 30 e2e_tray_icon_ready || e2e_fail "no tray icon appeared"
e2e_no_visible_window '^Тавиро 3\.9\.29$' || e2e_fail "a window is visible at start"

icon=$(e2e_tray_icon)
xdotool mousemove --window "$icon" 5 5 click 1
e2e_wait_for 10 e2e_has_visible_window '^Тавиро 3\.9\.29$' ||
    e2e_fail "the window did not show after a click on the tray icon"
e2e_screenshot window-shown

# Past the double-click interval, or the second press counts as a double
# click, which toggles nothing.
sleep 0.6
xdotool mousemove --window "$icon" 5 5 click 1
e2e_wait_for 10 e2e_no_visible_window '^Тавиро 3\.9\.29$' ||
    e2e_fail "the window did not hide after a second click"

# A second copy shows its box (title "Тавиро"; the text is checked by the
# GUI tests, X does not expose it) and leaves the data file as it was.
before=$(md5sum <"$E2E_DATA")
e2e_start_taviro second
e2e_wait_for 20 e2e_has_visible_window '^Тавиро$' "$second" ||
    e2e_fail "the second copy showed no message box"
e2e_screenshot second-copy
# The running copy answers the second start by showing its window, so a
# user without a visible tray can always get it back.
e2e_wait_for 10 e2e_has_visible_window '^Тавиро 3\.9\.29$' ||
    e2e_fail "the running copy did not show its window for the second start"
box=$(e2e_visible_window '^Тавиро$' "$second")
xdotool windowfocus --sync "$box" key Return
e2e_wait_for 10 e2e_process_gone "$second" || e2e_fail "the second copy did not exit"
status=0
wait "$second" || status=$?
[ "$status" -eq 0 ] || e2e_fail "the second copy exited with $status"
[ "$(md5sum <"$E2E_DATA")" = "$before" ] || e2e_fail "the second copy changed the data file"
kill -0 "$first" 2>/dev/null || e2e_fail "the first copy ended with the second"

kill -TERM "$first"
e2e_wait_for 10 e2e_process_gone "$first" || e2e_fail "no exit after SIGTERM"
status=0
wait "$first" || status=$?
[ "$status" -eq 0 ] || e2e_fail "exit code $status after SIGTERM"

for kv in TabIndex=0 texticon=65280 bgicon=0 textlb=65280 bglb=0 ChartUserProcInet=255 \
    ChartTraficIN=255 ChartTraficOUT=48896; do
    e2e_data_has options "${kv%%=*}" "${kv#*=}" || e2e_fail "options/$kv not saved at exit"
done
e2e_data_has Users гость 1 || e2e_fail "the active user was not saved at exit"
e2e_data_has Users "все пользователи" 0 || e2e_fail "the other users were not saved as 0"
e2e_log "passed"
