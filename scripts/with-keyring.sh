#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with its own unlocked GNOME
# keyring (a real Secret Service), so keychain tests never touch the user's.
set -euo pipefail
if [ -z "${MARBLEWEFT_KEYRING_INNER:-}" ]; then
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  MARBLEWEFT_KEYRING_INNER=1 HOME="$home" XDG_DATA_HOME="$home/.local/share" \
    XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/.config" \
    dbus-run-session -- "$0" "$@"
  exit $?
fi
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# An empty password creates and unlocks the login keyring.
eval "$(printf '' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
exec "$@"
