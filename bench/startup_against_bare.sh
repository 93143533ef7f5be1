#!/usr/bin/env bash
# Start-up and memory of the program with a ten-year data file against a
# bare Qt Widgets program with a tray icon that holds the same file
# (bare_tray), both under one private X server and tray host, started in
# turn: the time from exec to the icon in the tray, and the resident and
# anonymous memory once it is there. Prints each median and the ratios; the
# same bare program with the program's other Qt libraries linked in
# (bare_tray_linked) tells their share. Then the command-line export of
# every month of each chart against a cat of the file, each a process of
# its own.
# Usage: startup_against_bare.sh TAVIRO BARE_TRAY BARE_TRAY_LINKED [ROUNDS]
# (the figures also go to the file TAVIRO_BENCH_OUT names, when set)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/e2e/lib.sh
source "$here/../tests/e2e/lib.sh"

E2E_NAME=startup_against_bare
e2e_init "$1"
bare=$2
linked=$3
rounds=${4:-9}
e2e_start_xvfb
e2e_start_tray

# Ten years of days of three users: minutes, online minutes, traffic of
# both links and twenty watched programs each, the active one "гость".
python3 - "$E2E_DATA" <<'PY'
import datetime, random, sys
random.seed(7)
days = []
d = datetime.date(2015, 1, 1)
while d <= datetime.date(2024, 12, 31):
    days.append(d.strftime("%d.%m.%Y"))
    d += datetime.timedelta(days=1)
out = ["[options]", "Refresh=5", "[Users]", "все пользователи=0", "user1=0", "гость=1", "user3=0"]
def section(name, top):
    out.append("[%s]" % name)
    out.extend("%s=%d" % (day, random.randrange(top)) for day in days)
for user in ("user1", "гость", "user3"):
    section("Dats " + user, 1440)
    section("Dats %s internet" % user, 1440)
    for link in ("modem", "lan"):
        for way in ("IN", "OUT"):
            section("Dats %s %s traffic%s" % (user, link, way), 4000000)
    out.append("[%s process]" % user)
    out.extend("prog%d=1" % p for p in range(20))
    for p in range(20):
        section("%s prog%d" % (user, p), 600)
with open(sys.argv[1], "wb") as f:
    f.write(("\r\n".join(out) + "\r\n").encode("cp1251"))
PY
size=$(stat -c %s "$E2E_DATA")

panel=$(e2e_tray_panel)
icons() { xwininfo -tree -id "$panel" | grep -c '^ *0x' || true; }
before=$(icons)

# measure COMMAND...: one start; prints "ms rss_kb anon_kb".
measure() {
    local start pid ms rss anon
    start=$(date +%s%N)
    "$@" >>"$E2E_TMP/taviro.log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    for _ in $(seq 1 5000); do
        [ "$(icons)" -gt "$before" ] && break
        sleep 0.001
    done
    ms=$((($(date +%s%N) - start) / 1000000))
    [ "$(icons)" -gt "$before" ] || e2e_fail "no icon from $*"
    sleep 0.3 # what start-up still does once the icon is there
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
    anon=$(awk '/^RssAnon:/ {print $2}' "/proc/$pid/status")
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    e2e_wait_for 10 test "$(icons)" -le "$before" || e2e_fail "the icon stayed"
    echo "$ms $rss $anon"
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

: >"$E2E_TMP/ours" >"$E2E_TMP/bare" >"$E2E_TMP/linked"
for _ in $(seq 1 "$rounds"); do
    (cd "$E2E_APP_DIR" && measure ./taviro) >>"$E2E_TMP/ours"
    measure "$bare" "$E2E_DATA" >>"$E2E_TMP/bare"
    measure "$linked" "$E2E_DATA" >>"$E2E_TMP/linked"
done
for f in ours bare linked; do
    for col in 1 2 3; do
        awk -v c=$col '{print $c}' "$E2E_TMP/$f" | median >"$E2E_TMP/$f.$col"
    done
done
ratio() { awk -v a="$(cat "$E2E_TMP/${2:-ours}.$1")" -v b="$(cat "$E2E_TMP/bare.$1")" \
    'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }
# ms COMMAND...: wall time of one run, output discarded.
ms() {
    local start
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || e2e_fail "$* failed"
    echo $((($(date +%s%N) - start) / 1000000))
}
for _ in $(seq 1 "$rounds"); do
    ms cat "$E2E_DATA" >>"$E2E_TMP/cat"
    for chart in users processes internet traffic; do
        (cd "$E2E_APP_DIR" && ms ./taviro --export "$chart" --month all --user гость) \
            >>"$E2E_TMP/export_$chart"
    done
done
cat_ms=$(median <"$E2E_TMP/cat")
exports=""
for chart in users processes internet traffic; do
    e=$(median <"$E2E_TMP/export_$chart")
    exports="$exports $chart $e ms ($(awk -v a="$e" -v b="$cat_ms" \
        'BEGIN {printf "%.1f", (b > 0 ? a / b : 0)}')×),"
done

{
    echo "data file: $size bytes, $rounds rounds of each"
    echo "exec to icon: $(cat "$E2E_TMP/ours.1") ms against $(cat "$E2E_TMP/bare.1") ms: ratio $(ratio 1)"
    echo "resident: $(cat "$E2E_TMP/ours.2") KiB against $(cat "$E2E_TMP/bare.2") KiB: ratio $(ratio 2)"
    echo "anonymous: $(cat "$E2E_TMP/ours.3") KiB against $(cat "$E2E_TMP/bare.3") KiB: ratio $(ratio 3)"
    echo "the bare program with the same Qt libraries: exec to icon ratio $(ratio 1 linked)," \
        "resident ratio $(ratio 2 linked), anonymous ratio $(ratio 3 linked)"
    echo "export of every month, against a cat of the file ($cat_ms ms):${exports%,}"
} | tee "${TAVIRO_BENCH_OUT:-/dev/null}"
