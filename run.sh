#!/usr/bin/env bash
# Sets everything up and starts the program.
#   ./run.sh           offline mode ("/OFFLINE") on the bundled local database
#   ./run.sh --online  against a private MariaDB loaded with the demo shared database
# The program folder is laid out in dist/vuzuda/; the shared INI file is dist/zelvor05.ini.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
online=0
[ "${1:-}" = "--online" ] && online=1

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >build.log 2>&1 || { cat build.log; exit 1; }
cmake --build build -j2 --target vuzuda >>build.log 2>&1 || { tail -50 build.log; exit 1; }

# Lay out the program folder; an existing local database is the operator's and stays.
dist=$root/dist/vuzuda
mkdir -p "$dist"
keep=""
if [ -f "$dist/nnav.sqlite" ]; then keep=$(mktemp); cp -p "$dist/nnav.sqlite" "$keep"; fi
cmake --install build --prefix "$dist" >/dev/null
if [ -n "$keep" ]; then
  mv "$keep" "$dist/nnav.sqlite"
else
  # A new demo folder: the local replica gets the demo catalogue, as a replica refresh would.
  scripts/load-demo-db.sh --sqlite "$dist/nnav.sqlite"
fi

args=(/OFFLINE)
if [ $online = 1 ]; then
  # shellcheck source=scripts/start-test-services.sh
  source scripts/start-test-services.sh "$root/build/demo-services"
  scripts/load-demo-db.sh --mysql zelvor
  printf '[LogOn]\r\nDatabase=zelvor\r\nIP=127.0.0.1\r\nSQLPort=%s\r\nCisloPC=01\r\n' "$VUZUDA_MYSQL_PORT" >"$root/dist/zelvor05.ini"
  echo "run.sh: demo shared database 'zelvor' on 127.0.0.1:$VUZUDA_MYSQL_PORT (dist/zelvor05.ini)"
  args=()
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec 3>"$root/build/xvfb.display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null' EXIT
  for _ in $(seq 50); do [ -s "$root/build/xvfb.display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -1 "$root/build/xvfb.display")"
  echo "run.sh: no display here; the program runs on the virtual display $DISPLAY"
fi

cd "$dist"
./vuzuda "${args[@]}"
