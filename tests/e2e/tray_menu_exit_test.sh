#!/usr/bin/env bash
# "выход" from the tray icon's menu: a right click opens the menu, its last
# item ends the program cleanly with its settings saved.
# Usage: tray_menu_exit_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=tray_menu_exit
e2e_init "$1"
e2e_start_xvfb
e2e_start_tray

e2e_write_data $'[Users]\nвсе пользователи=0\nгость=1\n[options]\nTabIndex=2\n'

e2e_start_taviro first
e2e_wait_for 30 e2e_tray_icon_ready || e2e_fail "no tray icon appeared"

icon=$(e2e_tray_icon)
xdotool mousemove --window "$icon" 5 5 click 3
# The menu grabs the keyboard once it is open: Up picks its last item.
sleep 1
e2e_screenshot menu
xdotool key Up key Return
e2e_wait_for 10 e2e_process_gone "$first" || e2e_fail "no exit after \"выход\""
status=0
wait "$first" || status=$?
[ "$status" -eq 0 ] || e2e_fail "exit code $status after \"выход\""

e2e_data_has options TabIndex 2 || e2e_fail "the shown page was not saved at exit"
e2e_data_has Users гость 1 || e2e_fail "the active user was not saved at exit"
e2e_log "passed"
