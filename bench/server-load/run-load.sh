#!/usr/bin/env bash
# Starts marbleweft-server on SQLite (and, with --postgres, on a throw-away
# PostgreSQL cluster, once with one and once with two server processes),
# drives it with marbleweft-server-load at 10, 100 and 500 connections and
# prints the figures. Loopback only; every run is bounded.
#   bench/server-load/run-load.sh BUILD_DIR [--postgres] [--seconds S]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd); shift
postgres=0; seconds=8
while [ $# -gt 0 ]; do
  case "$1" in --postgres) postgres=1 ;; --seconds) seconds=$2; shift ;; esac; shift
done
server="$build/bin/marbleweft-server"
load="$build/bin/marbleweft-server-load"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d); pids=()
trap 'for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null || true; done; wait; rm -rf "$work"' EXIT

# Starts a server in this shell (not a subshell, so the trap can stop it)
# and sets $url to its address.
start_server() { # storage arguments...
  local log="$work/server-${#pids[@]}.log"
  "$server" serve --listen 127.0.0.1:0 "$@" >"$log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    grep -q 'listening on' "$log" && break; sleep 0.1
  done
  url=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$log" | head -1)
}

drive() { # label storage-args... -- urls
  local label=$1; shift
  for n in 10 100 500; do
    echo "== $label, $n connections"
    "$load" "$@" --email load@example.com --password 'load password' --connections "$n" --seconds "$seconds" --sign-ins 20 || true
  done
}

if [ "$postgres" -eq 0 ]; then
  storage=(--data-dir "$work/data")
  echo 'load password' | "$server" user add load@example.com --role admin "${storage[@]}" >/dev/null
  start_server "${storage[@]}"
  drive "SQLite" --url "$url"
else
  MARBLEWEFT_BENCH_WORK=$work "$here/../../server/tests/with-postgres.sh" bash -c '
    set -euo pipefail
    psql_url="$MARBLEWEFT_TEST_POSTGRES"
    echo "CREATE DATABASE bench" | runuser -u postgres -- psql -q -h 127.0.0.1 -p "${psql_url##*:}" -U postgres postgres 2>/dev/null \
      || echo "CREATE DATABASE bench" | psql -q -h 127.0.0.1 -p "${psql_url##*:}" -U postgres postgres
    storage=(--database "$psql_url/bench" --key-file "$MARBLEWEFT_BENCH_WORK/server.key")
    echo "load password" | "'"$server"'" user add load@example.com --role admin "${storage[@]}" >/dev/null
    pids=()
    start() { local log="$MARBLEWEFT_BENCH_WORK/pg-$1.log"; "'"$server"'" serve --listen 127.0.0.1:0 "${storage[@]}" >"$log" 2>&1 & pids+=($!);
      for _ in $(seq 1 100); do grep -q "listening on" "$log" && break; sleep 0.1; done; url=$(grep -o "http://127\.0\.0\.1:[0-9]*" "$log" | head -1); }
    trap "kill -TERM \${pids[*]} 2>/dev/null || true; wait" EXIT
    start a; one=$url
    for n in 10 100 500; do echo "== PostgreSQL, one server, $n connections"
      "'"$load"'" --url "$one" --email load@example.com --password "load password" --connections $n --seconds '"$seconds"' || true; done
    start b; two=$url
    for n in 100 500; do echo "== PostgreSQL, two servers, $n connections"
      "'"$load"'" --url "$one" --url "$two" --email load@example.com --password "load password" --connections $n --seconds '"$seconds"' || true; done
  '
fi
