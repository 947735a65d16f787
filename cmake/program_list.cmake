# The one reader of samples/programs.txt. CMake includes it and calls
# con_read_program_list; the scripts (samples/programs.sh) and the page's
# build (web/lessons.mjs) run it as a script, which prints what it read:
#
#   cmake -DCON_PROGRAM_LIST=FILE -P cmake/program_list.cmake
#
# writes one line for each program, in the list's order: its name, then
# "reads" or "-", then, for a lesson kept in a folder of its own, that
# folder as the list gives it. A list that breaks the rule prints the line
# that breaks it, "FILE:LINE: why", on standard error, and the exit status
# is not 0.
#
# The rule, which the top of samples/programs.txt states: a line is blank, a
# comment (its first character other than a blank or tab is #), a program's
# name (a lower-case letter, then lower-case letters, digits or _) followed,
# for a reader, by the word reads, apart by blanks or tabs; or a lesson's
# folder, from the project's top, alone on its line: a path with a / in it,
# whose last part is the lesson's name. A lesson reads if its folder holds
# its sample input, NAME.in.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# con_read_program_list(FILE PROGRAMS READERS [LESSONS]): sets PROGRAMS (the
# names, in order) and READERS from FILE. Given LESSONS, it sets it to the
# lessons' folders (each from the project's top), and leaves the lessons
# out of PROGRAMS and READERS, which then hold the layout's programs. A
# line that breaks the rule stops the configure.
function(con_read_program_list file programs_var readers_var)
  _con_read_program_list(${file} programs readers lessons problem)
  if(problem)
    message(FATAL_ERROR "${problem}")
  endif()
  if(ARGC GREATER 3)
    set(folders "")
    foreach(lesson IN LISTS lessons)
      string(REGEX MATCH "^([^=]*)=(.*)$" lesson "${lesson}")
      list(REMOVE_ITEM programs ${CMAKE_MATCH_1})
      list(REMOVE_ITEM readers ${CMAKE_MATCH_1})
      list(APPEND folders ${CMAKE_MATCH_2})
    endforeach()
    set(${ARGV3} ${folders} PARENT_SCOPE)
  endif()
  set(${programs_var} ${programs} PARENT_SCOPE)
  set(${readers_var} ${readers} PARENT_SCOPE)
endfunction()

function(_con_read_program_list file programs_var readers_var lessons_var problem_var)
  set(programs "")
  set(readers "")
  set(lessons "")
  set(problem "")
  # The top is the list's folder's parent, however the list was named.
  get_filename_component(top ${file} ABSOLUTE)
  get_filename_component(top ${top} DIRECTORY)
  get_filename_component(top ${top} DIRECTORY)
  # Every line, the blank ones too, each without a CR at its end.
  file(STRINGS ${file} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX MATCHALL "[^ \t\r]+" fields "${line}")
    list(LENGTH fields count)
    if(count EQUAL 0 OR line MATCHES "^[ \t]*#")
      continue()
    endif()
    list(GET fields 0 program)
    set(mark "")
    if(count EQUAL 2)
      list(GET fields 1 mark)
    endif()
    set(folder "")
    # A ; would part the line's words as a list does: no name has one.
    if(line MATCHES ";" OR count GREATER 2)
      set(problem "${file}:${number}: not a program, \"reads\", a lesson's folder or a comment: ${line}")
    elseif(program MATCHES "^([A-Za-z0-9_.-]+/)+([a-z][a-z0-9_]*)/?$" AND count EQUAL 1)
      set(folder ${program})
      set(program ${CMAKE_MATCH_2})
      string(REGEX REPLACE "/$" "" folder "${folder}")
      if(EXISTS ${top}/${folder}/${program}.in)
        set(mark reads)
      endif()
    elseif(NOT program MATCHES "^[a-z][a-z0-9_]*$" OR NOT mark MATCHES "^(reads)?$")
      set(problem "${file}:${number}: not a program, \"reads\", a lesson's folder or a comment: ${line}")
    endif()
    if(NOT problem AND program IN_LIST programs)
      set(problem "${file}:${number}: ${program} is on the list already: ${line}")
    endif()
    if(problem)
      break()
    endif()
    list(APPEND programs ${program})
    if(mark STREQUAL "reads")
      list(APPEND readers ${program})
    endif()
    if(folder)
      list(APPEND lessons "${program}=${folder}")
    endif()
  endforeach()
  set(${programs_var} ${programs} PARENT_SCOPE)
  set(${readers_var} ${readers} PARENT_SCOPE)
  set(${lessons_var} ${lessons} PARENT_SCOPE)
  set(${problem_var} "${problem}" PARENT_SCOPE)
endfunction()

# As a script: the list, one program a line, or the line that breaks it.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED CON_PROGRAM_LIST)
  _con_read_program_list(${CON_PROGRAM_LIST} programs readers lessons problem)
  if(problem)
    message(NOTICE "${problem}")
    # An exit status other than 0; CMake's own words after it are dropped by
    # the callers.
    message(FATAL_ERROR "")
  endif()
  foreach(program IN LISTS programs)
    set(mark -)
    if(program IN_LIST readers)
      set(mark reads)
    endif()
    set(folder "")
    foreach(lesson IN LISTS lessons)
      if(lesson MATCHES "^${program}=(.*)$")
        set(folder " ${CMAKE_MATCH_1}")
      endif()
    endforeach()
    message(NOTICE "${program} ${mark}${folder}")
  endforeach()
endif()
