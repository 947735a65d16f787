# con_label(LABEL TEST...): every test has one of these labels, so that
# `ctest -L LABEL` runs one kind, and the timeout of its kind (seconds).
set(con_timeout_unit 120)      # the layer's own tests and the compile-fail checks
set(con_timeout_program 60)    # each program's fixtures
set(con_timeout_fault 120)     # failures of the surroundings
set(con_timeout_build 300)     # builds as others make them: a teacher's project, another system
set(con_timeout_property 600)  # seeded random inputs checked against a model
set(con_timeout_terminal 60)   # staffreg at a pseudo-terminal
set(con_timeout_fuzz 1200)     # the bounded fuzz runs
set(con_timeout_exhaustive 1800)  # minutes of work each; left out of the presets' test runs
function(con_label label)
  if(NOT DEFINED con_timeout_${label})
    message(FATAL_ERROR "con_label: no such label: ${label}")
  endif()
  set_tests_properties(${ARGN} PROPERTIES LABELS ${label} TIMEOUT ${con_timeout_${label}})
endfunction()

# con_require_labels(): deferred to the end of a folder's CMakeLists.txt,
# stops the configure if a test of that folder was left without its label
# and timeout.
function(con_require_labels)
  get_directory_property(tests TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} LABELS labels)
    get_test_property(${test} TIMEOUT timeout)
    if(NOT labels OR NOT timeout)
      message(FATAL_ERROR "test ${test} has no label or timeout: give it one with con_label")
    endif()
  endforeach()
endfunction()
