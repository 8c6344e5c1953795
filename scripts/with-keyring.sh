#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with its own unlocked GNOME
# keyring (a real Secret Service), so keychain tests never touch the user's.
set -euo pipefail
if [ -z "${MARBLEWEFT_KEYRING_INNER:-}" ]; then
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  mkdir -m 700 "$home/run"
  set +e
  MARBLEWEFT_KEYRING_INNER=1 HOME="$home" XDG_DATA_HOME="$home/.local/share" \
    XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/.config" \
    dbus-run-session -- "$0" "$@"
  exit $?
fi
# The throwaway keyring needs some unlock password (an empty one leaves the
# login collection uncreated); it protects nothing.
eval "$(printf 'throwaway' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
# Tells the keychain tests which session bus is the private one: they refuse
# to run on any other (a desktop user's real keyring).
export MARBLEWEFT_PRIVATE_KEYRING="$DBUS_SESSION_BUS_ADDRESS"
exec "$@"
