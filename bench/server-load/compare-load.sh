#!/usr/bin/env bash
# Compares configuration reads of two marbleweft-server builds on one
# throw-away PostgreSQL cluster: the build's server and a baseline binary
# (for example one built from an earlier commit) take turns, ROUNDS runs
# each, and the medians are printed side by side. Loopback only; bounded.
#   bench/server-load/compare-load.sh BUILD_DIR BASELINE_BINARY [--rounds 3] [--connections 100] [--seconds 6]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd); shift
baseline=$(realpath "${1:?baseline server binary}"); shift
rounds=3; connections=100; seconds=6
while [ $# -gt 0 ]; do
  case "$1" in --rounds) rounds=$2; shift ;; --connections) connections=$2; shift ;; --seconds) seconds=$2; shift ;; esac; shift
done
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export COMPARE_WORK=$work COMPARE_CURRENT="$build/bin/marbleweft-server" COMPARE_BASELINE=$baseline \
       COMPARE_LOAD="$build/bin/marbleweft-server-load" COMPARE_ROUNDS=$rounds COMPARE_CONNECTIONS=$connections \
       COMPARE_SECONDS=$seconds
"$here/../../server/tests/with-postgres.sh" bash -c '
  set -euo pipefail
  port=${MARBLEWEFT_TEST_POSTGRES##*:}
  run_one() { # label binary database
    local label=$1 binary=$2 db=$3 log="$COMPARE_WORK/$1-$3.log" pid url
    local storage=(--database "$MARBLEWEFT_TEST_POSTGRES/$db" --key-file "$COMPARE_WORK/server.key")
    echo "load password" | "$binary" user add load@example.com --role admin "${storage[@]}" >/dev/null
    "$binary" serve --listen 127.0.0.1:0 "${storage[@]}" >"$log" 2>&1 & pid=$!
    for _ in $(seq 1 100); do grep -q "listening on" "$log" && break; sleep 0.1; done
    url=$(grep -o "http://127\.0\.0\.1:[0-9]*" "$log" | head -1)
    "$COMPARE_LOAD" --url "$url" --email load@example.com --password "load password" --connections "$COMPARE_CONNECTIONS" \
      --seconds "$COMPARE_SECONDS" --sign-ins 2 --reads-only | grep config-read | sed "s/^/$label /" || true
    kill -TERM $pid; wait $pid || true
  }
  for i in $(seq 1 "$COMPARE_ROUNDS"); do
    for side in baseline current; do
      bin=$COMPARE_BASELINE; [ $side = current ] && bin=$COMPARE_CURRENT
      psql=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)/psql
      $psql -q -h 127.0.0.1 -p "$port" -U postgres -c "CREATE DATABASE ${side}_$i" postgres >/dev/null
      run_one $side "$bin" "${side}_$i"
    done
  done
' | tee "$work/runs.txt"
echo "== medians over $rounds rounds, $connections connections (PostgreSQL, configuration reads)"
for side in baseline current; do
  grep "^$side " "$work/runs.txt" | awk -v side=$side '
    { for (i = 1; i <= NF; i++) { split($i, kv, "="); if (kv[1] == "rps") r[NR] = kv[2]; if (kv[1] == "p50_ms") a[NR] = kv[2]; if (kv[1] == "p99_ms") b[NR] = kv[2]; } }
    function median(x, n,   i, j, t, s) { n = 0; for (i in x) s[++n] = x[i]; for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (s[j] < s[i]) { t = s[i]; s[i] = s[j]; s[j] = t; } return n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2; }
    END { printf "%-9s reads/s %6.0f   p50 %6.2f ms   p99 %6.2f ms\n", side, median(r), median(a), median(b) }'
done
