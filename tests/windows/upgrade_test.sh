#!/usr/bin/env bash
# Unpacking a new version where the old one was, as a Windows user upgrades
# the portable program: the zip is named after its version, but its folder is
# always taviro/, so the new files land in the old folder, beside the user's
# taviro.ini, and the path the Run value holds (that folder's taviro.exe)
# starts the new version, which reads the kept data file. The older version
# is this build's zip repacked with another version in its program.
# Usage: upgrade_test.sh ZIP WINE_RUN LOCPATH
#   (WINE_RUN: the build's runner; LOCPATH: the build's ru_RU.UTF-8 locale)
set -euo pipefail
zip=$(readlink -f "$1")
wine_run=$2
locpath=$(readlink -f "$3")
# Under Wine in Russian UTF-8, so Cyrillic file names and output work.
wine() { LOCPATH=$locpath LC_ALL=ru_RU.UTF-8 "$wine_run" "$@"; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "upgrade_test: FAIL: $*" >&2
    exit 1
}

name=$(basename "$zip")
[[ "$name" =~ ^taviro-([0-9]+\.[0-9]+\.[0-9]+)-windows-x86_64\.zip$ ]] ||
    fail "the zip's name $name does not carry the version"
version=${BASH_REMATCH[1]}
outside=$(unzip -Z1 "$zip" | grep -v '^taviro/' || true)
[ -z "$outside" ] || fail "entries outside taviro/: $outside"

# The older version: the same files, its program telling another version
# (a string of the same length, so the program stays as it was built).
old_version=${version%.*}.$(( ${version##*.} == 0 ? 1 : ${version##*.} - 1 ))
[ ${#old_version} -eq ${#version} ] || old_version=${version%?}x
mkdir -p "$tmp/old"
unzip -q "$zip" -d "$tmp/old"
count=$(grep -c --binary-files=text -F "$version" "$tmp/old/taviro/taviro.exe" || true)
[ "$count" -gt 0 ] || fail "taviro.exe does not hold its version $version"
VERSION=$version OLD=$old_version perl -0777 -pi -e 's/\Q$ENV{VERSION}\E/$ENV{OLD}/g' "$tmp/old/taviro/taviro.exe"
old_zip=$tmp/taviro-$old_version-windows-x86_64.zip
(cd "$tmp/old" && cmake -E tar cf "$old_zip" --format=zip taviro)

# The user's folder, with Cyrillic letters and a space as a user's may have.
home="$tmp/Мои программы"
mkdir -p "$home"
unzip -q "$old_zip" -d "$home"
program="$home/taviro/taviro.exe"
out=$(wine "$program" --version | tr -d '\r') || fail "the old version did not start"
[ "$out" = "Тавиро $old_version" ] || fail "the old version says '$out'"
today=$(date +%d.%m.%Y)
printf '[Users]\nвсе пользователи=0\nгость=1\n[Dats гость]\n%s=125\n' "$today" | sed 's/$/\r/' |
    iconv -f UTF-8 -t CP1251 >"$home/taviro/taviro.ini"
cp "$home/taviro/taviro.ini" "$tmp/data-before"

# The new version unpacked over it, replacing files as Explorer asks to.
unzip -q -o "$zip" -d "$home"
[ "$(ls -A "$home")" = taviro ] || fail "the new version made another folder: $(ls -A "$home" | tr '\n' ' ')"
cmp -s "$home/taviro/taviro.ini" "$tmp/data-before" || fail "the data file changed"
mkdir -p "$tmp/new"
unzip -q "$zip" -d "$tmp/new"
while IFS= read -r -d '' file; do
    cmp -s "$file" "$home/${file#"$tmp/new/"}" || fail "${file#"$tmp/new/"} is not the new version's"
done < <(find "$tmp/new" -type f -print0)

out=$(wine "$program" --version | tr -d '\r') || fail "the new version did not start"
[ "$out" = "Тавиро $version" ] || fail "the Run value's path starts '$out', not the new version"
csv=$(wine "$program" --export users --month "$(date +%m.%Y)" | tr -d '\r') ||
    fail "the new version's export failed"
grep -qx "$(date +%Y-%m-%d),125" <<<"$csv" || fail "the new version did not read the kept data file:
$csv"
echo "upgrade_test: $old_version to $version in one folder, data file kept and read"
