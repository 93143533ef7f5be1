#!/usr/bin/env bash
# A StatusNotifierWatcher that no tray has joined shows no icon, so the
# program does not count on it: the icon goes to the X11 tray (the item
# registers with the watcher all the same), and moves to the D-Bus tray
# once one joins the watcher. Without any tray the window shows at start.
# Usage: tray_dbus_no_host_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=tray_dbus_no_host
e2e_init "$1"
e2e_start_xvfb
e2e_start_sni_host watcher --no-host
e2e_write_data $'[Users]\nвсе пользователи=0\nгость=1\n[options]\nRefresh=1\n'
window='^Тавиро 3\.9\.29$'

# No tray at all, only the lone watcher: the window is the way in.
e2e_start_taviro alone
e2e_wait_for 30 e2e_has_visible_window "$window" "$alone" ||
    e2e_fail "no window at start with a watcher that no tray joined"
e2e_wait_for 20 e2e_sni_registered 1 || e2e_fail "the item did not register with the watcher"
kill -TERM "$alone"
e2e_wait_for 10 e2e_process_gone "$alone" || e2e_fail "the program did not end"

# An X11 tray beside the lone watcher: the icon goes there.
e2e_start_tray
e2e_start_taviro app
e2e_wait_for 30 e2e_tray_icon_ready || e2e_fail "no icon in the X11 tray beside a lone watcher"
e2e_no_visible_window "$window" "$app" || e2e_fail "a window is visible at start"
e2e_wait_for 20 e2e_sni_registered 2 || e2e_fail "the item did not register with the watcher"

# A tray joins the watcher: the item registers again (a tray that joins just
# after the item may have missed it), is shown there, and the X11 icon goes.
kill -USR1 "$E2E_SNI_PID"
e2e_wait_for 10 e2e_sni_registered 3 || e2e_fail "the item did not register again when a tray joined"
no_x11_icon() { ! e2e_tray_icon_ready; }
e2e_wait_for 10 no_x11_icon || e2e_fail "the X11 icon stayed when a D-Bus tray joined"
e2e_sni activate
e2e_wait_for 10 e2e_has_visible_window "$window" "$app" || e2e_fail "Activate did not show the window"
e2e_log "passed"
