# Helpers of the end-to-end tests that run the program natively on Wayland:
# a private weston on its headless backend (its socket in the test's own
# runtime folder), the program started on Qt's Wayland plugin, screenshots
# of weston's output. Source it after lib.sh, once e2e_init has run.
# shellcheck shell=bash

# wl_start_weston SHELL: a 1024 x 768 weston with SHELL (desktop-shell.so,
# or kiosk-shell.so, which gives every window the whole output), a plain
# red desktop, no panel, no screen lock. The pixman renderer and --debug
# let weston-screenshooter read its output back. Exports WAYLAND_DISPLAY.
wl_start_weston() {
    local shell=$1
    local socket=taviro-e2e-${#E2E_PIDS[@]}
    cat >"$E2E_TMP/weston.ini" <<'EOF'
[core]
idle-time=0
[shell]
background-color=0xffff0000
panel-position=none
locking=false
EOF
    weston --backend=headless-backend.so --use-pixman --shell="$shell" --socket="$socket" \
        --width=1024 --height=768 --config="$E2E_TMP/weston.ini" --debug \
        --log="$E2E_TMP/weston-$socket.log" >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    WL_WESTON=$!
    e2e_wait_for 20 test -S "$XDG_RUNTIME_DIR/$socket" || e2e_fail "weston ($shell) did not start"
    export WAYLAND_DISPLAY=$socket
}

# Ends the weston started last, with the clients it started itself.
wl_stop_weston() {
    kill -TERM "$WL_WESTON" 2>/dev/null || true
    e2e_wait_for 10 e2e_process_gone "$WL_WESTON" || kill -KILL "$WL_WESTON" 2>/dev/null || true
    wait "$WL_WESTON" 2>/dev/null || true
    unset WAYLAND_DISPLAY
}

# wl_start_taviro VAR [ARGS...]: the program copy on Qt's Wayland plugin and
# no X display; its pid goes into VAR. Without a session bus of the test's
# own, the program gets none (no bus daemon is autolaunched for it).
wl_start_taviro() {
    local -n wl_pid_out=$1
    shift
    (
        unset DISPLAY
        export QT_QPA_PLATFORM=wayland
        export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=$E2E_TMP/no-bus}
        cd "$E2E_APP_DIR" && exec ./taviro "$@"
    ) >>"$E2E_TMP/taviro.log" 2>&1 &
    wl_pid_out=$!
    E2E_PIDS+=("$wl_pid_out")
}

# wl_screenshot FILE: weston's whole output as PNG.
wl_screenshot() {
    local dir=$E2E_TMP/shots shot
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && timeout 10 weston-screenshooter) >/dev/null 2>&1 || return 1
    shot=$(find "$dir" -name '*.png' | head -n1)
    [ -n "$shot" ] && mv "$shot" "$1"
}

# wl_commonest_colour FILE R G B: "R G B" of the colour most pixels of FILE
# have, leaving out the colour given (the desktop's).
wl_commonest_colour() {
    convert "$1" -format %c histogram:info:- | tr -d ' ' |
        sed -n 's/^\([0-9]*\):(\([0-9]*\),\([0-9]*\),\([0-9]*\)[,)].*/\1 \2 \3 \4/p' |
        awk -v r="$2" -v g="$3" -v b="$4" '!($2 == r && $3 == g && $4 == b)' |
        sort -k1,1nr | head -n1 | cut -d' ' -f2-
}
