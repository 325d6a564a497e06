#!/usr/bin/env bash
# Stops what start-test-services.sh started under DIR: its MariaDB server and its CUPS
# scheduler, each by the PID it recorded. A server that ignores SIGTERM is killed after a
# time-out.
dir=${1:?usage: stop-test-services.sh DIR}
# A PID file can outlive its process; the PID may belong to someone else by now.
stop_pid() {
  local pid=$1 name=$2 i=0
  [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$name" ] || return 0
  kill "$pid" 2>/dev/null
  while kill -0 "$pid" 2>/dev/null; do
    i=$((i+1)); [ $i -gt 100 ] && { kill -9 "$pid" 2>/dev/null; break; }
    sleep 0.1
  done
}
[ -f "$dir/mariadb/mysqld.pid" ] && stop_pid "$(cat "$dir/mariadb/mysqld.pid")" mariadbd
[ -f "$dir/cups/cupsd.pid" ] && { stop_pid "$(cat "$dir/cups/cupsd.pid")" cupsd; rm -f "$dir/cups/cupsd.pid"; }
exit 0
