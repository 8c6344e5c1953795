#!/usr/bin/env bash
# Builds both Debian packages from the build folder and checks them as Debian
# would: their control data and files, lintian, the systemd unit, and the
# service started from the unpacked package with its packaged configuration.
#   check-packages.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src="$1"
build="$2"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Output is taken whole before it is searched: under pipefail a grep -q that
# stops at its first match can leave the writer on a broken pipe and fail a
# check that held.
holds() { grep -q "$@"; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
(cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
program="$work/cpack/marbleweft_${version}_${arch}.deb"
server="$work/cpack/marbleweft-server_${version}_${arch}.deb"
[ -f "$program" ] || fail "no $(basename "$program") (have: $(ls "$work/cpack"))"
[ -f "$server" ] || fail "no $(basename "$server")"

# Control data: names, versions, and dependencies computed from the binaries.
field() { dpkg-deb --field "$1" "$2"; }
[ "$(field "$program" Package)" = marbleweft ] || fail "program package name"
[ "$(field "$server" Package)" = marbleweft-server ] || fail "server package name"
[ "$(field "$program" Version)" = "$version" ] || fail "program version"
for lib in libqt6core6 libqt6webenginecore6 libc6; do
  holds "$lib" <<<"$(field "$program" Depends)" || fail "program does not depend on $lib: $(field "$program" Depends)"
done
for lib in libqt6sql6 libsodium23 liboath0 adduser libqt6sql6-sqlite; do
  holds "$lib" <<<"$(field "$server" Depends)" || fail "server does not depend on $lib: $(field "$server" Depends)"
done
dpkg-deb --ctrl-tarfile "$server" >"$work/server-control.tar"
holds -x './conffiles' <<<"$(tar -tf "$work/server-control.tar")" || fail "server package has no conffiles"

# Files where a desktop and a service manager look for them.
contents() { dpkg-deb --contents "$1" | awk '{print $6}' | sed 's#^\./#/#'; }
contents "$program" >"$work/program.list"
contents "$server" >"$work/server.list"
for path in /usr/bin/marbleweft /usr/bin/marbleweft-extract /usr/share/applications/marbleweft.desktop \
  /usr/share/metainfo/com.marbleweft.Marbleweft.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/marbleweft.svg /usr/share/icons/hicolor/48x48/apps/marbleweft.png \
  /usr/share/icons/hicolor/256x256/apps/marbleweft.png /usr/share/man/man1/marbleweft.1.gz \
  /usr/share/doc/marbleweft/copyright; do
  grep -qx "$path" "$work/program.list" || fail "program package lacks $path"
done
grep -q marbleweft-gallery "$work/program.list" && fail "the screens gallery is a development tool, not packaged"
for path in /usr/bin/marbleweft-server /lib/systemd/system/marbleweft-server.service \
  /etc/marbleweft/server.conf /usr/share/man/man1/marbleweft-server.1.gz \
  /usr/share/doc/marbleweft-server/copyright /usr/share/doc/marbleweft-server/changelog.gz; do
  grep -qx "$path" "$work/server.list" || fail "server package lacks $path"
done

# Debian's own checks.
lintian --fail-on error --tag-display-limit 0 "$program" "$server" | tee "$work/lintian.log" || fail "lintian reports errors"

mkdir -p "$work/program-root" "$work/server-root"
dpkg-deb -x "$program" "$work/program-root"
dpkg-deb -x "$server" "$work/server-root"
grep -q '^MimeType=.*x-scheme-handler/marbleweft' "$work/program-root/usr/share/applications/marbleweft.desktop" \
  || fail "the desktop entry does not handle marbleweft:// links"
appstreamcli validate --no-net "$work/program-root/usr/share/metainfo/com.marbleweft.Marbleweft.metainfo.xml" \
  || fail "AppStream metadata"
holds -x "marbleweft $version" <<<"$("$work/program-root/usr/bin/marbleweft" --version)" || fail "marbleweft --version"
holds -x "marbleweft-server $version" <<<"$("$work/server-root/usr/bin/marbleweft-server" --version)" \
  || fail "marbleweft-server --version"
holds '^\.SS "marbleweft-server serve"' <<<"$(zcat "$work/server-root/usr/share/man/man1/marbleweft-server.1.gz")" \
  || fail "the manual page has no serve section"

unit="$work/server-root/lib/systemd/system/marbleweft-server.service"
for line in 'User=marbleweft' 'StateDirectory=marbleweft-server' 'NoNewPrivileges=yes' 'ProtectSystem=strict' \
  'ProtectHome=yes' 'PrivateTmp=yes' 'CapabilityBoundingSet=' 'Restart=on-failure' \
  'ExecStart=/usr/bin/marbleweft-server serve --config /etc/marbleweft/server.conf'; do
  grep -qx "$line" "$unit" || fail "unit lacks $line"
done
if command -v systemd-analyze >/dev/null; then
  # Verified with its ExecStart pointing at the unpacked binary, which is not installed here.
  sed "s#/usr/bin/marbleweft-server#$work/server-root/usr/bin/marbleweft-server#" "$unit" \
    >"$work/marbleweft-server.service"
  systemd-analyze verify --man=no "$work/marbleweft-server.service" >"$work/verify.log" 2>&1 \
    || { cat "$work/verify.log"; fail "systemd-analyze verify"; }
  grep -i 'marbleweft' "$work/verify.log" && fail "systemd-analyze complains about the unit"
fi

# The packaged service, started with its packaged configuration; only the
# address and the state folder differ from the installed service.
conf="$work/server-root/etc/marbleweft/server.conf"
grep -qx 'data-dir = /var/lib/marbleweft-server' "$conf" || fail "configuration does not name the state folder"
grep -q '^#listen = ' "$conf" || fail "configuration lacks the listen option"
"$work/server-root/usr/bin/marbleweft-server" serve --config "$conf" --data-dir "$work/data" \
  --listen 127.0.0.1:0 >"$work/server.log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 1 100); do
  port=$(grep -o 'listening on http://127\.0\.0\.1:[0-9]*' "$work/server.log" | sed 's/.*://' | head -1) || true
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.log"; fail "the packaged server did not start"; }
  sleep 0.1
done
[ -n "$port" ] || fail "the packaged server did not report its address"
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
reply=$(cat <&3)
exec 3<&-
holds ' 200 ' <<<"${reply%%$'\n'*}" || fail "/healthz: $reply"
echo "both packages pass"
