# cmake -DVERSION_FILE=FILE -DVERSION=X.Y.Z -DWORK=DIR -P version_rule.cmake
#
# The package's version file, as installed (FILE, of version X.Y.Z), and as
# its rule writes it for a version before 1.0 and one after, answers each
# request for a version as the rule says (cmake/con_package_version.cmake):
#   the same version, or an older patch of it      met
#   a newer patch of the same minor version        refused
#   an older minor version of the same major       met from 1.0 on, refused before
#   a newer minor version                          refused
#   another major version                          refused
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/con_package_version.cmake)

# answers(FILE REQUEST): sets answered to TRUE when the version file FILE
# meets a find_package request for REQUEST, as find_package asks it.
function(answers file request)
  string(REPLACE "." ";" numbers ${request})
  list(LENGTH numbers PACKAGE_FIND_VERSION_COUNT)
  list(APPEND numbers 0 0 0)
  list(GET numbers 0 PACKAGE_FIND_VERSION_MAJOR)
  list(GET numbers 1 PACKAGE_FIND_VERSION_MINOR)
  list(GET numbers 2 PACKAGE_FIND_VERSION_PATCH)
  set(PACKAGE_FIND_VERSION ${request})
  set(PACKAGE_FIND_NAME con)
  include(${file})
  set(answered FALSE PARENT_SCOPE)
  if(PACKAGE_VERSION_COMPATIBLE AND NOT PACKAGE_VERSION_UNSUITABLE)
    set(answered TRUE PARENT_SCOPE)
  endif()
endfunction()

set(wrong 0)
# check(FILE VERSION): every request of the table above, of FILE at VERSION.
function(check file version)
  string(REPLACE "." ";" parts ${version})
  list(GET parts 0 major)
  list(GET parts 1 minor)
  list(GET parts 2 patch)
  set(older_minor_met FALSE)
  if(major GREATER 0)
    set(older_minor_met TRUE)
  endif()
  math(EXPR newer_major "${major} + 1")
  math(EXPR newer_minor "${minor} + 1")
  math(EXPR newer_patch "${patch} + 1")
  # REQUEST|MET
  set(requests
    "${major}.${minor}|TRUE"
    "${version}|TRUE"
    "${major}.${minor}.${newer_patch}|FALSE"
    "${major}.${newer_minor}|FALSE"
    "${major}.${newer_minor}.0|FALSE"
    "${newer_major}.${minor}|FALSE"
    "${newer_major}.0|FALSE")
  if(patch GREATER 0)
    math(EXPR older_patch "${patch} - 1")
    list(APPEND requests "${major}.${minor}.${older_patch}|TRUE")
  endif()
  if(minor GREATER 0)
    math(EXPR older_minor "${minor} - 1")
    list(APPEND requests "${major}.${older_minor}|${older_minor_met}"
                         "${major}.${older_minor}.99|${older_minor_met}")
  endif()
  if(major GREATER 0)
    math(EXPR older_major "${major} - 1")
    list(APPEND requests "${older_major}.${minor}|FALSE")
  endif()
  foreach(row IN LISTS requests)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 request)
    list(GET row 1 want)
    answers(${file} ${request})
    if(answered STREQUAL want)
      message(STATUS "ok   version ${version} asked for ${request}: met ${answered}")
    else()
      message(STATUS "FAIL version ${version} asked for ${request}: met ${answered}, want ${want}")
      math(EXPR wrong "${wrong} + 1")
    endif()
  endforeach()
  set(wrong ${wrong} PARENT_SCOPE)
endfunction()

check(${VERSION_FILE} ${VERSION})
foreach(version IN ITEMS 0.3.2 1.3.0 2.1.4)
  set(file ${WORK}/conConfigVersion-${version}.cmake)
  con_write_package_version(${file} ${version})
  check(${file} ${version})
endforeach()
if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} requests answered against the rule")
endif()
