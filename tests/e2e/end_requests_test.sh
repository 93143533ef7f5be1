#!/usr/bin/env bash
# Every request to end the program while a box is open ends it within a
# second or two, with its settings saved: the first-user prompt of a first
# run and the about box opened from the menu, each ended by "выход" from the
# D-Bus tray's menu, SIGTERM and SIGINT, on the X11 tray and on the D-Bus
# one. (A box is modal: the X11 icon takes no clicks while it is open.)
# Usage: end_requests_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=end_requests
e2e_init "$1"
e2e_start_xvfb
e2e_start_tray

box_open() { e2e_has_visible_window '^Тавиро$' "$app"; }

# run_case TRAY BOX REQUEST
run_case() {
    local tray=$1 box=$2 request=$3
    e2e_log "case: $tray tray, $box box, $request"
    if [ "$tray" = dbus ]; then
        e2e_start_sni_host "sni-$box-$request"
    fi
    if [ "$box" = prompt ]; then
        e2e_write_data $'[options]\nTabIndex=2\n'
    else
        e2e_write_data $'[Users]\nвсе пользователи=0\nгость=1\n[options]\nTabIndex=2\n'
    fi
    e2e_start_taviro app
    if [ "$tray" = dbus ]; then
        e2e_wait_for 30 e2e_sni_registered 1 || e2e_fail "the item did not register"
    else
        e2e_wait_for 30 e2e_tray_icon_ready || e2e_fail "no tray icon appeared"
    fi
    if [ "$box" = about ]; then
        if [ "$tray" = dbus ]; then
            e2e_sni click "о программе"
        else
            # The menu grabs the keyboard once open: from "выход" up past
            # the site's item to "о программе".
            xdotool mousemove --window "$(e2e_tray_icon)" 5 5 click 3
            sleep 1
            xdotool key Up key Up key Up key Return
        fi
    fi
    e2e_wait_for 20 box_open || e2e_fail "no $box box opened"
    case $request in
    menu) e2e_sni click "выход" ;;
    term) kill -TERM "$app" ;;
    int) kill -INT "$app" ;;
    esac
    e2e_wait_for 2 e2e_process_gone "$app" ||
        e2e_fail "still running 2 s after $request with the $box box open ($tray tray)"
    local status=0
    wait "$app" || status=$?
    [ "$status" -eq 0 ] || e2e_fail "exit code $status after $request"
    e2e_data_has options TabIndex 2 || e2e_fail "the settings were not saved"
    if [ "$tray" = dbus ]; then
        kill -TERM "$E2E_SNI_PID"
        wait "$E2E_SNI_PID" 2>/dev/null || true
    fi
}

for box in prompt about; do
    for request in term int; do
        run_case x11 "$box" "$request"
    done
    for request in menu term; do
        run_case dbus "$box" "$request"
    done
done
e2e_log "passed"
