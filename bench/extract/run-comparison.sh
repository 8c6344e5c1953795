#!/usr/bin/env bash
# The extraction benchmark with its yardsticks: libxml2's own tree parse of
# the same bytes and extruct (Debian's python3-extruct) reading the same
# pages. Installs what the comparison needs (the program itself needs
# neither), builds the benchmark and runs it over the corpus.
#
#   bench/extract/run-comparison.sh [CORPUS_DIR] [--repeat N]
set -euo pipefail
cd "$(dirname "$0")/../.."
corpus=${1:-../shared/corpus}
shift || true

missing=()
for p in libxml2-dev python3-extruct; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  # libxml2 found after the build was configured: configure again.
  [ -f build/CMakeCache.txt ] && cmake build >/dev/null
fi
MARBLEWEFT_JOBS=${MARBLEWEFT_JOBS:-4} scripts/build.sh --target marbleweft-bench-extract
exec build/bin/marbleweft-bench-extract --extruct bench/extract/extruct_times.py \
  --expected "$corpus/expected.json" "$@" "$corpus/pages"
