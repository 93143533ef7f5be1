#!/usr/bin/env bash
# The icon in a D-Bus tray (StatusNotifierItem) that is there when the
# program starts, beside an X11 tray: the item registers once and alone (no
# second icon in either tray), tells what a tray shows (title, pictures in
# the protocol's byte order, tooltip, its menu), sends change signals only
# for real changes, Activate shows and hides the window, ContextMenu opens
# the program's menu, and "выход" clicked in the published menu ends the
# program with its settings saved.
# Usage: tray_dbus_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=tray_dbus
e2e_init "$1"
e2e_start_xvfb
e2e_start_tray
e2e_start_sni_host tray

# The digital icon, lime on red (0x00BBGGRR): its corner pixel is the red
# background, opaque: A, R, G, B = ff ff 00 00 in the protocol's order.
today=$(date +%d.%m.%Y)
e2e_write_data "$(printf '[Users]\nвсе пользователи=0\nгость=1\n[Dats гость]\n%s=125\n' "$today")
[options]
Refresh=1
Icon=1
texticon=65280
bgicon=255
TabIndex=2
"

e2e_start_taviro app
e2e_wait_for 30 e2e_sni_registered 1 || e2e_fail "the item did not register with the watcher"

prop_is() { [ "$(e2e_sni prop "$1")" = "$2" ]; }
for expected in 'Id "taviro"' 'Title "Тавиро"' 'Category "ApplicationStatus"' \
    'Status "Active"' 'ItemIsMenu false' 'Menu "/MenuBar"'; do
    e2e_wait_for 10 prop_is ${expected%% *} "${expected#* }" ||
        e2e_fail "property ${expected%% *} is $(e2e_sni prop "${expected%% *}"), not ${expected#* }"
done

# The icon turns digital at the first refresh: the tray hears NewIcon, reads
# it again, and gets one picture per size, each whole, each starting red.
digital_pictures() {
    e2e_sni prop IconPixmap | /usr/bin/python3 -c '
import json, sys
pictures = json.load(sys.stdin)
sys.exit(0 if pictures and all(p["first"] == "ffff0000" and
                              p["bytes"] == p["width"] * p["height"] * 4 for p in pictures) else 1)'
}
e2e_wait_for 15 digital_pictures || e2e_fail "no digital pictures: $(e2e_sni prop IconPixmap)"
tooltip_shown() { prop_is ToolTip '["", [], "гость", "просидел 2:5\nIN 0Кб,OUT 0Кб"]'; }
e2e_wait_for 15 tooltip_shown || e2e_fail "tooltip $(e2e_sni prop ToolTip)"

# Refreshes run every second; with nothing changing in between, none of
# them may send a change signal (a tray rereads the property at each).
sleep 3
[ "$(e2e_sni unchanged NewToolTip)" -eq 0 ] || e2e_fail "NewToolTip sent for an unchanged tooltip"
[ "$(e2e_sni unchanged NewIcon)" -eq 0 ] || e2e_fail "NewIcon sent for an unchanged icon"
e2e_tray_icon_ready && e2e_fail "an icon in the X11 tray as well"

window='^Тавиро 3\.9\.29$'
e2e_no_visible_window "$window" "$app" || e2e_fail "a window is visible at start"

# Trays that leave the menu to the item: under X11 the program's own menu
# opens where the tray asks. Asked before the window was ever shown: a menu
# opened a moment after the program hid its window can be closed by the
# window system's late focus change for that window.
menu_open_at() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$app" --name '.*' 2>/dev/null); do
        xwininfo -id "$w" | awk -v want="$1 $2" '
            /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
            /Override Redirect State: yes/ {popup = 1}
            END {exit (popup && x " " y == want) ? 0 : 1}' && return 0
    done
    return 1
}
e2e_sni context-menu 300 200
e2e_wait_for 10 menu_open_at 300 200 || e2e_fail "ContextMenu opened no menu at 300,200"
e2e_screenshot context-menu
xdotool key Escape
menu_closed() { ! menu_open_at 300 200; }
e2e_wait_for 10 menu_closed || e2e_fail "the menu did not close"

e2e_sni activate
e2e_wait_for 10 e2e_has_visible_window "$window" "$app" || e2e_fail "Activate did not show the window"
e2e_screenshot window-shown
e2e_sni activate
e2e_wait_for 10 e2e_no_visible_window "$window" "$app" || e2e_fail "Activate did not hide the window"

# The menu as a tray draws it: the popup menu's items, the users submenu.
menu=$(e2e_sni menu)
printf '%s\n' "$menu" | sed 's/^/  menu | /' >&2
for label in "свернуть в значок" "пользователи" "вкл. оповещение" "удалить все данные" \
    "о программе" "выход"; do
    printf '%s\n' "$menu" | cut -f2 | sed 's/^ *//' | grep -qxF "$label" ||
        e2e_fail "the menu has no item \"$label\""
done
printf '%s\n' "$menu" | grep -qP '^\d+\t    гость\t.*"toggle-type": "radio"' ||
    e2e_fail "the users submenu has no radio item гость"
printf '%s\n' "$menu" | grep -qP '^\d+\t  -\t\{"type": "separator"\}' || e2e_fail "no separators"

e2e_sni click "выход"
e2e_wait_for 10 e2e_process_gone "$app" || e2e_fail "no exit after \"выход\" clicked in the menu"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || e2e_fail "exit code $status after \"выход\""
e2e_data_has options TabIndex 2 || e2e_fail "the shown page was not saved at exit"
e2e_data_has Users гость 1 || e2e_fail "the active user was not saved at exit"

[ "$(e2e_sni registrations)" -eq 1 ] || e2e_fail "$(e2e_sni registrations) registrations, not one"
no_items() { [ "$(e2e_sni items)" -eq 0 ]; }
e2e_wait_for 10 no_items || e2e_fail "the item outlived the program"
e2e_log "passed"
