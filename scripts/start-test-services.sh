#!/usr/bin/env bash
# Starts the services the tests and the online demo need, each private to this run:
#   - a MariaDB server with its own datadir under $1 (default build/services), on 127.0.0.1
#     and a free port;
#   - the machine's CUPS scheduler (when not running) with a cups-pdf queue and a raw queue
#     that keeps the bytes it receives.
# Source it: it exports how to reach them and stops what it started when the shell exits.
#   VUZUDA_MYSQL_HOST VUZUDA_MYSQL_PORT VUZUDA_MYSQL_USER VUZUDA_MYSQL_PASSWORD VUZUDA_MYSQL_SOCKET
#   VUZUDA_PDF_PRINTER VUZUDA_PDF_OUT VUZUDA_RAW_PRINTER VUZUDA_RAW_OUT
# Run directly, it prints those exports and leaves the services running
# (stop them with scripts/stop-test-services.sh DIR).

_vz_sourced=0
(return 0 2>/dev/null) && _vz_sourced=1

_vz_main() {
  local here root dir
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  root=$(dirname "$here")
  dir=${1:-$root/build/services}
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  export VUZUDA_SERVICES_DIR=$dir

  # --- MariaDB ---------------------------------------------------------------
  "$here/stop-test-services.sh" "$dir" >/dev/null 2>&1 || true
  local port
  port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  rm -rf "$dir/mariadb"
  mkdir -p "$dir/mariadb"
  mariadb-install-db --no-defaults --user=root --datadir="$dir/mariadb/data" \
    --auth-root-authentication-method=normal --skip-test-db >"$dir/mariadb/install.log" 2>&1 || {
      echo "start-test-services: mariadb-install-db failed, see $dir/mariadb/install.log" >&2; return 1; }
  # Test server only: commits need not reach the disk at once.
  mariadbd --no-defaults --user=root --datadir="$dir/mariadb/data" --socket="$dir/mariadb/mysqld.sock" \
    --pid-file="$dir/mariadb/mysqld.pid" --port="$port" --bind-address=127.0.0.1 --skip-name-resolve \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    --innodb-flush-log-at-trx-commit=2 --innodb-buffer-pool-size=128M \
    --log-error="$dir/mariadb/err.log" </dev/null >/dev/null 2>&1 &
  local i=0
  until mariadb-admin --no-defaults --socket="$dir/mariadb/mysqld.sock" -uroot ping >/dev/null 2>&1; do
    i=$((i+1)); [ $i -gt 300 ] && { echo "start-test-services: MariaDB did not start, see $dir/mariadb/err.log" >&2; return 1; }
    sleep 0.1
  done
  mariadb --no-defaults --socket="$dir/mariadb/mysqld.sock" -uroot <<SQL
CREATE USER IF NOT EXISTS 'root'@'127.0.0.1' IDENTIFIED BY '';
GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;
FLUSH PRIVILEGES;
SQL
  export VUZUDA_MYSQL_HOST=127.0.0.1 VUZUDA_MYSQL_PORT=$port VUZUDA_MYSQL_USER=root VUZUDA_MYSQL_PASSWORD=
  export VUZUDA_MYSQL_SOCKET=$dir/mariadb/mysqld.sock

  # --- CUPS --------------------------------------------------------------------
  mkdir -p "$dir/cups/pdf"
  chmod 0777 "$dir/cups/pdf"
  export VUZUDA_PDF_PRINTER=VUZUDA_PDF VUZUDA_PDF_OUT=$dir/cups/pdf
  export VUZUDA_RAW_PRINTER=VUZUDA_RAW VUZUDA_RAW_OUT=$dir/cups/raw.bin
  if [ -w /etc/cups ] && command -v cupsd >/dev/null; then
    local backend=/usr/lib/cups/backend/rawfile
    if [ ! -x "$backend" ]; then
      cat >"$backend" <<'BE'
#!/bin/sh
# Raw bytes of a job to the file named in the device URI (rawfile:/path).
if [ $# -eq 0 ]; then echo 'file rawfile "Unknown" "Raw bytes to a file"'; exit 0; fi
out=${DEVICE_URI#rawfile:}
if [ -n "$6" ]; then cat "$6" >"$out.part"; else cat >"$out.part"; fi
mv "$out.part" "$out"
exit 0
BE
      chmod 0700 "$backend"
    fi
    if [ -f /etc/cups/cups-pdf.conf ]; then
      if grep -q '^Out ' /etc/cups/cups-pdf.conf; then
        sed -i "s|^Out .*|Out $dir/cups/pdf|" /etc/cups/cups-pdf.conf
      else
        echo "Out $dir/cups/pdf" >>/etc/cups/cups-pdf.conf
      fi
    fi
    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
      cupsd -f >"$dir/cups/cupsd.log" 2>&1 </dev/null &
      echo $! >"$dir/cups/cupsd.pid"
      i=0
      until lpstat -r 2>/dev/null | grep -q "is running"; do
        i=$((i+1)); [ $i -gt 100 ] && { echo "start-test-services: cupsd did not start" >&2; return 1; }
        sleep 0.1
      done
    fi
    lpadmin -p VUZUDA_PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd >/dev/null 2>&1 \
      || lpadmin -p VUZUDA_PDF -E -v cups-pdf:/ -m raw
    lpadmin -p VUZUDA_RAW -E -v "rawfile:$dir/cups/raw.bin" -m raw 2>/dev/null
    cupsenable VUZUDA_PDF VUZUDA_RAW 2>/dev/null; cupsaccept VUZUDA_PDF VUZUDA_RAW 2>/dev/null
  else
    echo "start-test-services: CUPS not available; printing tests will fail" >&2
  fi
  return 0
}

if [ "$_vz_sourced" = 1 ]; then
  _vz_main "$@" || return 1
  _vz_stop="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/stop-test-services.sh"
  trap '"$_vz_stop" "$VUZUDA_SERVICES_DIR" >/dev/null 2>&1' EXIT
else
  set -e
  _vz_main "$@"
  env | grep -E '^VUZUDA_(MYSQL|PDF|RAW|SERVICES)' | sed 's/^/export /'
fi
