# A lesson kept in a folder of its own, named as its program (NAME):
#
#   NAME/NAME.cpp          its source
#   NAME/NAME.md           its section of the guide, beginning "## NAME"
#   NAME/NAME.in           its sample input, if it reads standard input
#   NAME/reports/CASE.out  its expected reports: for a lesson that reads,
#   NAME/reports/CASE.in   each with its input, one the same as NAME.in;
#                          for one that reads nothing, reports/report.out
#   NAME/NAME.svg          its picture, if it has one
#
# con_add_lesson(FOLDER) builds the program NAME (on con::console_dos where
# CON_DOS_LINE_ENDS is on) and adds a test of each expected report,
# NAME.CASE, which runs the program on CASE.in (or on no input) and
# compares its standard output with CASE.out, byte for byte (each line end
# CR LF in a build with CON_DOS_LINE_ENDS). Run as a script,
#
#   cmake -DCON_LESSON=FOLDER -P con_lesson.cmake
#
# it checks the folder alone and prints "NAME reads" or "NAME -", or one
# line naming the piece that is missing or misnamed and the file it expected
# (the exit status is then not 0).
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
include_guard(GLOBAL)
# The check of one report against its file (con_report_check.cmake), for a
# test of a project's own: cmake -D... -P ${CON_REPORT_CHECK}. In the cache,
# so that every folder of the project sees it, wherever this was included.
set(CON_REPORT_CHECK ${CMAKE_CURRENT_LIST_DIR}/con_report_check.cmake CACHE INTERNAL "")

