# Run by ctest (test "format_check"): every C++ file of src/, tests/, bench/ and tools/
# is formatted as .clang-format says. Fails naming the files and lines that are not.
#   cmake -DCLANG_FORMAT=<program> -DSOURCE_DIR=<repository> -P FormatCheck.cmake

if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format is not installed (scripts/install-deps.sh installs it)")
endif()
set(files "")
foreach(dir src tests bench tools)
  file(GLOB_RECURSE found ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
  list(APPEND files ${found})
endforeach()
# Paths listed in .clang-format-ignore (as newer clang-format versions read it) are left out.
if(EXISTS ${SOURCE_DIR}/.clang-format-ignore)
  file(STRINGS ${SOURCE_DIR}/.clang-format-ignore ignored REGEX "^[^#]")
  foreach(path ${ignored})
    string(STRIP "${path}" path)
    list(REMOVE_ITEM files ${SOURCE_DIR}/${path})
  endforeach()
endif()
list(SORT files)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE result
                ERROR_VARIABLE report)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Not formatted as .clang-format says (clang-format -i fixes it):\n${report}")
endif()
list(LENGTH files count)
message(STATUS "${count} files formatted")
