#!/usr/bin/env bash
# A D-Bus tray (StatusNotifierItem) that starts after the program, restarts,
# and goes: the program starts into the X11 tray; the D-Bus tray started
# later gets the item and the X11 icon goes (never two icons); a restarted
# D-Bus tray gets the item again and its Activate toggles the window; once
# the D-Bus tray is gone for good, the icon is back in the X11 tray.
# Usage: tray_dbus_late_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=tray_dbus_late
e2e_init "$1"
e2e_start_xvfb
e2e_start_tray

e2e_write_data $'[Users]\nвсе пользователи=0\nгость=1\n[options]\nRefresh=1\n'
started=$SECONDS
e2e_start_taviro app
e2e_wait_for 30 e2e_tray_icon_ready || e2e_fail "no icon in the X11 tray"

# Well after start, as when a panel is started later in the session.
while ((SECONDS - started < 6)); do sleep 0.5; done
e2e_start_sni_host first
e2e_wait_for 20 e2e_sni_registered 1 || e2e_fail "the item did not register with a watcher started later"
no_x11_icon() { ! e2e_tray_icon_ready; }
e2e_wait_for 10 no_x11_icon || e2e_fail "the X11 icon stayed beside the D-Bus item"

window='^Тавиро 3\.9\.29$'
e2e_sni activate
e2e_wait_for 10 e2e_has_visible_window "$window" "$app" || e2e_fail "Activate did not show the window"

# The tray restarts: the new watcher knows no items until they register.
kill -TERM "$E2E_SNI_PID"
e2e_wait_for 10 e2e_process_gone "$E2E_SNI_PID" || e2e_fail "the D-Bus tray did not stop"
e2e_start_sni_host second
e2e_wait_for 20 e2e_sni_registered 1 || e2e_fail "the item did not register with the restarted watcher"
e2e_sni activate
e2e_wait_for 10 e2e_no_visible_window "$window" "$app" ||
    e2e_fail "Activate from the restarted tray did not hide the window"

# Gone for good: the X11 tray shows the icon again.
kill -TERM "$E2E_SNI_PID"
e2e_wait_for 10 e2e_process_gone "$E2E_SNI_PID" || e2e_fail "the D-Bus tray did not stop"
e2e_wait_for 20 e2e_tray_icon_ready || e2e_fail "the icon did not come back to the X11 tray"

kill -0 "$app" 2>/dev/null || e2e_fail "the program ended"
e2e_log "passed"
