#!/usr/bin/env bash
# Stops what start-test-services.sh started under DIR (MariaDB always; cupsd only when
# that script started it). A server that ignores SIGTERM is killed after a time-out.
dir=${1:?usage: stop-test-services.sh DIR}
stop_pid() {
  local pid=$1 i=0
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  kill "$pid" 2>/dev/null
  while kill -0 "$pid" 2>/dev/null; do
    i=$((i+1)); [ $i -gt 100 ] && { kill -9 "$pid" 2>/dev/null; break; }
    sleep 0.1
  done
}
[ -f "$dir/mariadb/mysqld.pid" ] && stop_pid "$(cat "$dir/mariadb/mysqld.pid")"
[ -f "$dir/cups/cupsd.pid" ] && { stop_pid "$(cat "$dir/cups/cupsd.pid")"; rm -f "$dir/cups/cupsd.pid"; }
exit 0
