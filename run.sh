#!/usr/bin/env bash
# Sets everything up and starts the program.
#   ./run.sh           offline mode ("/OFFLINE") on the bundled local database
#   ./run.sh --online  against a private MariaDB loaded with the demo shared database
# The program folder is laid out in dist/vuzuda/; the shared INI file is dist/zelvor05.ini.
# Both modes print through a private CUPS scheduler whose queue VUZUDA_PDF writes every print
# as a PDF file into build/demo-services/cups/pdf/.
# The services stay as long as a program of dist/vuzuda/ runs: saving the settings restarts
# the program as a new process, which must find them still there.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
online=0
[ "${1:-}" = "--online" ] && online=1
dist=$root/dist/vuzuda
services=$root/build/demo-services

# One EXIT trap runs every clean-up (the functions listed in cleanups), the last started first.
cleanups=()
cleanup() {
  local i
  for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do "${cleanups[i]}" || true; done
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# Whether a program of dist/vuzuda/ runs. The program holds a lock (flock) on a file in the temporary
# folder named after its folder (platform/SingleInstance.cpp: "vuzuda-" and the first 16 hex
# digits of the SHA-1 of "<uid>|<canonical folder>"), whose first line is the owner's PID.
# A restart releases that lock before the new process takes it, so for that moment the
# processes running the program file are looked at as well.
instance_running() {
  [ -x "$dist/vuzuda" ] || return 1
  local folder exe key pid p
  folder=$(cd "$dist" && pwd -P)
  exe=$folder/vuzuda
  key=$(printf '%s|%s' "$(id -u)" "$folder" | sha1sum | cut -c1-16)
  pid=$(head -n1 "${TMPDIR:-/tmp}/vuzuda-$key.lock" 2>/dev/null || true)
  # The PID counts only while it still runs this program (PIDs are reused).
  [ -n "$pid" ] && [ "/proc/$pid/exe" -ef "$exe" ] && return 0
  for p in /proc/[0-9]*; do
    [ "$p/exe" -ef "$exe" ] && return 0
  done
  return 1
}

# Qt wants a private runtime folder.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$services/xdg
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
fi

if instance_running; then
  # Building and installing over a running program would break it; the new start only
  # brings the running one to the front, as a second start of the program does.
  echo "run.sh: the program of dist/vuzuda/ already runs; it is brought to the front"
  cd "$dist"
  [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
  ./vuzuda
  exit 0
fi

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >build.log 2>&1 || { cat build.log; exit 1; }
cmake --build build -j2 --target vuzuda >>build.log 2>&1 || { tail -50 build.log; exit 1; }

# Lay out the program folder; an existing local database is the operator's and stays.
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

# Private services (exports CUPS_SERVER, which the program inherits); sourcing sets its own
# EXIT trap, so ours is set again after it.
svc_args=(--cups-only)
[ $online = 1 ] && svc_args=()
# shellcheck source=scripts/start-test-services.sh
source scripts/start-test-services.sh "${svc_args[@]}" "$services"
trap cleanup EXIT
cleanups+=(vuzuda_services_stop)
echo "run.sh: prints on the queue $VUZUDA_PDF_PRINTER land as PDF files in ${VUZUDA_PDF_OUT#"$root"/}/"

# The scanner of the demo is SANE's test device (a colour test picture), unless the caller
# points SANE at a configuration of its own.
if [ -z "${SANE_CONFIG_DIR:-}" ]; then
  mkdir -p "$services/sane.d"
  echo test >"$services/sane.d/dll.conf"
  printf 'number_of_devices 1\nmode Color\nresolution 100\ntest-picture "Color pattern"\nbr_x 100\nbr_y 60\n' \
    >"$services/sane.d/test.conf"
  export SANE_CONFIG_DIR=$services/sane.d
  echo "run.sh: the scanner is SANE's test device (build/demo-services/sane.d)"
fi

args=(/OFFLINE)
if [ $online = 1 ]; then
  scripts/load-demo-db.sh --mysql zelvor
  scripts/load-demo-db.sh --central kobrix
  printf '[LogOn]\r\nDatabase=zelvor\r\nIP=127.0.0.1\r\nSQLPort=%s\r\nCisloPC=01\r\n' "$VUZUDA_MYSQL_PORT" >"$root/dist/zelvor05.ini"
  echo "run.sh: demo shared database 'zelvor' on 127.0.0.1:$VUZUDA_MYSQL_PORT (dist/zelvor05.ini)"
  args=()
fi

# ini_default FILE SECTION KEY VALUE [force]: sets KEY of SECTION in a Windows INI file (cp1250,
# CRLF) unless the operator has chosen a value there (with "force" in any case); empty and "--"
# mean nothing chosen. Section and key names compare without case, as the program reads them.
ini_default() {
  local file=$1 force=${5:-} tmp
  [ -f "$file" ] || : >"$file"
  tmp=$(mktemp)
  LC_ALL=C awk -v sec="$2" -v key="$3" -v val="$4" -v force="$force" '
    function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t\r]+$/, "", s); return s }
    function add() { if (insec && !done) { printf "%s=%s\r\n", key, val; done = 1 } }
    {
      t = trim($0)
      if (t ~ /^\[/) {
        add()
        name = t; sub(/^\[/, "", name); sub(/\].*$/, "", name)
        insec = tolower(trim(name)) == tolower(sec)
        if (insec) seen = 1
      } else if (insec && !done && t !~ /^;/ && index(t, "=") > 0 &&
                 tolower(trim(substr(t, 1, index(t, "=") - 1))) == tolower(key)) {
        v = trim(substr(t, index(t, "=") + 1))
        done = 1
        if (v == "" || v == "--" || force != "") { printf "%s=%s\r\n", key, val; next }
      }
      sub(/\r$/, ""); printf "%s\r\n", $0
    }
    END {
      add()
      if (!seen) printf "[%s]\r\n%s=%s\r\n", sec, key, val
    }' "$file" >"$tmp"
  cat "$tmp" >"$file"
  rm -f "$tmp"
}
# The demo central catalogue on the private server; its port changes with every run.
if [ $online = 1 ]; then
  ini_default "$dist/vuzuda.ini" Kobrix Server 127.0.0.1
  ini_default "$dist/vuzuda.ini" Kobrix Port "$VUZUDA_MYSQL_PORT" force
