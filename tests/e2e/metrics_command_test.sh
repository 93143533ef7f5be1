#!/usr/bin/env bash
# `taviro --metrics` on a console without a display: a data file whose user
# and program names hold quotes, backslashes and Cyrillic gives text that
# Prometheus' own checker accepts, with the figures in seconds and bytes;
# the data file is only read, and bad requests say what is wrong.
# Usage: metrics_command_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=metrics_command
e2e_init "$1"
command -v promtool >/dev/null || e2e_fail "promtool is missing (scripts/install-deps installs it)"

console() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$E2E_APP" "$@"; }
today=$(date +%d.%m.%Y)
data=$E2E_TMP/data.ini
printf '%s' "[Users]
все пользователи=0
Иван \"Грозный\"=1
C:\\Users\\kid=0
[Dats все пользователи]
$today=50
[Dats Иван \"Грозный\"]
$today=30
[Dats C:\\Users\\kid]
$today=20
[Иван \"Грозный\" process]
my \"game\" \\ x=1
[Иван \"Грозный\" my \"game\" \\ x]
$today=12
[Dats Иван \"Грозный\" modem trafficIN]
$today=3
" | iconv -f UTF-8 -t CP1251 >"$data"
cp "$data" "$E2E_TMP/before.ini"

# The day may turn while the program runs: then it is run again.
for _ in 1 2; do
    day=$(date +%d.%m.%Y)
    console --metrics --data-file "$data" >"$E2E_TMP/out.prom" 2>"$E2E_TMP/err" ||
        e2e_fail "--metrics exited with $?: $(cat "$E2E_TMP/err")"
    [ "$day" = "$(date +%d.%m.%Y)" ] && break
done
[ ! -s "$E2E_TMP/err" ] || e2e_fail "--metrics said: $(cat "$E2E_TMP/err")"
promtool check metrics <"$E2E_TMP/out.prom" >"$E2E_TMP/lint" 2>&1 ||
    e2e_fail "promtool rejects the output: $(cat "$E2E_TMP/lint")"

has() { grep -qxF -- "$1" "$E2E_TMP/out.prom" || e2e_fail "no line '$1' in: $(cat "$E2E_TMP/out.prom")"; }
if [ "$today" = "$day" ]; then
    has 'taviro_user_today_seconds{user="Иван \"Грозный\""} 1800'
    has 'taviro_user_today_seconds{user="C:\\Users\\kid"} 1200'
    has 'taviro_all_users_today_seconds 3000'
    has 'taviro_program_today_seconds{user="Иван \"Грозный\"",program="my \"game\" \\ x"} 720'
    has 'taviro_received_today_bytes{user="Иван \"Грозный\"",link="modem"} 3072'
fi
grep -q '^taviro_data_file_modified_timestamp_seconds [0-9]\+$' "$E2E_TMP/out.prom" ||
    e2e_fail "no time of the data file's last change"

expect_failure() { # STATUS WORDS ARGS...
    local want=$1 words=$2
    shift 2
    local status=0
    console "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
    [ "$status" -eq "$want" ] || e2e_fail "$* exited with $status, not $want"
    [ ! -s "$E2E_TMP/out" ] || e2e_fail "$* printed on standard output"
    grep -q -- "$words" "$E2E_TMP/err" || e2e_fail "$* said '$(cat "$E2E_TMP/err")'"
}
expect_failure 1 'нет файла данных' --metrics --data-file "$E2E_TMP/none.ini"
expect_failure 2 'не сочетается' --metrics --data-file "$data" --export users --month all

cmp -s "$data" "$E2E_TMP/before.ini" || e2e_fail "--metrics changed the data file"
[ ! -e "$E2E_TMP/none.ini" ] || e2e_fail "--metrics made a data file"
e2e_log "passed"
