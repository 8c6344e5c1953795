#!/usr/bin/env bash
# Runs a command with a throw-away PostgreSQL cluster: initdb in a temporary
# folder (as the postgres user when run as root), a free port on 127.0.0.1,
# MARBLEWEFT_TEST_POSTGRES set to its address; the cluster is removed after.
#   with-postgres.sh COMMAND [ARGS...]
set -euo pipefail

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "with-postgres: PostgreSQL is not installed (Debian package postgresql)" >&2
  exit 1
fi

workdir=$(mktemp -d /tmp/marbleweft-pg.XXXXXX)
run_as=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$workdir"
  run_as=(runuser -u postgres --)
fi

cleanup() {
  "${run_as[@]}" "$bindir/pg_ctl" -D "$workdir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$workdir"
}
trap cleanup EXIT

"${run_as[@]}" "$bindir/initdb" -D "$workdir/data" -U postgres -A trust --no-sync -E UTF8 >"$workdir/initdb.log" 2>&1 \
  || { cat "$workdir/initdb.log" >&2; exit 1; }

# A port below the kernel's ephemeral range: the other tests running beside
# this one take their ports (listening and outgoing) from that range, and
# one of them could otherwise take ours while PostgreSQL restarts. Another
# port is tried when the chosen one is taken after all.
ephemeral_low=$(cut -f1 /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || echo 32768)
[ "$ephemeral_low" -ge 14000 ] 2>/dev/null || ephemeral_low=32768
port=""
for _ in $(seq 1 10); do
  candidate=$((ephemeral_low - 12000 + RANDOM % 11000))
  if (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then continue; fi
  if "${run_as[@]}" "$bindir/pg_ctl" -D "$workdir/data" -l "$workdir/server.log" -w -t 30 \
    -o "-c listen_addresses=127.0.0.1 -p $candidate -k $workdir -c fsync=off -c max_connections=200" start >/dev/null; then
    port=$candidate
    break
  fi
done
[ -n "$port" ] || { echo "with-postgres: PostgreSQL did not start on a free port" >&2; cat "$workdir/server.log" >&2; exit 1; }

export MARBLEWEFT_TEST_POSTGRES="postgresql://postgres@127.0.0.1:$port"
export MARBLEWEFT_TEST_POSTGRES_DATA="$workdir/data"
export MARBLEWEFT_TEST_POSTGRES_CTL="${run_as[*]} $bindir/pg_ctl"
"$@"
