#!/usr/bin/env bash
# A chart as a picture from the command line: on a console without a
# display, `taviro --export CHART --month MM.YYYY --image FILE [--size WxH]`
# draws the month as PNG or SVG, reads the data file without changing it,
# and says in words what is wrong with a bad request.
# Usage: chart_image_test.sh PATH_TO_TAVIRO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

E2E_NAME=chart_image
e2e_init "$1"

console() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$E2E_APP" "$@"; }
data=$E2E_TMP/data.ini
printf '%s' $'[Users]\nвсе пользователи=0\nгость=1\n[Dats гость]\n01.03.2024=125\n02.03.2024=30\n[Dats гость lan trafficIN]\n01.03.2024=2048\n[Dats гость lan trafficOUT]\n01.03.2024=300\n' |
    iconv -f UTF-8 -t CP1251 >"$data"
cp "$data" "$E2E_TMP/before.ini"

console --data-file "$data" --export users --month 03.2024 --image "$E2E_TMP/users.png" ||
    e2e_fail "--image users.png exited with $?"
[ "$(identify -format '%m %wx%h' "$E2E_TMP/users.png")" = "PNG 800x480" ] ||
    e2e_fail "users.png is $(identify "$E2E_TMP/users.png" 2>&1)"
# The received bar is drawn in the default colour, red.
console --data-file "$data" --export traffic --month 3.2024 --image "$E2E_TMP/traffic.png" \
    --size 400x300 || e2e_fail "--image traffic.png exited with $?"
[ "$(identify -format '%wx%h' "$E2E_TMP/traffic.png")" = "400x300" ] || e2e_fail "traffic.png has another size"
convert "$E2E_TMP/traffic.png" -format '%c' histogram:info:- | grep -q '#FF0000' ||
    e2e_fail "no red bar in traffic.png"

console --data-file "$data" --export internet --month 03.2024 --image "$E2E_TMP/internet.svg" \
    --size 640x360 || e2e_fail "--image internet.svg exited with $?"
xmllint --noout "$E2E_TMP/internet.svg" || e2e_fail "internet.svg is no well-formed XML"
grep -q 'viewBox="0 0 640 360"' "$E2E_TMP/internet.svg" || e2e_fail "internet.svg has another size"
grep -q 'Количество времени проведённое в интернете: март 2024' "$E2E_TMP/internet.svg" ||
    e2e_fail "internet.svg does not name its chart and month"

expect_failure() { # STATUS WORDS ARGS...
    local want=$1 words=$2
    shift 2
    local status=0
    console --data-file "$data" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
    [ "$status" -eq "$want" ] || e2e_fail "$* exited with $status, not $want"
    grep -q -- "$words" "$E2E_TMP/err" || e2e_fail "$* said '$(cat "$E2E_TMP/err")'"
}
expect_failure 2 'один месяц' --export users --month all --image "$E2E_TMP/x.png"
expect_failure 2 '.png или .svg' --export users --month 03.2024 --image "$E2E_TMP/x.jpg"
expect_failure 2 'размер «0x0»' --export users --month 03.2024 --image "$E2E_TMP/x.png" --size 0x0
expect_failure 2 'только вместе с --image' --export users --month 03.2024 --size 800x480
# A data file that happens to end in .png is never drawn over.
cp "$data" "$E2E_TMP/data.png"
status=0
console --data-file "$E2E_TMP/data.png" --export users --month 03.2024 --image "$E2E_TMP/data.png" \
    2>"$E2E_TMP/err" || status=$?
[ "$status" -eq 1 ] && grep -q 'совпадает с файлом данных' "$E2E_TMP/err" ||
    e2e_fail "drawing over the data file: exit $status, '$(cat "$E2E_TMP/err")'"
cmp -s "$data" "$E2E_TMP/data.png" || e2e_fail "the picture replaced the data file"
[ ! -e "$E2E_TMP/x.png" ] || e2e_fail "a refused request made a picture"

cmp -s "$data" "$E2E_TMP/before.ini" || e2e_fail "a picture changed the data file"
e2e_log "passed"
