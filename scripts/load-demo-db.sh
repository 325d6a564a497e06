#!/usr/bin/env bash
# Loads the demo data.
#   load-demo-db.sh --mysql NAME     the demo shared database NAME on the server of
#                                    start-test-services.sh (label tables, the maker's tables
#                                    with a small Czech catalogue, the settings row), and a login
#                                    NAME with an empty password, as the program's first attempt uses
#   load-demo-db.sh --sqlite FILE    the demo catalogue into a local database (cenik, cenikcj, moridla),
#                                    the delivered templates and the demo settings row
#   load-demo-db.sh --central NAME   the demo central catalogue database NAME (seed treatments with their
#                                    substances) on the same server, and a login "kobrixlinux" with an
#                                    empty password that may only read it
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
data=$(dirname "$here")/data
mode=${1:?usage}; target=${2:?usage}

# The inserts of the named tables from the catalogue file.
pick_tables() {
  awk -v want=" $* " '/^-- table: /{t=$3; next} index(want, " " t " ") {print}' "$data/demo/catalogue_data.sql"
}

case $mode in
  --mysql)
    : "${VUZUDA_MYSQL_PORT:?start the services first (scripts/start-test-services.sh)}"
    my=(mariadb --no-defaults -h127.0.0.1 -P"$VUZUDA_MYSQL_PORT" -uroot --default-character-set=utf8mb4)
    "${my[@]}" -e "DROP DATABASE IF EXISTS \`$target\`; CREATE DATABASE \`$target\` CHARACTER SET cp1250;
      CREATE USER IF NOT EXISTS '$target'@'127.0.0.1' IDENTIFIED BY '';
      GRANT ALL ON \`$target\`.* TO '$target'@'127.0.0.1';"
    cat "$data/schema/shared_labels_mysql.sql" "$data/demo/maker_tables_mysql.sql" \
        "$data/demo/catalogue_data.sql" "$data/demo/shared_settings.sql" | "${my[@]}" "$target"
    # The delivered templates become the first templates of the catalogue.
    "${my[@]}" "$target" -e "$(bash "$here/load-demo-db.sh" --template-sql mysql)"
    ;;
  --central)
    : "${VUZUDA_MYSQL_PORT:?start the services first (scripts/start-test-services.sh)}"
    my=(mariadb --no-defaults -h127.0.0.1 -P"$VUZUDA_MYSQL_PORT" -uroot --default-character-set=utf8mb4)
    "${my[@]}" -e "DROP DATABASE IF EXISTS \`$target\`; CREATE DATABASE \`$target\` CHARACTER SET cp1250;
      CREATE USER IF NOT EXISTS 'kobrixlinux'@'127.0.0.1' IDENTIFIED BY '';
      GRANT SELECT ON \`$target\`.* TO 'kobrixlinux'@'127.0.0.1';"
    "${my[@]}" "$target" <"$data/demo/central_catalogue_mysql.sql"
    ;;
  --sqlite)
    n=$(sqlite3 "$target" "select count(*) from cenik")
    [ "$n" = 0 ] && pick_tables cenik cenikcj moridla | sqlite3 "$target"
    n=$(sqlite3 "$target" "select count(*) from nnavesky_vzory")
    [ "$n" = 0 ] && sqlite3 "$target" "$(bash "$here/load-demo-db.sh" --template-sql sqlite)"
    # The demo producer's settings row, so label numbers get an applicant code at once.
    n=$(sqlite3 "$target" "select count(*) from nnavesky_nast where pc = '00' and ifnull(regcislo, '') <> ''")
    [ "$n" = 0 ] && sqlite3 "$target" <"$data/demo/shared_settings.sql"
    ;;
  --template-sql)
    # Statements that put the delivered templates into nnavesky_vzory (file contents read by the server).
    for t in osivo:"Uznané osivo" brambory:"Sadbové brambory" smes:"Směs osiv"; do
      typ=${t%%:*}; popis=${t#*:}; f="$data/templates/$typ.fr3"
      if [ "$target" = mysql ]; then
        echo "CREATE TABLE IF NOT EXISTS nnavesky_vzory (id int(6) NOT NULL AUTO_INCREMENT, popis varchar(50) NOT NULL DEFAULT '', oznaceni varchar(50) NOT NULL DEFAULT '', bmp mediumblob, fr3 mediumtext, zrusena char(1) NOT NULL DEFAULT 'N', pc_vzory varchar(255) DEFAULT '', PRIMARY KEY (id)) ENGINE=MyISAM DEFAULT CHARSET=cp1250;"
        echo "INSERT INTO nnavesky_vzory (popis, oznaceni, fr3, zrusena, pc_vzory) VALUES ('$popis', '${typ}1', CONVERT(LOAD_FILE('$f') USING utf8mb4), 'N', '');"
      else
        echo "INSERT INTO nnavesky_vzory (popis, oznaceni, fr3, zrusena, pc_vzory) VALUES ('$popis', '${typ}1', CAST(readfile('$f') AS TEXT), 'N', '');"
      fi
    done
    ;;
  *) echo "usage: load-demo-db.sh --mysql NAME | --central NAME | --sqlite FILE | --template-sql mysql|sqlite" >&2; exit 2 ;;
esac
