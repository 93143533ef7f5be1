#!/usr/bin/env bash
# The four month charts as a user sees them: a data file holding a full
# current month for every chart, the window shown from the tray, each chart
# page in turn, a screenshot of each kept in the artefacts folder, and the
# bars checked to be drawn in their swatch colours.
# Usage: charts_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=charts
e2e_init "$1"
e2e_start_xvfb
e2e_start_tray

# The pickers open on today, so the fixture month is the current one; every
# day of it has a key, future days included, so the charts are full.
month=$(date +%m)
year=$(date +%Y)
days=$(date -d "$year-$month-01 +1 month -1 day" +%d)

# The process chart follows the switch by typical process: taviro itself is
# гость's typical process, so the first refresh makes гость active with the
# process chart on "гость taviro".
section() { # section NAME BASE SPREAD: one key per day of the month
    local name=$1 base=$2 spread=$3 d
    printf '[%s]\n' "$name"
    for ((d = 1; d <= 10#$days; d++)); do
        printf '%02d.%s.%s=%d\n' "$d" "$month" "$year" $((base + (d * 7919) % spread))
    done
}

data=$'[options]\nTabIndex=0\nRefresh=1\n[Window]\nTop=40\nLeft=40\nheight=460\nwidth=760\n'
data+=$'[Users]\nвсе пользователи=1\nгость=0\n[гость type process]\ntaviro=0\n'
data+=$(section "Dats гость" 30 420)$'\n'
data+=$(section "гость taviro" 5 200)$'\n'
data+=$(section "Dats гость internet" 10 300)$'\n'
data+=$(section "Dats гость lan trafficIN" 20000 900000)$'\n'
data+=$(section "Dats гость lan trafficOUT" 5000 200000)$'\n'
e2e_write_data "$data"

e2e_start_taviro taviro
e2e_wait_for 30 e2e_tray_icon_ready || e2e_fail "no tray icon appeared"
icon=$(e2e_tray_icon)
xdotool mousemove --window "$icon" 5 5 click 1
title='^Тавиро 3\.9\.29$'
e2e_wait_for 10 e2e_has_visible_window "$title" ||
    e2e_fail "the window did not show after a click on the tray icon"
window=$(e2e_visible_window "$title")

# colour_share FILE COLOUR: the share of the image's pixels in that colour.
colour_share() {
    convert "$1" -alpha off -fuzz 4% -fill black +opaque "$2" -fill white -opaque "$2" \
        -colorspace Gray -format '%[fx:mean]' info:
}

# shows_colours SHOT COLOUR...: takes a screenshot of the window into SHOT and
# succeeds when it is no longer the last page's picture and bars of each
# colour are drawn in it.
last_shot=
shows_colours() {
    local shot=$1 colour share
    shift
    import -window "$window" "$shot" || return 1
    if [ -n "$last_shot" ]; then
        [ "$(compare -metric AE "$last_shot" "$shot" null: 2>&1 || true)" != 0 ] || return 1
    fi
    for colour in "$@"; do
        share=$(colour_share "$shot" "$colour")
        awk -v s="$share" 'BEGIN { exit !(s > 0.003) }' || return 1
    done
}

# shoot PAGE COLOUR...: waits until a refresh has drawn bars of each colour
# on the page (bounded, whatever the machine's speed), keeping the screenshot.
shoot() {
    local page=$1 shot
    shift
    shot=$E2E_ARTEFACTS/charts-$page.png
    e2e_wait_for 30 shows_colours "$shot" "$@" ||
        e2e_fail "no bars of $* on the $page page"
    last_shot=$shot
    e2e_log "$page page: $shot"
}

# next_page: the page control's next page, as Ctrl+Tab inside the window.
next_page() {
    xdotool windowfocus --sync "$window" key --window "$window" ctrl+Tab
}

shoot users '#FF0000'
next_page
shoot processes '#FF0000'
next_page
shoot internet '#FF0000'
next_page
# Showing the traffic page does not redraw its chart; the traffic accounting
# of every refresh does, when the host has a network address.
if ip -4 -o addr show scope global 2>/dev/null | grep -q inet; then
    shoot traffic '#FF0000' '#00BF00'
else
    e2e_log "no network address: the traffic chart is not drawn, screenshot only"
    shoot traffic
fi

kill -TERM "$taviro"
e2e_wait_for 10 e2e_process_gone "$taviro" || e2e_fail "no exit after SIGTERM"
e2e_log "passed"
