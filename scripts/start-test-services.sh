#!/usr/bin/env bash
# Starts the services the tests and the demo need, each private to this run and kept under
# one folder DIR (default build/services), so a test run and a demo run never share anything:
#   - a MariaDB server with its own datadir, on 127.0.0.1 and a free port;
#   - a CUPS scheduler of its own (configuration, spool, logs and backends under DIR/cups,
#     listening only on DIR/cups/cupsd.sock) with two queues:
#       VUZUDA_PDF  each job (Qt sends PDF) becomes a new file DIR/cups/pdf/<job>-<title>.pdf
#       VUZUDA_RAW  the bytes of the last job, unchanged, in DIR/cups/raw.bin
#     Nothing of the machine's CUPS (/etc/cups, /usr/lib/cups, its scheduler) is touched or
#     used; CUPS_SERVER sends lp, lpstat, libcups and Qt of this shell to the private one.
#
#   source scripts/start-test-services.sh [--cups-only] [DIR]
#
# --cups-only starts the scheduler alone. Sourced, it exports
#   CUPS_SERVER VUZUDA_SERVICES_DIR
#   VUZUDA_MYSQL_HOST VUZUDA_MYSQL_PORT VUZUDA_MYSQL_USER VUZUDA_MYSQL_PASSWORD VUZUDA_MYSQL_SOCKET
#   VUZUDA_PDF_PRINTER VUZUDA_PDF_OUT VUZUDA_RAW_PRINTER VUZUDA_RAW_OUT
# and stops everything when the shell exits (an EXIT trap calling vuzuda_services_stop; a
# script that sets its own EXIT trap later calls vuzuda_services_stop from it).
# Run directly, it prints those exports and leaves the services running
# (stop them with scripts/stop-test-services.sh DIR).

_vz_sourced=0
(return 0 2>/dev/null) && _vz_sourced=1

_vz_fail() {
  echo "start-test-services: $*" >&2
  return 1
}

