#!/usr/bin/env bash
# Builds the Debian packages of the program and the service from ./build:
#   scripts/package.sh [OUTDIR]      (default: build/packages)
# writes marbleweft_<version>_<arch>.deb and marbleweft-server_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/packages}"
scripts/install-deps.sh
scripts/build.sh
mkdir -p "$out"
out="$(cd "$out" && pwd)"
cd build
cpack -G DEB -B "$out/.cpack" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
mv -f "$out"/.cpack/*.deb "$out"/
rm -rf "$out/.cpack"
ls "$out"/*.deb
