#!/usr/bin/env bash
# Runs a Windows test program under Wine in the build's private prefix, with
# no display (the tests draw offscreen):
#   wine_run.sh PREFIX PROGRAM [ARGUMENTS...]
#   wine_run.sh PREFIX --init      creates the prefix, once per build
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
# Neither .NET nor the HTML engine is used; asking to install them would
# stall a run without a screen.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

if [ "${1:-}" = --init ]; then
    if [ ! -f "$prefix/system.reg" ]; then
        "$wine" wineboot --init
        # Windows without a screen: the null display driver (the default
        # one gives up without an X server).
        "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
    fi
    # The prefix is complete only once its server has written it out.
    "$wineserver" -w
    exit 0
fi
exec "$wine" "$@"
