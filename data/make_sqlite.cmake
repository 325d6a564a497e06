# Builds a SQLite file from schema scripts: cmake -DSQLITE3=... -DOUT=... -DPARTS=a.sql|b.sql -P make_sqlite.cmake
string(REPLACE "|" ";" PARTS "${PARTS}")
foreach(p ${PARTS})
  execute_process(COMMAND ${SQLITE3} ${OUT} ".read ${p}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR err)
    message(FATAL_ERROR "sqlite3 failed on ${p}: ${err}")
  endif()
endforeach()
