# A build for another machine needs a GoogleTest built for that machine.
# With CON_BUILD_GOOGLETEST (the cross presets turn it on), one is built at
# the first configure from the sources Debian installs (apt install
# googletest), with this build's toolchain and compiler, into the prefix
# that GTest_DIR names (PREFIX/lib/cmake/GTest), and kept there: the cross
# presets keep it in build/googletest-PRESET/prefix, its build beside it.
option(CON_BUILD_GOOGLETEST "Build GoogleTest at configure time into the prefix GTest_DIR names, if it is not there yet" OFF)
set(CON_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for CON_BUILD_GOOGLETEST")
if(CON_BUILD_GOOGLETEST AND NOT EXISTS "${GTest_DIR}/GTestConfig.cmake")
  if(NOT GTest_DIR MATCHES "^(.+)/lib/cmake/GTest$")
    message(FATAL_ERROR "CON_BUILD_GOOGLETEST builds GoogleTest into PREFIX, for GTest_DIR=PREFIX/lib/cmake/GTest; "
                        "GTest_DIR is '${GTest_DIR}'")
  endif()
  set(googletest_prefix ${CMAKE_MATCH_1})
  get_filename_component(googletest_build ${googletest_prefix} DIRECTORY)
  set(googletest_build ${googletest_build}/build)
  if(NOT EXISTS ${CON_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(WARNING "No GoogleTest sources in ${CON_GOOGLETEST_SOURCE} to build for this machine: "
                    "install them (on Debian: apt install googletest), or name them in "
                    "CON_GOOGLETEST_SOURCE, and configure again.")
  else()
    message(STATUS "Building GoogleTest for ${CMAKE_SYSTEM_PROCESSOR} from ${CON_GOOGLETEST_SOURCE} "
                   "into ${googletest_prefix}")
    set(googletest_arguments -G ${CMAKE_GENERATOR} -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF
        -DCMAKE_INSTALL_PREFIX=${googletest_prefix} -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
        "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}")
    if(CMAKE_TOOLCHAIN_FILE)
      list(APPEND googletest_arguments -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
    endif()
    set(googletest_log ${googletest_build}.log)
    file(REMOVE_RECURSE ${googletest_build})
    file(MAKE_DIRECTORY ${googletest_build})
    foreach(step IN ITEMS "-S;${CON_GOOGLETEST_SOURCE};-B;${googletest_build};${googletest_arguments}"
                          "--build;${googletest_build}" "--install;${googletest_build}")
      execute_process(COMMAND ${CMAKE_COMMAND} ${step} RESULT_VARIABLE status
                      OUTPUT_FILE ${googletest_log} ERROR_FILE ${googletest_log})
      if(NOT status EQUAL 0)
        list(JOIN step " " command)
        message(WARNING "Building GoogleTest failed (cmake ${command}): see ${googletest_log}")
        break()
      endif()
    endforeach()
  endif()
endif()
