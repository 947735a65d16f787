// con::console_dos: every line end is written as CR LF, as DOS text mode
// writes it.
#include "standard_output.hpp"

constinit con::detail::standard_output_stream con::detail::program_output{standard_output_buffer,
                                                                          true};
