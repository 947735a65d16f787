# GoogleTest, for the test programs: the one installed for this build's
# machine (Debian's libgtest-dev), or, where none is found, as in a build
# for another processor, one built with this build, by its compiler, flags
# and toolchain, from the sources Debian installs (googletest) in
# CON_GOOGLETEST_SOURCE. FETCHCONTENT_TRY_FIND_PACKAGE_MODE=NEVER builds it
# from the sources even where one is installed, as for another standard
# library (-stdlib=libc++). Sets con_googletest when GTest::gtest_main
# is there to link, and says why not when it is not.
include(FetchContent)
set(CON_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest's sources, built with this build where no installed GoogleTest is found")
set(con_googletest OFF)
if(EXISTS ${CON_GOOGLETEST_SOURCE}/CMakeLists.txt)
  # GoogleTest alone, built for the tests and never installed with the layer.
  set(BUILD_GMOCK OFF)
  set(INSTALL_GTEST OFF)
  FetchContent_Declare(googletest SOURCE_DIR ${CON_GOOGLETEST_SOURCE} SYSTEM
                       FIND_PACKAGE_ARGS NAMES GTest)
  FetchContent_MakeAvailable(googletest)
else()
  find_package(GTest)
endif()

if(TARGET gtest)
  # Built here: its sources are GoogleTest's, built to its own rules, with
  # none of this project's warnings; its own (-Wall -Wextra) are not ours to
  # act on either, and at -O3 g++ 12 takes gtest.cc's string code for an
  # overlapping copy (-Wrestrict): they are turned off.
  set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
  target_compile_options(gtest PRIVATE $<$<NOT:$<CXX_COMPILER_ID:MSVC>>:-w>)
  target_compile_options(gtest_main PRIVATE $<$<NOT:$<CXX_COMPILER_ID:MSVC>>:-w>)
  # Test programs linked statically take a host lookup that fails, in place
  # of glibc's, which the linker warns of: support/no_host_lookup.cpp.
  if(CMAKE_EXE_LINKER_FLAGS MATCHES "(^| )-static( |$)")
    target_sources(gtest PRIVATE ${CMAKE_CURRENT_LIST_DIR}/support/no_host_lookup.cpp)
  endif()
  set(con_googletest ON)
elseif(NOT TARGET GTest::gtest_main)
  message(WARNING "GoogleTest was not found: the tests are left out, the programs are built. "
                  "To build the tests, install GoogleTest (on Debian: apt install libgtest-dev, "
                  "or its sources: apt install googletest) or name its prefix in CMAKE_PREFIX_PATH.")
else()
  # One installed for another standard library does not link: Debian's is
  # built against libstdc++, so clang++ -stdlib=libc++ cannot use it.
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LIBRARIES GTest::gtest_main)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles([[
#include <gtest/gtest.h>
#include <string>
TEST(GoogleTest, Links) { EXPECT_EQ(std::string("a"), "a"); }
]] CON_GTEST_LINKS)
  unset(CMAKE_REQUIRED_LIBRARIES)
  unset(CMAKE_REQUIRED_QUIET)
  if(CON_GTEST_LINKS)
    set(con_googletest ON)
  else()
    # Checked again at the next configure, once GoogleTest has been mended.
    unset(CON_GTEST_LINKS CACHE)
    message(WARNING
      "The GoogleTest found (${GTest_DIR}) does not link with ${CMAKE_CXX_COMPILER} and "
      "these flags (${CMAKE_CXX_FLAGS}): it was built for another standard library. "
      "The tests are left out, the programs are built. To build GoogleTest with this "
      "build from Debian's sources (apt install googletest), configure a new build folder "
      "with -DFETCHCONTENT_TRY_FIND_PACKAGE_MODE=NEVER.")
  endif()
endif()
