#!/usr/bin/env bash
# The digital tray icon as a user sees it: with the icon style switched to
# today's minutes, the next refresh replaces the program's icon in the tray
# with the number drawn in the chosen icon colours.
# Usage: tray_icon_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=tray_icon
e2e_init "$1"
e2e_start_xvfb
e2e_start_tray

# Red text on blue (0x00BBGGRR): colours the program's own green-on-black
# icon does not have, so the two icons tell apart by colour alone.
today=$(date +%d.%m.%Y)
data() {
    printf '[Users]\nвсе пользователи=0\nгость=1\n[Dats гость]\n%s=125\n' "$today"
    printf '[options]\nRefresh=1\ntexticon=255\nbgicon=16711680\nIcon=%s\n' "$1"
}
e2e_write_data "$(data 0)"

e2e_start_taviro app
e2e_wait_for 30 e2e_tray_icon_ready || e2e_fail "no tray icon appeared"

# e2e_icon_shot NAME: the tray icon's area of the screen, into the artefacts.
e2e_icon_shot() {
    local icon geometry
    icon=$(e2e_tray_icon) || return 1
    geometry=$(xwininfo -id "$icon" | awk '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF}
        END {printf "%dx%d+%d+%d", w, h, x, y}')
    import -window root -crop "$geometry" +repage "$E2E_ARTEFACTS/tray_icon-$1.png"
}

# e2e_icon_pixels NAME COLOUR: how many pixels of the shot are close to red or blue.
e2e_icon_pixels() {
    convert "$E2E_ARTEFACTS/tray_icon-$1.png" -depth 8 txt:- | awk -v want="$2" '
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

# The program's icon: several refreshes have run with style 0.
sleep 2
e2e_icon_shot before || e2e_fail "could not take the tray area"
[ "$(e2e_icon_pixels before blue)" -eq 0 ] || e2e_fail "the program's icon already shows the icon background colour"

# The data file may be edited while the program runs; the style is read on
# every refresh.
e2e_write_data "$(data 1)"
digital_icon_shown() {
    e2e_icon_shot after &&
        [ "$(e2e_icon_pixels after blue)" -gt 20 ] && [ "$(e2e_icon_pixels after red)" -gt 5 ]
}
e2e_wait_for 15 digital_icon_shown || e2e_fail "the tray icon did not turn digital after a refresh"
e2e_screenshot screen

kill -0 "$app" 2>/dev/null || e2e_fail "the program ended"
e2e_log "passed"
