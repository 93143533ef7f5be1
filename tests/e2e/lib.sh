# Shared helpers of the end-to-end tests: a private X server with a tray
# host, a private home and runtime folder, a copy of the program, bounded
# waits, screenshots, and clean-up of everything started. Source it, then
# call e2e_init "$1" (the program's path as ctest passes it).
# shellcheck shell=bash

set -euo pipefail

E2E_PIDS=()

e2e_log() { printf 'e2e: %s\n' "$*" >&2; }

e2e_fail() {
    e2e_log "FAIL: $*"
    if [ -n "${E2E_TMP:-}" ] && [ -f "$E2E_TMP/taviro.log" ]; then
        e2e_log "program output:"
        sed 's/^/  | /' "$E2E_TMP/taviro.log" >&2 || true
    fi
    if [ -n "${E2E_DATA:-}" ] && [ -f "$E2E_DATA" ]; then
        e2e_log "data file:"
        iconv -f CP1251 -t UTF-8 "$E2E_DATA" | tr -d '\r' | sed 's/^/  | /' >&2 || true
    fi
    e2e_screenshot "failure" || true
    exit 1
}

# Stops every process this test started, newest first, then removes the
# temporary folder.
e2e_cleanup() {
    local i pid
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${E2E_PIDS[$i]}
        if kill -0 "$pid" 2>/dev/null; then
            kill -TERM "$pid" 2>/dev/null || true
            for _ in $(seq 1 30); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
            kill -KILL "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "${E2E_TMP:-}" ] && [ -d "$E2E_TMP" ]; then
        rm -rf "$E2E_TMP"
    fi
}

# e2e_init PROGRAM: temporary folders, environment, a copy of the program in
# $E2E_APP_DIR (its data file will be $E2E_DATA), artefacts folder.
e2e_init() {
    local program=$1
    [ -x "$program" ] || { e2e_log "no program at $program"; exit 1; }
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/taviro-e2e.XXXXXX")
    trap e2e_cleanup EXIT
    E2E_ARTEFACTS=${TAVIRO_TEST_BIN:-$(cd "$(dirname "$program")" && pwd)}/e2e-artefacts
    mkdir -p "$E2E_ARTEFACTS"
    E2E_APP_DIR=$E2E_TMP/app
    mkdir -p "$E2E_APP_DIR" "$E2E_TMP/home" "$E2E_TMP/runtime"
    chmod 700 "$E2E_TMP/runtime"
    cp "$program" "$E2E_APP_DIR/taviro"
    E2E_APP=$E2E_APP_DIR/taviro
    E2E_DATA=$E2E_APP_DIR/taviro.ini
    export HOME=$E2E_TMP/home
    export XDG_RUNTIME_DIR=$E2E_TMP/runtime
    export XDG_CONFIG_HOME=$E2E_TMP/home/.config
    export XDG_DATA_HOME=$E2E_TMP/home/.local/share
    export XDG_CACHE_HOME=$E2E_TMP/home/.cache
    unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER QT_QPA_PLATFORM WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    e2e_start_session_bus
}

# Starts a session bus of this test's own and exports its address. Without
# one, the first program under X that asks for the session bus autolaunches
# a bus daemon that outlives the test. This bus starts no services on
# demand, so only what the test starts runs on it; with no tray watcher on
# it the program's icon goes to the X tray host. Stopped at clean-up with
# the rest.
e2e_start_session_bus() {
    local bus_dir=$E2E_TMP/bus
    mkdir -p "$bus_dir"
    cat >"$bus_dir/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$bus_dir/socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-daemon --config-file="$bus_dir/session.conf" --nofork --nopidfile --nosyslog \
        --print-address=3 3>"$bus_dir/address" >"$bus_dir/daemon.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 20 test -s "$bus_dir/address" || e2e_fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$bus_dir/address")
    export DBUS_SESSION_BUS_ADDRESS
}

# e2e_wait_for SECONDS COMMAND...: polls COMMAND every 0.1 s until it
# succeeds; fails when it has not within SECONDS.
e2e_wait_for() {
    local seconds=$1
    shift
    local tries=$((seconds * 10))
    for ((i = 0; i < tries; i++)); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

e2e_display_ready() { [ -s "$E2E_TMP/display" ]; }

# Starts Xvfb on a free display and exports DISPLAY.
e2e_start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$E2E_TMP/display" \
        >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 20 e2e_display_ready || e2e_fail "Xvfb did not start"
    export DISPLAY=:$(tr -dc '0-9' <"$E2E_TMP/display")
    e2e_wait_for 10 xwininfo -root || e2e_fail "display $DISPLAY does not answer"
}