fi
# The label printer and the printer for other prints (printing/PrinterSelection.cpp).
ini_default "$dist/vuzuda.ini" Tiskarna Tiskarna2 "$VUZUDA_PDF_PRINTER"
ini_default "$dist/vuzuda.ini" Tiskarna Tiskarna "$VUZUDA_PDF_PRINTER"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$root/build/xvfb.display" >/dev/null 2>&1 &
  xvfb=$!
  stop_xvfb() { kill "$xvfb" 2>/dev/null; }
  cleanups+=(stop_xvfb)
  for _ in $(seq 50); do [ -s "$root/build/xvfb.display" ] && break; sleep 0.1; done
  [ -s "$root/build/xvfb.display" ] || { echo "run.sh: Xvfb did not start" >&2; exit 1; }
  DISPLAY=":$(head -1 "$root/build/xvfb.display")"
  export DISPLAY
  echo "run.sh: no display here; the program runs on the virtual display $DISPLAY"
fi

cd "$dist"
./vuzuda "${args[@]}" &
program=$!
# Ended early (Ctrl+C, kill): the program goes with the services it needs.
stop_program() { [ -z "$program" ] || kill "$program" 2>/dev/null; }
cleanups+=(stop_program)
status=0
wait "$program" || status=$?
program=""
# A restart started its successor before this process ended; give it a moment to appear.
for _ in 1 2; do instance_running && break; sleep 0.5; done
if instance_running; then
  echo "run.sh: the program was restarted; the services stay until it ends"
  while instance_running; do sleep 0.5; done
fi
exit "$status"
