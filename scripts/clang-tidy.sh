#!/usr/bin/env bash
# Runs clang-tidy (Debian 12's clang-tidy-14, checks in .clang-tidy) over the
# project's C++ sources changed since the merge base with the main branch or,
# without one, since the previous commit; uncommitted changes count too.
#   scripts/clang-tidy.sh            changed sources
#   scripts/clang-tidy.sh --all      every source in the build
#   scripts/clang-tidy.sh FILE...    the files named
# Needs a configured build (./build, or BUILD_DIR). Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
tidy="${CLANG_TIDY:-clang-tidy-14}"
command -v "$tidy" >/dev/null || { echo "clang-tidy: $tidy not found (scripts/install-deps.sh)" >&2; exit 1; }
[ -f "$build/compile_commands.json" ] || { echo "clang-tidy: no $build/compile_commands.json" >&2; exit 1; }

# The build is made with GCC: drop what clang does not understand (its
# coroutine switch, GCC's precompiled header) into a database of its own.
db="$build/clang-tidy"
mkdir -p "$db"
python3 - "$build/compile_commands.json" "$db/compile_commands.json" <<'PY'
import json, re, shlex, sys
entries = json.load(open(sys.argv[1]))
out = []
for e in entries:
    args = shlex.split(e["command"]) if "command" in e else list(e["arguments"])
    kept, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a == "-include":
            skip = True  # only the shared precompiled header is force-included
            continue
        if a in ("-fcoroutines", "-Winvalid-pch") or a.startswith("-fsanitize"):
            continue
        kept.append(a)
    out.append({"directory": e["directory"], "file": e["file"], "arguments": kept})
json.dump(out, open(sys.argv[2], "w"))
PY

# Sources of the project (not generated ones) the database knows.
known() { python3 -c 'import json,sys,os
root=os.getcwd()+"/"
for e in json.load(open(sys.argv[1])):
    f=e["file"]
    if f.startswith(root) and "/build" not in f[len(root)-1:] and "_autogen" not in f: print(f[len(root):])' "$db/compile_commands.json" | sort -u; }

if [ "${1:-}" = "--all" ]; then
  mapfile -t files < <(known)
elif [ $# -gt 0 ]; then
  files=("$@")
else
  base=""
  for main in origin/main main origin/master master; do
    if git rev-parse -q --verify "$main" >/dev/null; then
      candidate=$(git merge-base HEAD "$main" 2>/dev/null || true)
      if [ -n "$candidate" ] && [ "$candidate" != "$(git rev-parse HEAD)" ]; then base=$candidate; break; fi
    fi
  done
  [ -z "$base" ] && base=$(git rev-parse -q --verify HEAD~1 || true)
  [ -z "$base" ] && { echo "clang-tidy: no earlier commit to compare with"; exit 0; }
  mapfile -t changed < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' | sort -u)
  mapfile -t files < <(comm -12 <(printf '%s\n' "${changed[@]}" | sort -u) <(known))
fi
[ ${#files[@]} -eq 0 ] && { echo "clang-tidy: no changed sources"; exit 0; }
# About 20 s of one core per file: CI (2 cores) checks at most TIDY_MAX_FILES
# (a large merge: the last commit's files first, then the first in order).
max="${TIDY_MAX_FILES:-20}"
if [ "${1:-}" != "--all" ] && [ $# -eq 0 ] && [ ${#files[@]} -gt "$max" ]; then
  echo "clang-tidy: ${#files[@]} changed sources, more than $max; checking the last commit's first"
  mapfile -t last < <(git diff --name-only --diff-filter=ACMR HEAD~1 -- '*.cpp' 2>/dev/null | sort -u)
  mapfile -t files < <( (comm -12 <(printf '%s\n' "${last[@]}") <(printf '%s\n' "${files[@]}");
                         printf '%s\n' "${files[@]}") | awk '!seen[$0]++' | head -n "$max")
fi
echo "clang-tidy: ${#files[@]} file(s)"
# The project's own headers, not the generated ones in the build folder.
headers="^$(pwd)/(src|tests|tools|bench|fuzz|server)/.*\.h\$"
printf '%s\0' "${files[@]}" | xargs -0 -P"${TIDY_JOBS:-2}" -n1 \
  "$tidy" -p "$db" --quiet --warnings-as-errors="*" --header-filter="$headers" \
  --extra-arg=-Wno-unknown-warning-option
