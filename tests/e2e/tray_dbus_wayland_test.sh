#!/usr/bin/env bash
# The D-Bus tray with the program natively on Wayland (weston's headless
# backend), where there is no X11 tray: the item registers, the window stays
# hidden at start, Activate shows and hides it, a tray's ContextMenu opens
# nothing there (a program cannot place a menu by the tray on Wayland), and
# "выход" from the published menu ends the program with its settings saved.
# Usage: tray_dbus_wayland_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=wayland_lib.sh
source "$here/wayland_lib.sh"

E2E_NAME=tray_dbus_wayland
e2e_init "$1"
wl_start_weston desktop-shell.so
e2e_start_sni_host tray
e2e_write_data $'[Users]\nвсе пользователи=0\nгость=1\n[options]\nRefresh=1\nTabIndex=3\n'

wl_start_taviro app
e2e_wait_for 30 e2e_sni_registered 1 || e2e_fail "the item did not register with the watcher"

# Nothing but weston's red desktop on the screen, or something more.
only_desktop() {
    wl_screenshot "$E2E_TMP/screen.png" && [ -z "$(wl_commonest_colour "$E2E_TMP/screen.png" 255 0 0)" ]
}
window_shown() { ! only_desktop; }
shot() { cp "$E2E_TMP/screen.png" "$E2E_ARTEFACTS/$E2E_NAME-$1.png" 2>/dev/null || true; }

e2e_wait_for 10 only_desktop || { shot start; e2e_fail "a window is visible at start"; }
e2e_sni activate
e2e_wait_for 20 window_shown || e2e_fail "Activate did not show the window"
shot shown
e2e_sni activate
e2e_wait_for 20 only_desktop || { shot hidden; e2e_fail "Activate did not hide the window"; }

e2e_sni context-menu 100 100
# Nothing may open; the program goes on answering its tray.
[ "$(e2e_sni prop Id)" = '"taviro"' ] || e2e_fail "the item is gone after ContextMenu"
e2e_sni menu >/dev/null || e2e_fail "the menu cannot be read after ContextMenu"
only_desktop || { shot context-menu; e2e_fail "ContextMenu opened something on Wayland"; }

e2e_sni click "выход"
e2e_wait_for 10 e2e_process_gone "$app" || e2e_fail "no exit after \"выход\" clicked in the menu"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || e2e_fail "exit code $status after \"выход\""
e2e_data_has options TabIndex 3 || e2e_fail "the shown page was not saved at exit"
e2e_log "passed"
