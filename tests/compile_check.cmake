# cmake -DCOMMAND=FILE -DSOURCE=FILE [-DCASE=N] [-DFIRST=FLAG] -P compile_check.cmake
#
# Compiles SOURCE, with CASE defined as N, by the compile command in FILE
# (one word a line: the compiler, then its flags), checking it only, with
# FLAG given to the compiler before the command's own flags. The compiler's
# messages are this script's output; it fails when the compile does.
file(STRINGS ${COMMAND} words)
list(POP_FRONT words compiler)
set(case "")
if(DEFINED CASE)
  set(case -DCASE=${CASE})
endif()
execute_process(COMMAND ${compiler} ${FIRST} ${words} ${case} -fsyntax-only ${SOURCE}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} did not compile${case}")
endif()
