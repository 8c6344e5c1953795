#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: does nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-svg-dev qt6-httpserver-dev
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n libqt6sql6-sqlite libgl-dev
  qcoro-qt6-dev qtkeychain-qt6-dev nlohmann-json3-dev
  libqt6sql6-psql libsodium-dev liboath-dev libcurl4-openssl-dev libxxhash-dev postgresql
  fonts-material-design-icons-iconfont
  gnome-keyring dbus dbus-x11 xvfb xauth
  fonts-dejavu-core
  lintian appstream dpkg-dev fakeroot file
  clang-format-14 clang-tidy-14 git python3
  chromium nodejs
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The back office's browser tests: playwright-core from the npm registry, as
# package-lock.json pins it. It drives the chromium installed above; it never
# downloads a browser of its own.
command -v npm >/dev/null || $SUDO apt-get install -y -qq --no-install-recommends npm
cd "$(dirname "$0")/.."
if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
