#!/usr/bin/env bash
# The figures reach Prometheus through node_exporter: with the folder set on
# the settings page (key "promfolder"), the running program writes
# taviro.prom there; Debian's node_exporter with its textfile collector on
# that folder serves the user's time on the loopback address, equal to the
# minutes in the data file.
# Usage: metrics_textfile_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=metrics_textfile
e2e_init "$1"
exporter=/usr/bin/prometheus-node-exporter
[ -x "$exporter" ] || e2e_fail "prometheus-node-exporter is missing (scripts/install-deps installs it)"
e2e_start_xvfb
e2e_start_tray

folder=$E2E_TMP/textfile
mkdir "$folder"
day=$(date +%d.%m.%Y)
e2e_write_data "[options]
promfolder=$folder
[Users]
все пользователи=0
гость=1
[Dats гость]
$day=42
"

# The program writes the file at start, and again after every minute.
e2e_start_taviro app
e2e_wait_for 30 test -s "$folder/taviro.prom" || e2e_fail "no taviro.prom in the folder"
[ -z "$(find "$folder" -name '*.tmp')" ] || e2e_fail "a temporary file was left in the folder"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$exporter" --web.listen-address="127.0.0.1:$port" --collector.disable-defaults \
    --collector.textfile --collector.textfile.directory="$folder" >"$E2E_TMP/exporter.log" 2>&1 &
E2E_PIDS+=("$!")

fetch() { curl -sf "http://127.0.0.1:$port/metrics" >"$E2E_TMP/metrics"; }
e2e_wait_for 20 fetch || e2e_fail "node_exporter does not answer: $(cat "$E2E_TMP/exporter.log")"
grep -q '^node_textfile_scrape_error 0$' "$E2E_TMP/metrics" ||
    e2e_fail "the collector could not read the file: $(grep textfile "$E2E_TMP/metrics")"

# The minutes of the data file now (a tick may have added one meanwhile).
stored=$(iconv -f CP1251 -t UTF-8 "$E2E_DATA" | tr -d '\r' |
    awk -v day="$day" '/^\[/ { in_user = ($0 == "[Dats гость]") } in_user && index($0, day "=") == 1 { print substr($0, length(day) + 2) }')
seconds=$(awk '/^taviro_user_today_seconds\{user="гость"\} / { print $2 }' "$E2E_TMP/metrics")
[ -n "$seconds" ] || e2e_fail "no time of гость among: $(grep taviro_ "$E2E_TMP/metrics")"
if [ "$day" = "$(date +%d.%m.%Y)" ]; then
    [ "$seconds" = "$((stored * 60))" ] ||
        e2e_fail "node_exporter shows $seconds s for гость, the data file $stored min"
fi
e2e_log "passed"
