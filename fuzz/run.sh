#!/usr/bin/env bash
# Builds one libFuzzer target with clang in a build directory of its own and
# runs it for a number of seconds, keeping its corpus between runs.
#
#   fuzz/run.sh TARGET SECONDS [libFuzzer options...]
#
# MARBLEWEFT_FUZZ_BUILD_DIR (default: ../build-fuzz beside the source tree) and
# MARBLEWEFT_FUZZ_CORPUS_DIR (default: <build>/corpus/TARGET) move them.
# Crashes and inputs slower than two seconds are written to
# <build>/artifacts/TARGET/. Seeds in fuzz/seeds/TARGET (crafted worst-case
# pages among them) are read alongside the corpus.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
    exit 2
fi
target=$1
seconds=$2
shift 2

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${MARBLEWEFT_FUZZ_BUILD_DIR:-$(dirname "$source_dir")/build-fuzz}
corpus_dir=${MARBLEWEFT_FUZZ_CORPUS_DIR:-$build_dir/corpus/$target}
artifact_dir=$build_dir/artifacts/$target

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARBLEWEFT_FUZZ=ON -DBUILD_TESTING=OFF
fi
cmake --build "$build_dir" --target "$target" -j "${MARBLEWEFT_FUZZ_JOBS:-2}"

mkdir -p "$corpus_dir" "$artifact_dir"
extra_corpora=()
if [ -d "$source_dir/fuzz/seeds/$target" ]; then
    extra_corpora+=("$source_dir/fuzz/seeds/$target")
fi
html5lib_suite=${MARBLEWEFT_HTML5LIB_TESTS:-$(dirname "$source_dir")/shared/html5lib-tests}
if [ "$target" = fuzz_html_parser ] && [ -d "$html5lib_suite" ]; then
    python3 "$source_dir/fuzz/html5lib_seeds.py" "$html5lib_suite" "$build_dir/seeds/html5lib"
    extra_corpora+=("$build_dir/seeds/html5lib")
fi
# Every input must be read within two seconds: a slow input freezes the
# window as surely as a crash ends it, so it counts as a finding (written to
# the artifacts as timeout-*), not as load.
options=(-max_total_time="$seconds" -timeout=2 -artifact_prefix="$artifact_dir/" -print_final_stats=1)
if [ -f "$source_dir/fuzz/$target.dict" ]; then
    options+=(-dict="$source_dir/fuzz/$target.dict")
fi

# Qt must not look for a display; the targets only use QtCore.
export QT_QPA_PLATFORM=offscreen
exec "$build_dir/fuzz/$target" "${options[@]}" "$@" "$corpus_dir" "${extra_corpora[@]}"
