#!/usr/bin/env bash
# The Windows program under Wine, as a user sees it, run from a folder with
# Cyrillic letters and spaces that holds its data file and its alarm sound:
# it starts into the tray, plays the alarm of the connection from that
# folder once it is online, its icon turns digital at a refresh, a left click on the icon shows
# the window "Тавиро 3.9.29" with its pages, a second copy is refused, and
# both ways Windows ends a running program, a close request (taskkill
# without /F) and the end of the session, run the shutdown that saves the
# settings.
# Usage: windows_program_test.sh PORTABLE_FOLDER (holding taviro.exe)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine_lib.sh
source "$here/wine_lib.sh"

E2E_NAME=windows
e2e_wine_init "$1"
e2e_start_xvfb
e2e_start_tray

# The connection alarm, played once: online is the modem link (the link of
# the machine's default route, by its physical address) with an address
# that is not the LAN one. A machine without a network link cannot be
# online, and then only the rest is checked.
link=$(ip -4 route show default 2>/dev/null |
    awk '{for (i = 1; i < NF; i++) if ($i == "dev") {print $(i + 1); exit}}')
modem=
if [ -n "$link" ]; then
    modem=$(ip -o link show dev "$link" 2>/dev/null |
        awk '{for (i = 1; i < NF; i++) if ($i ~ /^link\//) {print toupper($(i + 1)); exit}}' | tr : -)
fi
[ -n "$modem" ] || e2e_log "no network link with a physical address: the alarm sound is not checked"
sound="$E2E_APP_DIR/звонок будильника.wav"
sound_level=240
e2e_write_wav "$sound" "$sound_level"

# Red text on blue (0x00BBGGRR), colours the program's own icon does not
# have, so the two icons tell apart by colour alone. No key that only the
# shutdown writes is in here.
today=$(date +%d.%m.%Y)
data() {
    printf '[Users]\nвсе пользователи=0\nгость=1\n[Dats гость]\n%s=125\n' "$today"
    printf '[options]\nRefresh=1\ntexticon=255\nbgicon=16711680\nIcon=%s\n' "$1"
    printf 'physinternetinterface=%s\nlanip=198.51.100.254\ninetdetect=1\nopovehenie=0\nplayfile=%s\n' \
        "$modem" "$(e2e_wine_path "$sound")"
}
saved_at_exit() {
    local kv
    for kv in TabIndex="$1" textlb=65280 bglb=0 ChartUserProcInet=255 ChartTraficIN=255 \
        ChartTraficOUT=48896; do
        e2e_data_has options "${kv%%=*}" "${kv#*=}" || e2e_fail "options/$kv not saved at $2"
    done
    e2e_data_has Users гость 1 || e2e_fail "the active user not saved at $2"
}

# e2e_icon_shot NAME: the tray icon's window, into the artefacts as icon-NAME.
e2e_icon_shot() {
    local icon
    icon=$(e2e_wine_tray_icon) || return 1
    e2e_shot_window "$icon" "icon-$1"
}
# e2e_pixels SHOT red|blue: how many pixels of the shot are near that colour.
e2e_pixels() {
    convert "$E2E_ARTEFACTS/$E2E_NAME-$1.png" -depth 8 txt:- | awk -v want="$2" '
        /^#/ { next }
        {
            tuple = $2
            gsub(/[()]/, "", tuple)
            split(tuple, c, ",")
            r = c[1] + 0; g = c[2] + 0; b = c[3] + 0
            if (want == "red" && r >= 200 && g <= 60 && b <= 60) n++
            if (want == "blue" && b >= 200 && r <= 60 && g <= 60) n++
        }
        END { print n + 0 }'
}

# --- First run: tray icon, digital icon, window and pages, taskkill.
e2e_write_data "$(data 0)"
e2e_wine_start_taviro app
e2e_wait_for 60 e2e_wine_tray_icon_ready || e2e_fail "no tray icon appeared"
e2e_wine_no_window 'Тавиро 3.9.29' || e2e_fail "a window is visible at start"
if [ -n "$modem" ]; then
    e2e_wait_for 30 e2e_sound_played "$sound_level" ||
        e2e_fail "the connection alarm did not play $(basename "$sound") from the program's folder"
