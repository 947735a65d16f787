// Child processes whose standard streams are real descriptors (pipes, files,
// a pseudo-terminal), set up by the test before the child runs.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace test {

// The path of one of the built programs.
std::string program_path(const std::string& name);

// Forks a child that runs setup, then body if there is one, and otherwise
// execs program with its name as its only argument. Output pending in the
// test's own stdio is written out first, so that the child cannot repeat it.
pid_t start_child(const std::function<void()>& setup, const std::string& program);
pid_t start_child(const std::function<void()>& setup, const std::function<void()>& body);

// Waits for the child to end: its exit status, or 128 + the signal that
// ended it. A child still running after seconds is killed, and -1 returned:
// it hung; -2 means it could not be waited for.
int wait_for(pid_t child, int seconds = 10);

// Waits until the child sleeps in a blocking call; false if it has ended, or
// did not block within ten seconds.
bool wait_until_blocked(pid_t child);

// Everything that can be read from fd until its end.
std::string read_all(int fd);

// A pipe; throws if none can be made.
struct pipe_ends {
  int read = -1;
  int write = -1;
};
pipe_ends make_pipe();

// Makes fd the descriptor number, in the child, of one of its standard
// streams; exits with 127 if it cannot.
void put_at(int fd, int number);

}  // namespace test
