#!/usr/bin/env bash
# The only tray is an X11 one and it goes away: the hidden window is shown,
# as when the only D-Bus tray goes, so the program stays within reach.
# Usage: tray_x11_gone_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=tray_x11_gone
e2e_init "$1"
e2e_start_xvfb
e2e_start_tray
tray_pid=${E2E_PIDS[-1]}

e2e_write_data $'[Users]\nвсе пользователи=0\nгость=1\n[options]\nRefresh=1\n'
e2e_start_taviro app
e2e_wait_for 30 e2e_tray_icon_ready || e2e_fail "no tray icon appeared"
window='^Тавиро 3\.9\.29$'
e2e_no_visible_window "$window" "$app" || e2e_fail "the window was shown although a tray is there"

kill -TERM "$tray_pid"
e2e_wait_for 10 e2e_process_gone "$tray_pid" || e2e_fail "the X11 tray did not stop"
e2e_wait_for 20 e2e_has_visible_window "$window" "$app" ||
    e2e_fail "the window stayed hidden with no tray left"
kill -0 "$app" 2>/dev/null || e2e_fail "the program ended"
e2e_log "passed"