fi

# Several refreshes have run with the program's own icon (style 0).
sleep 2
e2e_icon_shot program || e2e_fail "could not take the tray icon"
[ "$(e2e_pixels icon-program blue)" -eq 0 ] ||
    e2e_fail "the program's icon already shows the digital icon's background"
# The style is read on every refresh, and the data file may be edited while
# the program runs.
e2e_write_data "$(data 1)"
digital_icon_shown() {
    e2e_icon_shot digital &&
        [ "$(e2e_pixels icon-digital blue)" -gt 20 ] && [ "$(e2e_pixels icon-digital red)" -gt 5 ]
}
e2e_wait_for 20 digital_icon_shown || e2e_fail "the tray icon did not turn digital after a refresh"

icon=$(e2e_wine_tray_icon)
xdotool mousemove --window "$icon" 5 5 click 1
e2e_wait_for 20 e2e_wine_has_window 'Тавиро 3.9.29' ||
    e2e_fail "the window did not show after a left click on the tray icon"
window=$(e2e_wine_window 'Тавиро 3.9.29')

# Each page in turn, from the first, which shows today's 125 minutes as a
# red bar; Ctrl+Tab moves to the next page, seen when the tab bar (the top
# rows of the window, which nothing else changes) looks different.
page_shot() { e2e_shot_window "$window" "page-$1"; }
tab_bar() { convert "$E2E_ARTEFACTS/$E2E_NAME-page-$1.png" -crop 10000x24+0+0 +repage rgb:- | md5sum; }
users_page_drawn() { page_shot 0 && [ "$(e2e_pixels page-0 red)" -gt 100 ]; }
e2e_wait_for 20 users_page_drawn || e2e_fail "the users page shows no bar for today"
xdotool windowfocus --sync "$window" 2>/dev/null || true
for page in 1 2 3 4; do
    before=$(tab_bar $((page - 1)))
    xdotool key --window "$window" ctrl+Tab
    page_shown() { page_shot "$page" && [ "$(tab_bar "$page")" != "$before" ]; }
    e2e_wait_for 20 page_shown || e2e_fail "Ctrl+Tab did not show page $page"
    page_shot "$page"
done

# A second copy is refused with its box (title "Тавиро"; the text is checked
# by the window's tests) and ends; the first runs on.
e2e_wine_start_taviro second
e2e_wait_for 30 e2e_wine_has_window 'Тавиро' || e2e_fail "the second copy showed no message box"
e2e_screenshot second-copy
xdotool windowfocus --sync "$(e2e_wine_window 'Тавиро')" key Return
e2e_wait_for 20 e2e_process_gone "$second" || e2e_fail "the second copy did not end"
status=0
wait "$second" || status=$?
[ "$status" -eq 0 ] || e2e_fail "the second copy exited with $status"
kill -0 "$app" 2>/dev/null || e2e_fail "the first copy ended with the second"

e2e_wine_taskkill || e2e_fail "taskkill found no taviro.exe"
e2e_wait_for 20 e2e_process_gone "$app" || e2e_fail "no exit after taskkill"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || e2e_fail "exit code $status after taskkill"
saved_at_exit 4 "the close request"

# --- Second run: the session ends while the window has never been shown, so
# only the program's own listening window can hear it (Qt's windows are not
# asked then).
e2e_write_data "$(data 1)"
e2e_wine_start_taviro again
e2e_wait_for 60 e2e_wine_tray_icon_ready || e2e_fail "no tray icon appeared on the second run"
# A refresh has drawn the digital icon: the event loop runs.
e2e_wait_for 20 digital_icon_shown || e2e_fail "no refresh on the second run"
e2e_wine_end_session
e2e_wait_for 20 e2e_process_gone "$again" || e2e_fail "no exit at the end of the session"
saved_at_exit 0 "the end of the session"
e2e_log "passed"