_vz_free_port() {
  /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

_vz_start_mariadb() {
  local dir=$1 port i=0
  port=$(_vz_free_port)
  rm -rf "$dir/mariadb"
  # Its own temporary folder: the shared /tmp is cleaned by others while the server uses it.
  mkdir -p "$dir/mariadb/tmp"
  mariadb-install-db --no-defaults --user=root --datadir="$dir/mariadb/data" \
    --auth-root-authentication-method=normal --skip-test-db >"$dir/mariadb/install.log" 2>&1 ||
    _vz_fail "mariadb-install-db failed, see $dir/mariadb/install.log" || return 1
  # Test server only: commits need not reach the disk at once.
  mariadbd --no-defaults --user=root --datadir="$dir/mariadb/data" --socket="$dir/mariadb/mysqld.sock" \
    --pid-file="$dir/mariadb/mysqld.pid" --port="$port" --bind-address=127.0.0.1 --skip-name-resolve \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    --innodb-flush-log-at-trx-commit=2 --innodb-buffer-pool-size=128M \
    --tmpdir="$dir/mariadb/tmp" --log-error="$dir/mariadb/err.log" </dev/null >/dev/null 2>&1 &
  until mariadb-admin --no-defaults --socket="$dir/mariadb/mysqld.sock" -uroot ping >/dev/null 2>&1; do
    i=$((i+1)); [ $i -gt 300 ] && { _vz_fail "MariaDB did not start, see $dir/mariadb/err.log"; return 1; }
    sleep 0.1
  done
  mariadb --no-defaults --socket="$dir/mariadb/mysqld.sock" -uroot <<SQL
CREATE USER IF NOT EXISTS 'root'@'127.0.0.1' IDENTIFIED BY '';
GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;
FLUSH PRIVILEGES;
SQL
  export VUZUDA_MYSQL_HOST=127.0.0.1 VUZUDA_MYSQL_PORT=$port VUZUDA_MYSQL_USER=root VUZUDA_MYSQL_PASSWORD=
  export VUZUDA_MYSQL_SOCKET=$dir/mariadb/mysqld.sock
}

# The backends of the private scheduler. Mode 0700 and owned by root: cupsd (as root) then
# runs them as root, so they can write to any output folder.
_vz_write_backends() {
  local bin=$1
  cat >"$bin/rawfile" <<'BE'
#!/bin/sh
# A job's bytes, unchanged, to the file of the device URI (rawfile:/path); the last job wins.
if [ $# -eq 0 ]; then echo 'file rawfile "Unknown" "Raw bytes to a file"'; exit 0; fi
out=${DEVICE_URI#rawfile:}
# Written aside and renamed: a reader never sees half a job.
if [ -n "$6" ]; then cat "$6"; else cat; fi >"$out.part" || { rm -f "$out.part"; exit 1; }
chmod 0644 "$out.part"
mv "$out.part" "$out"
BE
  cat >"$bin/pdffile" <<'BE'
#!/bin/sh
# Each job as a new file <job id>-<title>.pdf in the folder of the device URI (pdffile:/dir).
# Qt sends PDF, which a raw queue passes on as it is; anything else is kept as .prn.
if [ $# -eq 0 ]; then echo 'file pdffile "Unknown" "Each job as a file in a folder"'; exit 0; fi
dir=${DEVICE_URI#pdffile:}
title=$(printf '%s' "$3" | LC_ALL=C tr -c 'A-Za-z0-9._-' '_' | cut -c1-60)
part="$dir/.$1.part"
if [ -n "$6" ]; then cat "$6"; else cat; fi >"$part" || { rm -f "$part"; exit 1; }
ext=prn
[ "$(head -c 5 "$part")" = "%PDF-" ] && ext=pdf
chmod 0644 "$part"
mv "$part" "$dir/$1-${title:-job}.$ext"
BE
  chmod 0700 "$bin/rawfile" "$bin/pdffile"
}

_vz_start_cups() {
  local dir=$1 c=$1/cups i=0 x listen server
  command -v cupsd >/dev/null && command -v lpadmin >/dev/null || _vz_fail "CUPS is not installed" || return 1
  # Printed files of earlier runs stay; everything else starts afresh.
  [ -d "$c" ] && find "$c" -mindepth 1 -maxdepth 1 ! -name pdf -exec rm -rf {} +
  mkdir -p "$c/etc/ppd" "$c/etc/ssl" "$c/cache" "$c/state/certs" "$c/spool/tmp" "$c/log" "$c/lib/backend" "$c/pdf"
  # cupsd checks that the folders of its programs are root's and not writable by others.
  chmod 0755 "$c" "$c/lib" "$c/lib/backend"
  chmod 0777 "$c/pdf"
  # Its own ServerBin: the machine's filters and helpers, the machine's backends and ours.
  for x in /usr/lib/cups/*; do
    [ "$(basename "$x")" = backend ] || ln -s "$x" "$c/lib/$(basename "$x")"
  done
  for x in /usr/lib/cups/backend/*; do
    ln -s "$x" "$c/lib/backend/$(basename "$x")"
  done
  rm -f "$c/lib/backend/rawfile" "$c/lib/backend/pdffile"
  _vz_write_backends "$c/lib/backend"

  # A socket path is limited to 107 bytes; a deep folder falls back to a free local port.
  if [ ${#c} -le 90 ]; then
    listen=$c/cupsd.sock; server=$listen
  else
    server=127.0.0.1:$(_vz_free_port); listen=$server
  fi
  cat >"$c/cups-files.conf" <<EOF
ServerRoot $c/etc
ServerBin $c/lib
DataDir /usr/share/cups
CacheDir $c/cache
StateDir $c/state
RequestRoot $c/spool
TempDir $c/spool/tmp
ServerKeychain $c/etc/ssl
CreateSelfSignedCerts no
Printcap $c/state/printcap
SystemGroup root
ErrorLog $c/log/error_log
AccessLog $c/log/access_log
PageLog $c/log/page_log
EOF
  # Nobody but this machine's own clients reach it, so nothing asks for a password; a job
  # that fails is dropped instead of stopping the queue for the jobs after it.
  cat >"$c/cupsd.conf" <<EOF
Listen $listen
LogLevel warn
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
ErrorPolicy abort-job
MaxJobs 200
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  # Raw queues take any document type.
  printf 'application/octet-stream\n' >"$c/etc/raw.types"
  printf 'application/octet-stream\tapplication/vnd.cups-raw\t0\t-\n' >"$c/etc/raw.convs"

  cupsd -f -c "$c/cupsd.conf" -s "$c/cups-files.conf" </dev/null >"$c/log/cupsd.out" 2>&1 &
  echo $! >"$c/cupsd.pid"
  export CUPS_SERVER=$server
  until [[ "$(lpstat -r 2>/dev/null)" == *"is running"* ]]; do
    i=$((i+1))
    if [ $i -gt 100 ] || ! kill -0 "$(cat "$c/cupsd.pid")" 2>/dev/null; then
      cat "$c/log/cupsd.out" "$c/log/error_log" 2>/dev/null >&2
      _vz_fail "cupsd did not start, see $c/log/"; return 1
    fi
    sleep 0.1
  done
  # "-m raw" warns that raw queues are deprecated; they still pass the bytes on untouched.
  lpadmin -p VUZUDA_PDF -E -v "pdffile:$c/pdf" -m raw -D "PDF files in $c/pdf" >/dev/null 2>&1 &&
    lpadmin -p VUZUDA_RAW -E -v "rawfile:$c/raw.bin" -m raw -D "Raw bytes to $c/raw.bin" >/dev/null 2>&1 ||
    _vz_fail "lpadmin could not add the queues, see $c/log/error_log" || return 1
  export VUZUDA_PDF_PRINTER=VUZUDA_PDF VUZUDA_PDF_OUT=$c/pdf
  export VUZUDA_RAW_PRINTER=VUZUDA_RAW VUZUDA_RAW_OUT=$c/raw.bin
}

_vz_main() {
  local here dir="" cups_only=0 a
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  for a in "$@"; do
    case $a in
      --cups-only) cups_only=1 ;;
      *) dir=$a ;;
    esac
  done
  dir=${dir:-$(dirname "$here")/build/services}
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  export VUZUDA_SERVICES_DIR=$dir
  _vz_stop_script=$here/stop-test-services.sh
  # A previous run in this folder may have left its servers.
  "$_vz_stop_script" "$dir" >/dev/null 2>&1 || true
  if [ $cups_only = 0 ]; then
    _vz_start_mariadb "$dir" || return 1
  fi
  _vz_start_cups "$dir" || return 1
}

# Stops what this shell started; safe to call more than once.
vuzuda_services_stop() {
  [ -n "${VUZUDA_SERVICES_DIR:-}" ] && [ -n "${_vz_stop_script:-}" ] &&
    "$_vz_stop_script" "$VUZUDA_SERVICES_DIR" >/dev/null 2>&1
  return 0
}

if [ "$_vz_sourced" = 1 ]; then
  if ! _vz_main "$@"; then
    vuzuda_services_stop
    return 1
  fi
  trap vuzuda_services_stop EXIT
else
  set -e
  _vz_main "$@" || { vuzuda_services_stop; exit 1; }
  env | grep -E '^(CUPS_SERVER|VUZUDA_(MYSQL|PDF|RAW|SERVICES))' | sed 's/^/export /'
fi
