# Helpers of the end-to-end tests of the Windows program under Wine, on top
# of lib.sh: the portable folder copied into a private folder, a Wine prefix
# of the build folder's own, Wine's tray icons in the X tray host, ending
# the program the Windows ways. Source it, then call e2e_wine_init "$1"
# (the portable folder as ctest passes it).
#
# Where Wine is not Windows:
# - Wine's explorer.exe draws every program's notification-area icon as its
#   own small X window docked into the tray host (XEmbed); the icon is found
#   there, as a window of explorer.exe, not of the program.
# - Fonts are Wine's own, not Windows'; texts are compared by the GUI tests,
#   here only what shows on screen (icon pixels, window titles).
# - Wine passes no QT_ variables from Linux to Windows programs.
# - Wine turns file names into Linux ones in the locale's character set: the
#   program runs in a Russian UTF-8 locale (the build's own, LOCPATH), or a
#   folder with Cyrillic letters could not even be its working folder.
# - Sounds go to an ALSA device of the test's own that writes what it plays
#   to a file ($E2E_SOUND_CAPTURE, 16-bit mono samples at 8000 Hz) and plays
#   nothing.
# shellcheck shell=bash

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

WINE=$(command -v wine64 || echo /usr/lib/wine/wine64)
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# Ends what runs in the prefix (this test's programs and Wine's own), then
# lib.sh's clean-up.
e2e_wine_cleanup() {
    "$WINESERVER" -k 2>/dev/null || true
    e2e_cleanup
}

# e2e_wine_init PORTABLE_FOLDER: lib.sh's folders and environment, the
# portable folder copied to $E2E_APP_DIR (data file $E2E_DATA), a folder
# with Cyrillic letters and spaces as a user's may be; the locale; the sound
# device; the prefix.
e2e_wine_init() {
    local folder=$1
    [ -f "$folder/taviro.exe" ] || { e2e_log "no taviro.exe in $folder"; exit 1; }
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/taviro-e2e.XXXXXX")
    trap e2e_wine_cleanup EXIT
    E2E_ARTEFACTS=${TAVIRO_TEST_BIN:-$(cd "$folder/.." && pwd)}/e2e-artefacts
    mkdir -p "$E2E_ARTEFACTS" "$E2E_TMP/home" "$E2E_TMP/runtime"
    chmod 700 "$E2E_TMP/runtime"
    E2E_APP_DIR="$E2E_TMP/Мои программы/Тавиро 3"
    mkdir -p "$(dirname "$E2E_APP_DIR")"
    cp -r "$folder" "$E2E_APP_DIR"
    E2E_DATA=$E2E_APP_DIR/taviro.ini

    # The build makes the locale (cmake/windows.cmake); run by hand, the test
    # makes its own.
    E2E_LOCPATH=${TAVIRO_TEST_BIN:-/nonexistent}/locale
    if [ ! -f "$E2E_LOCPATH/ru_RU.UTF-8/LC_CTYPE" ]; then
        E2E_LOCPATH=$E2E_TMP/locale
        localedef -i ru_RU -f UTF-8 "$E2E_LOCPATH/ru_RU.UTF-8" >/dev/null 2>&1 || true
        [ -f "$E2E_LOCPATH/ru_RU.UTF-8/LC_CTYPE" ] || e2e_fail "localedef could not make ru_RU.UTF-8"
    fi
    E2E_SOUND_CAPTURE=$E2E_TMP/sound-capture.raw
    cat >"$E2E_TMP/asoundrc" <<ALSA
pcm.!default { type plug; slave { pcm "capture"; format S16_LE; channels 1; rate 8000 } }
pcm.capture { type file; slave.pcm "null"; file "$E2E_SOUND_CAPTURE"; format "raw" }
ALSA
    export XDG_RUNTIME_DIR=$E2E_TMP/runtime
    unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER WAYLAND_DISPLAY
    e2e_start_session_bus

    # One prefix for the build folder's Wine end-to-end tests, which run one
    # at a time; made by the first (about ten seconds). Its own, apart from
    # the offscreen tests' prefix, which has no display driver.
    export WINEPREFIX=${TAVIRO_E2E_WINEPREFIX:-${TAVIRO_TEST_BIN:-$E2E_TMP}/wineprefix-e2e}
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # A server left from an earlier test would keep that test's display.
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w 2>/dev/null || true
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        e2e_log "creating the Wine prefix $WINEPREFIX"
        (unset DISPLAY && "$WINE" wineboot --init >/dev/null 2>&1) || e2e_fail "wineboot --init failed"
        "$WINESERVER" -w
    fi
}

