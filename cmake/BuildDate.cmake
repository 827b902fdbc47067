# Run at every build (cmake -DOUTPUT=<file> -P BuildDate.cmake): writes the build date as a C compiler
# spells __DATE__ ("Dec 14 2026", "Jan  4 2027": English month, day padded with a blank, year) into a
# source file, and rewrites the file only when the date changed, so that a second build on the same
# day compiles nothing. SOURCE_DATE_EPOCH, when set, fixes the date (reproducible builds).
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
string(TIMESTAMP _month "%m")
string(TIMESTAMP _day "%d")
string(TIMESTAMP _year "%Y")
math(EXPR _month_index "${_month} - 1")
list(GET _months ${_month_index} _month_name)
string(REGEX REPLACE "^0" " " _day "${_day}")
set(_text "// Written by cmake/BuildDate.cmake at build time.\n#include \"ui/embedded_data.h\"\n\nconst char kBuildDateText[] = \"${_month_name} ${_day} ${_year}\";\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" _old)
endif()
if(NOT _old STREQUAL _text)
  file(WRITE "${OUTPUT}" "${_text}")
endif()
