// con::console: every line end is written as LF.
#include "standard_output.hpp"

constinit con::detail::standard_output_stream con::detail::program_output{standard_output_buffer,
                                                                          false};
