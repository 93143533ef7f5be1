#!/usr/bin/env bash
# The window natively on Wayland, under weston's headless backend: the
# compositor places it, so the place stored by an X11 desktop is neither
# used nor overwritten with the made-up one Qt reports, while the size the
# compositor gives is stored; the opacity setting is drawn by the program
# and the compositor blends the window with the desktop behind it. The next
# start under X11 opens the window at the place kept.
# Usage: wayland_window_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=wayland_lib.sh
source "$here/wayland_lib.sh"

E2E_NAME=wayland-window
e2e_init "$1"

# wl_end PID: a termination request, and the program ends cleanly.
wl_end() {
    kill -TERM "$1"
    e2e_wait_for 20 e2e_process_gone "$1" || e2e_fail "no exit after SIGTERM"
    local status=0
    wait "$1" || status=$?
    [ "$status" -eq 0 ] || e2e_fail "exit code $status after SIGTERM"
}

wl_place_kept() {
    e2e_data_has Window Top 100 && e2e_data_has Window Left 200 ||
        e2e_fail "the stored place changed on Wayland ($1)"
}

# A named user is active, so no first-user prompt opens; the alpha is the
# setting's lowest.
e2e_write_data $'[Users]\nвсе пользователи=0\nгость=1\n[Window]\nTop=100\nLeft=200\nheight=300\nwidth=500\n[options]\nalpha=150\n'

# ---- weston's desktop shell: it places the window itself -------------------
wl_start_weston desktop-shell.so
wl_start_taviro desktop --show

# Over the red desktop a grey pixel of the window drawn at 150/255 keeps
# (1 - 150/255) of the red: its red exceeds its green by about 105, whatever
# the grey. An opaque window's greys have no such excess.
blended() {
    wl_screenshot "$E2E_TMP/desktop.png" || return 1
    local r g b
    read -r r g b < <(wl_commonest_colour "$E2E_TMP/desktop.png" 255 0 0) || return 1
    echo "$r $g $b" >"$E2E_TMP/colour"
    [ $((r - g)) -ge 97 ] && [ $((r - g)) -le 113 ] && [ $((g - b)) -ge -3 ] && [ $((g - b)) -le 3 ]
}
if ! e2e_wait_for 30 blended; then
    cp "$E2E_TMP/desktop.png" "$E2E_ARTEFACTS/$E2E_NAME-desktop.png" 2>/dev/null || true
    e2e_fail "the window is not blended with the desktop at alpha 150" \
        "(commonest colour: $(cat "$E2E_TMP/colour" 2>/dev/null))"
fi
cp "$E2E_TMP/desktop.png" "$E2E_ARTEFACTS/$E2E_NAME-desktop.png"

wl_end "$desktop"
wl_place_kept "desktop shell"
e2e_data_has Window height 300 && e2e_data_has Window width 500 ||
    e2e_fail "the size changed though nothing resized the window"
wl_stop_weston

# ---- weston's kiosk shell: the compositor gives the window the output ------
wl_start_weston kiosk-shell.so
wl_start_taviro kiosk --show
sized() { e2e_data_has Window width 1024 && e2e_data_has Window height 768; }
e2e_wait_for 30 sized || e2e_fail "the size the compositor gave was not stored"
wl_end "$kiosk"
wl_place_kept "kiosk shell"
wl_stop_weston

# ---- the next start under X11 opens the window at the kept place -----------
e2e_start_xvfb
e2e_start_taviro x11 # no tray here: the window shows at once
e2e_wait_for 20 e2e_has_visible_window '^Тавиро 3\.9\.29$' "$x11" ||
    e2e_fail "the window did not show under X11"
position=$(xdotool getwindowgeometry "$(e2e_visible_window '^Тавиро 3\.9\.29$' "$x11")" |
    sed -n 's/^ *Position: \([-0-9]*,[-0-9]*\).*/\1/p')
[ "$position" = "200,100" ] || e2e_fail "under X11 the window opened at $position, not 200,100"
e2e_screenshot x11
wl_end "$x11"
e2e_log "passed"