e2e_tray_panel() { xwininfo -root -tree | awk '/\("panel" "trayer"\)/ {print $1; exit}'; }
e2e_tray_ready() { [ -n "$(e2e_tray_panel)" ]; }

# Starts the tray host at the top right of the screen.
e2e_start_tray() {
    trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
        >"$E2E_TMP/trayer.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 20 e2e_tray_ready || e2e_fail "the tray host did not start"
}

# e2e_start_taviro VAR: starts the program copy; its pid goes into VAR.
e2e_start_taviro() {
    local -n pid_out=$1
    (cd "$E2E_APP_DIR" && exec ./taviro) >>"$E2E_TMP/taviro.log" 2>&1 &
    pid_out=$!
    E2E_PIDS+=("$pid_out")
}

# The window id of the program's icon inside the tray host, if any.
e2e_tray_icon() {
    local panel
    panel=$(e2e_tray_panel)
    [ -n "$panel" ] || return 1
    xwininfo -tree -id "$panel" | awk '/\("taviro" / {print $1; exit}'
}
e2e_tray_icon_ready() { [ -n "$(e2e_tray_icon)" ]; }

# e2e_visible_window NAME_REGEX [PID]: the first visible window whose name
# matches, of that process when a pid is given.
e2e_visible_window() {
    if [ $# -ge 2 ]; then
        # --all: both conditions, not either (xdotool's default).
        xdotool search --all --onlyvisible --pid "$2" --name "$1" 2>/dev/null | head -n1
    else
        xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1
    fi
}
e2e_has_visible_window() { [ -n "$(e2e_visible_window "$@")" ]; }
e2e_no_visible_window() { [ -z "$(e2e_visible_window "$@")" ]; }

e2e_process_gone() { ! kill -0 "$1" 2>/dev/null; }

# e2e_screenshot NAME: the whole screen into the artefacts folder.
e2e_screenshot() {
    [ -n "${DISPLAY:-}" ] || return 0
    import -window root "$E2E_ARTEFACTS/${E2E_NAME:-e2e}-$1.png" 2>/dev/null || true
}

# e2e_write_data TEXT: the data file from UTF-8 text (stored as cp1251).
e2e_write_data() { printf '%s' "$1" | iconv -f UTF-8 -t CP1251 >"$E2E_DATA"; }

# e2e_data_has SECTION KEY VALUE: the data file holds KEY=VALUE in SECTION.
e2e_data_has() {
    iconv -f CP1251 -t UTF-8 "$E2E_DATA" | awk -v s="[$1]" -v kv="$2=$3" '
        { sub(/\r$/, "") }
        /^\[/ { in_s = (tolower($0) == tolower(s)); next }
        in_s && $0 == kv { found = 1 }
        END { exit found ? 0 : 1 }'
}

# The D-Bus tray of the tests (sni_host.py): a StatusNotifierWatcher and host
# on this test's session bus, keeping what it sees in $E2E_SNI_STATE.
E2E_SNI_HOST=$(dirname "${BASH_SOURCE[0]}")/sni_host.py

# e2e_start_sni_host NAME [--no-host]: starts a tray host whose record is
# $E2E_TMP/NAME.json (now $E2E_SNI_STATE); its pid goes into E2E_SNI_PID.
e2e_start_sni_host() {
    E2E_SNI_STATE=$E2E_TMP/$1.json
    /usr/bin/python3 "$E2E_SNI_HOST" serve "$E2E_SNI_STATE" "${@:2}" >>"$E2E_TMP/$1.log" 2>&1 &
    E2E_SNI_PID=$!
    E2E_PIDS+=("$E2E_SNI_PID")
    e2e_wait_for 20 test -s "$E2E_SNI_STATE" || e2e_fail "the D-Bus tray host did not start"
}

# e2e_sni COMMAND ARGS...: asks the tray host's record or the registered item
# (see sni_host.py).
e2e_sni() { /usr/bin/python3 "$E2E_SNI_HOST" "$1" "$E2E_SNI_STATE" "${@:2}"; }

# e2e_sni_registered N: at least N registrations reached the tray host.
e2e_sni_registered() { [ "$(e2e_sni registrations)" -ge "$1" ]; }
