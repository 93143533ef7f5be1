#!/usr/bin/env bash
# The portable folder and its zip hold everything the program loads: every
# DLL that the .exe or any library or plugin in the folder imports is in the
# folder or is part of Windows (in the Wine prefix's system32, or an API set
# that the system resolves), the plugins sit where Qt looks for them, and the
# zip holds that folder and no data file, so unpacking a new version over an
# old one keeps the user's taviro.ini.
# Usage: portable_test.sh FOLDER ZIP WINE_RUN WINEPREFIX
#   (WINE_RUN: the build's runner, which makes the prefix on first use)
set -euo pipefail
folder=$1
zip=$2
system32=$4/drive_c/windows/system32
fail() {
    echo "portable_test: FAIL: $*" >&2
    exit 1
}
"$3" cmd /c exit >/dev/null 2>&1 || true
[ -d "$system32" ] || fail "no Wine prefix at $4"

for f in taviro.exe platforms/qwindows.dll imageformats/qico.dll styles/qwindowsvistastyle.dll; do
    [ -f "$folder/$f" ] || fail "$f is missing from $folder"
done
[ ! -e "$folder/taviro.ini" ] || fail "the folder holds a data file"

lower() { tr '[:upper:]' '[:lower:]'; }
shipped=$(cd "$folder" && ls -1 | lower)
system=$(ls -1 "$system32" | lower)
missing=()
while IFS= read -r -d '' binary; do
    while read -r dll; do
        name=$(printf '%s' "$dll" | lower)
        case "$name" in api-ms-win-* | ext-ms-*) continue ;; esac
        grep -qxF "$name" <<<"$shipped" && continue
        grep -qxF "$name" <<<"$system" && continue
        missing+=("${binary#"$folder"/} needs $dll")
    done < <(x86_64-w64-mingw32-objdump -p "$binary" | awk '/DLL Name:/ {print $3}')
done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
[ ${#missing[@]} -eq 0 ] || fail "not in the folder nor in Windows: ${missing[*]}"

# The zip's entries are the folder's files under the folder's name.
base=$(basename "$folder")
in_zip=$(cmake -E tar tf "$zip" | grep -v '/$' | sort)
in_folder=$(cd "$(dirname "$folder")" && find "$base" -type f | sort)
[ "$in_zip" = "$in_folder" ] || fail "the zip does not hold exactly the folder:
$(diff <(echo "$in_folder") <(echo "$in_zip") || true)"
echo "portable_test: $(wc -l <<<"$in_folder") files, every import found"