# con_check_lesson(FOLDER PROBLEM READS): PROBLEM is "" for a folder that
# holds every piece, else one line that names the first one wrong; READS
# is whether the lesson reads.
function(con_check_lesson folder problem_var reads_var)
  get_filename_component(folder "${folder}" ABSOLUTE)
  get_filename_component(name "${folder}" NAME)
  set(${reads_var} OFF PARENT_SCOPE)
  set(problem "")
  file(GLOB sources RELATIVE ${folder} ${folder}/*.cpp)
  file(GLOB guides RELATIVE ${folder} ${folder}/*.md)
  file(GLOB pictures RELATIVE ${folder} ${folder}/*.svg)
  file(GLOB inputs RELATIVE ${folder} ${folder}/*.in)
  file(GLOB report_inputs RELATIVE ${folder}/reports ${folder}/reports/*.in)
  file(GLOB reports RELATIVE ${folder}/reports ${folder}/reports/*.out)
  set(reads OFF)
  if(EXISTS ${folder}/${name}.in)
    set(reads ON)
  endif()
  if(NOT IS_DIRECTORY ${folder})
    set(problem "the lesson's folder is missing: expected ${folder}/")
  elseif(NOT name MATCHES "^[a-z][a-z0-9_]*$")
    set(problem "the lesson's name, its folder's, is not a program's (a lower-case letter, then lower-case letters, digits or _): ${folder}/")
  elseif(NOT EXISTS ${folder}/${name}.cpp)
    _con_lesson_found("the source is missing: expected ${folder}/${name}.cpp" "${sources}" problem)
  elseif(NOT EXISTS ${folder}/${name}.md)
    _con_lesson_found("the guide's section is missing: expected ${folder}/${name}.md" "${guides}" problem)
  elseif(NOT reads AND (inputs OR report_inputs))
    _con_lesson_found("the sample input is missing: expected ${folder}/${name}.in" "${inputs}" problem)
  elseif(NOT reports)
    set(problem "the expected reports are missing: expected ${folder}/reports/CASE.out")
  elseif(NOT reads AND NOT EXISTS ${folder}/reports/report.out)
    _con_lesson_found("the expected report is misnamed: expected ${folder}/reports/report.out" "${reports}" problem)
  elseif(pictures AND NOT EXISTS ${folder}/${name}.svg)
    _con_lesson_found("the picture is misnamed: expected ${folder}/${name}.svg" "${pictures}" problem)
  else()
    file(STRINGS ${folder}/${name}.md first LIMIT_COUNT 1)
    if(NOT first STREQUAL "## ${name}")
      set(problem "the guide's section does not begin \"## ${name}\": expected it as the first line of ${folder}/${name}.md")
    endif()
    # The page shows the picture the section names, the lesson's own.
    file(READ ${folder}/${name}.md guide)
    string(REGEX MATCHALL "!\\[[^]]*\\]\\([^)]*\\)" shown "${guide}")
    foreach(picture IN LISTS shown)
      string(REGEX REPLACE "^.*\\(([^)]*)\\)$" "\\1" picture "${picture}")
      if(NOT problem AND NOT picture STREQUAL "${name}.svg")
        set(problem "the guide's section shows the picture ${picture}: expected ${folder}/${name}.svg")
      elseif(NOT problem AND NOT EXISTS ${folder}/${name}.svg)
        set(problem "the picture is missing: expected ${folder}/${name}.svg")
      endif()
    endforeach()
    foreach(input IN LISTS report_inputs)
      string(REGEX REPLACE "\\.in$" ".out" report "${input}")
      if(NOT problem AND NOT EXISTS ${folder}/reports/${report})
        set(problem "the expected report for reports/${input} is missing: expected ${folder}/reports/${report}")
      endif()
    endforeach()
    if(reads)
      set(sample_checked OFF)
      foreach(report IN LISTS reports)
        string(REGEX REPLACE "\\.out$" ".in" input "${report}")
        if(NOT problem AND NOT EXISTS ${folder}/reports/${input})
          set(problem "the input of reports/${report} is missing: expected ${folder}/reports/${input}")
        endif()
      endforeach()
      file(SHA256 ${folder}/${name}.in sample)
      foreach(input IN LISTS report_inputs)
        file(SHA256 ${folder}/reports/${input} hash)
        if(hash STREQUAL sample)
          set(sample_checked ON)
        endif()
      endforeach()
      if(NOT problem AND NOT sample_checked)
        set(problem "the sample input's expected report is missing: expected a ${folder}/reports/CASE.in the same as ${name}.in, and its CASE.out")
      endif()
    endif()
  endif()
  set(${problem_var} "${problem}" PARENT_SCOPE)
  set(${reads_var} ${reads} PARENT_SCOPE)
endfunction()

# A missing piece's line, naming the files found in its place, if any.
function(_con_lesson_found line found problem_var)
  if(found)
    list(JOIN found ", " found)
    string(APPEND line " (found ${found})")
  endif()
  set(${problem_var} "${line}" PARENT_SCOPE)
endfunction()

# con_add_lesson(FOLDER): the program and its fixture tests (above). A
# macro, as enable_testing() sets the calling directory's testing on only
# when called in its own scope.
macro(con_add_lesson folder)
  _con_add_lesson(${folder})
  enable_testing()
endmacro()

function(_con_add_lesson folder)
  get_filename_component(folder "${folder}" ABSOLUTE)
  get_filename_component(name "${folder}" NAME)
  con_check_lesson(${folder} problem reads)
  if(problem)
    message(FATAL_ERROR "${problem}")
  endif()
  if(TARGET ${name})
    message(FATAL_ERROR "a program named ${name} exists already: the lesson ${folder}/ needs a name of its own")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder} ${folder}/reports)
  add_executable(${name} ${folder}/${name}.cpp)
  # The platform's signed char, as the project's own programs have it, and
  # its line ends: CR LF where CON_DOS_LINE_ENDS is on (cmake -D in a
  # teacher's project too), as the tests below expect.
  set(layer con::console)
  if(CON_DOS_LINE_ENDS)
    set(layer con::console_dos)
  endif()
  target_link_libraries(${name} PRIVATE ${layer} con::lesson_flags)
  target_compile_options(${name} PRIVATE ${CON_LESSON_CODE_FLAGS})
  # Linked statically where the project's own programs are (CON_STATIC).
  if(CON_STATIC AND NOT MSVC)
    target_link_options(${name} PRIVATE -static)
  endif()

  # In this project's own build, installed with the programs.
  if(CON_INSTALL AND PROJECT_IS_TOP_LEVEL)
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()

  file(GLOB reports ${folder}/reports/*.out)
  foreach(report IN LISTS reports)
    get_filename_component(case ${report} NAME_WLE)
    set(input "")
    if(reads)
      set(input ${folder}/reports/${case}.in)
    endif()
    add_test(NAME ${name}.${case}
             COMMAND ${CMAKE_COMMAND} "-DPROGRAM=$<TARGET_FILE:${name}>" -DEXPECTED=${report} -DINPUT=${input}
                     -DCRLF=${CON_DOS_LINE_ENDS} "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                     -DWORK=${CMAKE_CURRENT_BINARY_DIR}/lesson_reports/${name}.${case}
                     -P ${CON_REPORT_CHECK})
    set_tests_properties(${name}.${case} PROPERTIES LABELS program TIMEOUT 60)
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED CON_LESSON)
  con_check_lesson("${CON_LESSON}" problem reads)
  if(problem)
    message(NOTICE "${problem}")
    # An exit status other than 0; CMake's own words after it are dropped by
    # the callers.
    message(FATAL_ERROR "")
  endif()
  get_filename_component(name "${CON_LESSON}" ABSOLUTE)
  get_filename_component(name "${name}" NAME)
  if(reads)
    message(NOTICE "${name} reads")
  else()
    message(NOTICE "${name} -")
  endif()
endif()
