#!/usr/bin/env bash
# The command-line export as a user meets it: on a console without a
# display, `taviro --export CHART --month MM.YYYY [--user NAME] [--output
# FILE]` prints or writes the chart's CSV, reads the data file without
# changing it, and says in words what is wrong with a bad request.
# Usage: export_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=export
e2e_init "$1"

console() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$E2E_APP" "$@"; }
data=$E2E_TMP/data.ini
printf '%s' $'[Users]\nвсе пользователи=0\nгость=1\nмама=0\n[Dats гость]\n01.03.2024=125\n02.03.2024=30\n01.04.2024=9\n[гость process]\nnotepad=1\n[гость notepad]\n02.03.2024=15\n[Dats мама]\n05.03.2024=60\n[Dats гость lan trafficIN]\n01.03.2024=2048\n[Dats гость lan trafficOUT]\n01.03.2024=300\n' |
    iconv -f UTF-8 -t CP1251 >"$data"
cp "$data" "$E2E_TMP/before.ini"

expect_output() { # WANT ARGS...: standard output is WANT, exit 0, nothing on stderr
    local want=$1
    shift
    local got
    got=$(console --data-file "$data" "$@" 2>"$E2E_TMP/err") || e2e_fail "$* exited with $?"
    [ "$got" = "$want" ] || e2e_fail "$* printed '$got', not '$want'"
    [ ! -s "$E2E_TMP/err" ] || e2e_fail "$* said: $(cat "$E2E_TMP/err")"
}
expect_output $'дата,за компьютером (мин)\n2024-03-01,125\n2024-03-02,30' \
    --export users --month 03.2024
expect_output $'дата,за компьютером (мин)\n2024-03-05,60' --export users --month 03.2024 --user мама
expect_output $'дата,notepad (мин)\n2024-03-02,15' --export processes --month 03.2024
expect_output $'дата,за компьютером (мин)\n2024-03-01,125\n2024-03-02,30\n2024-04-01,9' \
    --export users --month all
expect_output $'дата,сеть: получено (Кб),сеть: отправлено (Кб),интернет: получено (Кб),интернет: отправлено (Кб)\n2024-03-01,2048,300,,' \
    --export traffic --month 3.2024

console --data-file "$data" --export internet --month 03.2024 --output "$E2E_TMP/inet.csv" ||
    e2e_fail "--output exited with $?"
[ "$(cat "$E2E_TMP/inet.csv")" = "дата,в интернете (мин)" ] || e2e_fail "the file holds $(cat "$E2E_TMP/inet.csv")"

expect_failure() { # STATUS WORDS ARGS...: exit STATUS, WORDS on stderr, nothing on stdout
    local want=$1 words=$2
    shift 2
    local status=0
    console --data-file "$data" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
    [ "$status" -eq "$want" ] || e2e_fail "$* exited with $status, not $want"
    [ ! -s "$E2E_TMP/out" ] || e2e_fail "$* printed on standard output"
    grep -q -- "$words" "$E2E_TMP/err" || e2e_fail "$* said '$(cat "$E2E_TMP/err")'"
}
expect_failure 2 'неизвестный график «minutes»' --export minutes --month 03.2024
expect_failure 2 'нужен --month' --export users
expect_failure 2 'месяц «2024-03»' --export users --month 2024-03
expect_failure 2 'только вместе с --export' --month 03.2024
expect_failure 1 'нет пользователя: гостъ' --export users --month 03.2024 --user гостъ
expect_failure 1 'совпадает с файлом данных' --export users --month 03.2024 --output "$data"

# "-" is standard output; a pipe or a device in the output's place is refused
# and stays what it was; a file named like a temporary file is kept.
expect_output $'дата,за компьютером (мин)\n2024-03-05,60' --export users --month 03.2024 --user мама \
    --output -
mkfifo "$E2E_TMP/pipe.csv"
expect_failure 1 'не обычный файл' --export users --month 03.2024 --output "$E2E_TMP/pipe.csv"
[ -p "$E2E_TMP/pipe.csv" ] || e2e_fail "the pipe was replaced"
expect_failure 1 'не обычный файл' --export users --month 03.2024 --output /dev/null
[ -c /dev/null ] || e2e_fail "/dev/null is no longer a device"
printf 'mine\n' >"$E2E_TMP/inet.csv.part"
console --data-file "$data" --export internet --month 03.2024 --output "$E2E_TMP/inet.csv" ||
    e2e_fail "--output exited with $?"
[ "$(cat "$E2E_TMP/inet.csv.part")" = "mine" ] || e2e_fail "the export destroyed inet.csv.part"
leftovers=$(find "$E2E_TMP" -maxdepth 1 -name 'inet.csv.*.part' | wc -l)
[ "$leftovers" -eq 0 ] || e2e_fail "the export left its temporary file behind"
expect_failure 2 'слишком длинный путь' --export users --month 03.2024 \
    --data-file "$E2E_TMP/$(head -c 300 /dev/zero | tr '\0' x).ini"

cmp -s "$data" "$E2E_TMP/before.ini" || e2e_fail "an export changed the data file"
[ ! -e "$E2E_DATA" ] || e2e_fail "an export wrote a data file beside the program"
e2e_log "passed"
