// The name lookup as a system that keeps no program name has it: built here
// with the system's own lookups off, it must take the name of the program's
// file, or "program" where the link to that file cannot be read (each build
// says which in EXPECTED_NAME).
#include <errno.h>  // program_invocation_short_name
#include <gtest/gtest.h>

#include "system.hpp"

namespace {

TEST(ProgramNameLookup, TakesTheFileNotTheNameStartedBy) {
  // The name a glibc or musl lookup would give, which this build must not read.
  static char started_by[] = "started_by";
  program_invocation_short_name = started_by;
  EXPECT_STREQ(con::system::program_name(), EXPECTED_NAME);
}

}  // namespace
