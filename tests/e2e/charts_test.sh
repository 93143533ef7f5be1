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

# The process chart shows the first process of the list: the lowest pid,
# named as the process list names it (executable, else command, else comm).
first_pid=$(ls /proc | grep -E '^[0-9]+$' | sort -n | head -n1)
first_name=$(basename "$(readlink "/proc/$first_pid/exe" 2>/dev/null || true)")
if [ -z "$first_name" ] || [ "$first_name" = . ]; then
    first_name=$(tr '\0' '\n' <"/proc/$first_pid/cmdline" 2>/dev/null | head -n1 | awk '{print $1}')
    first_name=$(basename "${first_name:-x}")
fi
[ -n "$first_name" ] && [ "$first_name" != x ] || first_name=$(cat "/proc/$first_pid/comm")
first_name=${first_name%.*}

section() { # section NAME BASE SPREAD: one key per day of the month
    local name=$1 base=$2 spread=$3 d
    printf '[%s]\n' "$name"
    for ((d = 1; d <= 10#$days; d++)); do
        printf '%02d.%s.%s=%d\n' "$d" "$month" "$year" $((base + (d * 7919) % spread))
    done
}

data=$'[options]\nTabIndex=0\nRefresh=1\n[Window]\nTop=40\nLeft=40\nheight=460\nwidth=760\n'
data+=$'[Users]\nвсе пользователи=0\nгость=1\n'
data+=$(section "Dats гость" 30 420)$'\n'
data+=$(section "гость $first_name" 5 200)$'\n'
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

# shoot PAGE COLOUR...: waits for a refresh, keeps a screenshot of the
# window and checks that bars of each colour are drawn.
shoot() {
    local page=$1 shot colour share
    shift
    shot=$E2E_ARTEFACTS/charts-$page.png
    sleep 1.5
    import -window "$window" "$shot" || e2e_fail "no screenshot of the $page page"
    for colour in "$@"; do
        share=$(colour_share "$shot" "$colour")
        awk -v s="$share" 'BEGIN { exit !(s > 0.003) }' ||
            e2e_fail "no $colour bars on the $page page (share $share)"
    done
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
# Showing the traffic page does not redraw its chart; a new month in its
# picker does. Up and Down on the picker's month go there and back.
tdat=$(xdotool search --name 'TDat' 2>/dev/null | head -n1 || true)
[ -z "$tdat" ] || true
xdotool key --window "$window" Up Down 2>/dev/null || true
shoot traffic '#FF0000' '#00BF00'

kill -TERM "$taviro"
e2e_wait_for 10 e2e_process_gone "$taviro" || e2e_fail "no exit after SIGTERM"
e2e_log "passed"
