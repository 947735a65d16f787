#include "child.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "process.hpp"

namespace test {
namespace {

using clock = std::chrono::steady_clock;

pid_t fork_child(const std::function<void()>& run) {
  // A child that ends early must fail the test, not kill it by SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (child == 0) {
    std::signal(SIGPIPE, SIG_DFL);
    run();
    _exit(127);
  }
  return child;
}

// The child's scheduling state as /proc shows it: 'R' running, 'S' asleep
// in a blocking call, 'Z' ended; 0 when it is gone.
char state_of(pid_t child) {
  std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
  std::stringstream text;
  text << stat.rdbuf();
  const std::string line = text.str();
  const std::size_t name_end = line.rfind(')');  // the name may hold blanks
  return name_end == std::string::npos || name_end + 2 >= line.size() ? 0 : line[name_end + 2];
}

}  // namespace

std::string program_path(const std::string& name) {
  return std::string(PROGRAM_DIR) + "/" + name;
}

pid_t start_child(const std::function<void()>& setup, const std::string& program) {
  std::vector<std::string> command = command_for(program);
  const std::vector<char*> arguments = arguments_of(command);
  return fork_child([&] {
    setup();
    execvp(arguments[0], arguments.data());
  });
}

pid_t start_child(const std::function<void()>& setup, const std::function<void()>& body) {
  return fork_child([&] {
    setup();
    body();
  });
}

int wait_for(pid_t child, int seconds) {
  const auto deadline = clock::now() + std::chrono::seconds(seconds);
  int status;
  for (;;) {
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) break;
    if (ended < 0 && errno != EINTR) return -2;
    if (clock::now() > deadline) {
      kill(child, SIGKILL);
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool wait_until_blocked(pid_t child) {
  const auto deadline = clock::now() + std::chrono::seconds(10);
  for (char state; (state = state_of(child)) != 'S';) {
    if (state == 'Z' || state == 0 || clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  return true;
}

std::string read_all(int fd) {
  std::string all;
  char block[65536];
  for (ssize_t got; (got = read(fd, block, sizeof block)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    all.append(block, static_cast<std::size_t>(got));
  }
  return all;
}

pipe_ends make_pipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0)
    throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  return {ends[0], ends[1]};
}

void put_at(int fd, int number) {
  // dup2 clears close-on-exec on the copy; when fd is already number, the
  // flag must be cleared by hand.
  if (fd == number ? fcntl(fd, F_SETFD, 0) != 0 : dup2(fd, number) != number) _exit(127);
}

}  // namespace test
