#!/usr/bin/env bash
# The only tray is a D-Bus one and it goes away: the hidden window is shown,
# so the program stays within reach.
# Usage: tray_dbus_gone_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=tray_dbus_gone
e2e_init "$1"
e2e_start_xvfb
e2e_start_sni_host only

e2e_write_data $'[Users]\nвсе пользователи=0\nгость=1\n[options]\nRefresh=1\n'
e2e_start_taviro app
e2e_wait_for 20 e2e_sni_registered 1 || e2e_fail "the item did not register"
window='^Тавиро 3\.9\.29$'
e2e_no_visible_window "$window" "$app" || e2e_fail "the window was shown although a tray is there"

kill -TERM "$E2E_SNI_PID"
e2e_wait_for 10 e2e_process_gone "$E2E_SNI_PID" || e2e_fail "the D-Bus tray did not stop"
e2e_wait_for 20 e2e_has_visible_window "$window" "$app" ||
    e2e_fail "the window stayed hidden with no tray left"
kill -0 "$app" 2>/dev/null || e2e_fail "the program ended"
e2e_log "passed"
