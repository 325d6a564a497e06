#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PKGS=(
  cmake g++ make pkg-config ccache clang-format fonts-dejavu-core fonts-liberation
  qt6-base-dev qt6-5compat-dev libqt6sql6-mysql libqt6sql6-sqlite libqt6svg6
  sqlite3 mariadb-server mariadb-client
  libzint-dev zint libcurl4-openssl-dev curl libssl-dev openssl
  libsane-dev sane-utils
  cups cups-client printer-driver-cups-pdf libcups2-dev
  xvfb xauth x11-utils imagemagick poppler-utils zbar-tools python3-pyftpdlib
  qt6-translations-l10n xdg-utils
)

missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
