#!/usr/bin/env bash
# One minute of use as the data file records it: with the user гость active,
# the running program's first minute tick writes 1 under today's key for
# гость and for all users, and a termination request keeps it.
# Usage: minute_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=minute
e2e_init "$1"
e2e_start_xvfb
e2e_start_tray

e2e_write_data $'[Users]\nвсе пользователи=0\nгость=1\n'

# The tick takes the date when it runs; a run across midnight may use either day.
day_before=$(date +%d.%m.%Y)
e2e_start_taviro app
e2e_wait_for 30 e2e_tray_icon_ready || e2e_fail "no tray icon appeared"

minute_counted() {
    e2e_data_has "Dats гость" "$day_before" 1 || e2e_data_has "Dats гость" "$(date +%d.%m.%Y)" 1
}
# The first tick comes 60 s after the window is created.
e2e_wait_for 75 minute_counted || e2e_fail "no minute counted for гость within 75 s"

kill -TERM "$app"
e2e_wait_for 10 e2e_process_gone "$app" || e2e_fail "no exit after SIGTERM"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || e2e_fail "exit code $status after SIGTERM"

for day in "$day_before" "$(date +%d.%m.%Y)"; do
    if e2e_data_has "Dats гость" "$day" 1; then
        e2e_data_has "Dats все пользователи" "$day" 1 ||
            e2e_fail "all users do not hold 1 minute on $day"
        e2e_data_has "Users" "гость" 1 || e2e_fail "гость is no longer the active user"
        e2e_log "PASS"
        exit 0
    fi
done
e2e_fail "today's minute of гость was lost at exit"