# e2e_wine_start_taviro VAR: starts the program copy; its pid goes into VAR.
# wine64 becomes the Windows process itself, so the pid is the program's.
# It runs in Russian regional settings, as on the Windows it is made for
# (month names, the ANSI code page 1251), which Wine takes from LC_ALL, with
# the test's sound device alone (no sound server).
e2e_wine_start_taviro() {
    local -n wine_pid_out=$1
    (cd "$E2E_APP_DIR" && exec env LC_ALL=ru_RU.UTF-8 LOCPATH="$E2E_LOCPATH" \
        ALSA_CONFIG_PATH="/usr/share/alsa/alsa.conf:$E2E_TMP/asoundrc" \
        WINEDLLOVERRIDES="mscoree,mshtml=;winepulse.drv,wineoss.drv=d" "$WINE" taviro.exe) \
        >>"$E2E_TMP/taviro.log" 2>&1 &
    wine_pid_out=$!
    E2E_PIDS+=("$wine_pid_out")
}

# e2e_wine_path PATH: the Windows form of a Linux path (Wine's drive Z: is /).
e2e_wine_path() { printf 'Z:%s' "${1//\//\\}"; }

# e2e_write_wav PATH LEVEL: a tenth of a second of WAV sound (8-bit mono,
# 8000 Hz) at one level (0..255), which the capture shows again.
e2e_write_wav() {
    python3 - "$1" "$2" <<'PY'
import struct, sys
n = 800
data = bytes([int(sys.argv[2])]) * n
fmt = struct.pack('<IHHIIHH', 16, 1, 1, 8000, 8000, 1, 8)
with open(sys.argv[1], 'wb') as f:
    f.write(b'RIFF' + struct.pack('<I', 36 + n) + b'WAVEfmt ' + fmt + b'data' + struct.pack('<I', n) + data)
PY
}

# e2e_sound_played LEVEL: most of a sound at that WAV level is in the capture.
e2e_sound_played() {
    [ -f "$E2E_SOUND_CAPTURE" ] || return 1
    python3 - "$E2E_SOUND_CAPTURE" "$1" <<'PY'
import array, sys
raw = open(sys.argv[1], 'rb').read()
samples = array.array('h', raw[: len(raw) // 2 * 2])
want = (int(sys.argv[2]) - 128) * 256
sys.exit(0 if sum(1 for s in samples if abs(s - want) <= 256) >= 400 else 1)
PY
}

# The window id of a notification-area icon docked in the tray host: under
# Wine a window of explorer.exe (see above). Only this test's program puts an
# icon there.
e2e_wine_tray_icon() {
    local panel
    panel=$(e2e_tray_panel)
    [ -n "$panel" ] || return 1
    xwininfo -tree -id "$panel" | awk '/\("explorer\.exe" / {print $1; exit}'
}
e2e_wine_tray_icon_ready() { [ -n "$(e2e_wine_tray_icon)" ]; }

# e2e_wine_window TITLE: the first visible window of the program with that
# exact title. Wine writes the title in UTF-8 to _NET_WM_NAME only (WM_NAME
# is in the Linux locale's character set, which has no Cyrillic here).
e2e_wine_window() {
    local w
    for w in $(xdotool search --onlyvisible --class '^taviro\.exe$' 2>/dev/null); do
        if [ "$(xprop -id "$w" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ]; then
            echo "$w"
            return 0
        fi
    done
    return 1
}
e2e_wine_has_window() { e2e_wine_window "$1" >/dev/null; }
e2e_wine_no_window() { ! e2e_wine_has_window "$1"; }

# e2e_wine_taskkill: asks the program to close as taskkill without /F does
# on Windows (WM_CLOSE to its top-level windows).
e2e_wine_taskkill() { "$WINE" taskkill /im taviro.exe >>"$E2E_TMP/wine.log" 2>&1; }

# e2e_wine_end_session: the session ends as at a log-off: every program is
# asked (WM_QUERYENDSESSION) and told (WM_ENDSESSION).
e2e_wine_end_session() { "$WINE" wineboot --end-session >>"$E2E_TMP/wine.log" 2>&1; }

# e2e_shot_window ID NAME: one window into the artefacts.
e2e_shot_window() { import -window "$1" "$E2E_ARTEFACTS/${E2E_NAME:-e2e}-$2.png" 2>/dev/null; }
