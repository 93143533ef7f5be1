#!/usr/bin/env bash
# The Debian package: scripts/package builds it (lintian must report no
# error), then clean_root_test.sh installs it on a fresh Debian 12 root.
# Exits 77 (skipped) when the clean root cannot be made here.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$1/package
"$here/../../scripts/package" "$out"
deb=$(ls "$out"/taviro_*.deb)
exec bash "$here/clean_root_test.sh" "$deb" "$out/cache"
