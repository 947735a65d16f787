/*
 * Starts a program with its three standard streams on pipes, feeds it the input while collecting
 * both outputs in a single poll loop, then reaps it and turns its end into one number. The command
 * is built as strings first and then viewed as a null-terminated pointer list for the spawn.
 * System call failures become exceptions carrying the errno text. The remaining helpers convert or
 * load bytes for comparing and showing reports.
 */
#include "process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace test {
namespace {

void must(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

std::vector<std::string> command_for(const std::string& program) {
  // The emulator's words, as C string literals, from the build (empty in a
  // native build).
  std::vector<std::string> command = {CON_EMULATOR};
  command.push_back(program);
  return command;
}

std::vector<char*> arguments_of(std::vector<std::string>& command) {
  std::vector<char*> arguments;
  // The pointers stay good only while command lives and neither it nor its words are changed.
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  return arguments;
}

outcome run(const std::string& program, const std::string& input) {
  int in[2], out[2], err[2];
  // Close-on-exec keeps these ends out of children spawned by other threads, where a stray write
  // end would hold back end of file. The dup2 copies made for 0, 1 and 2 lose the flag.
  must(pipe2(in, O_CLOEXEC) == 0 && pipe2(out, O_CLOEXEC) == 0 && pipe2(err, O_CLOEXEC) == 0,
       "pipe");
  // A program may end without reading all its input; that is no fault here.
  std::signal(SIGPIPE, SIG_IGN);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, so the child gets the default action back.
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  std::vector<std::string> command = command_for(program);
  const std::vector<char*> argv = arguments_of(command);
  pid_t pid;
  // The emulator, if there is one, is found on the PATH.
  const int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The parent must drop its copies of the child's ends, or reads below would never see end of
  // file.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (spawned != 0) {
    // posix_spawnp returns its error number, while must reads errno.
    errno = spawned;
    must(false, program.c_str());
  }

  // Feed and drain at once, so that neither side can block the other.
  outcome result;
  std::size_t fed = 0;
  // Once closed, the number in[1] may already name another thread's new pipe,
  // so it must not be touched again.
  if (input.empty())
    close(in[1]);
  else
    fcntl(in[1], F_SETFL, O_NONBLOCK);
  bool out_open = true, err_open = true, in_open = !input.empty();
  while (out_open || err_open) {
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
    must(poll(fds, in_open ? 3 : 2, -1) >= 0 || errno == EINTR, "poll");
    char block[65536];
    for (int k = 0; k < 2; ++k) {
      // A hang-up without data still needs the read, whose 0 marks the stream as finished.
      if (!(fds[k].revents & (POLLIN | POLLHUP))) continue;
      const ssize_t got = read(fds[k].fd, block, sizeof block);
      if (got > 0) {
        (k == 0 ? result.out : result.err).append(block, got);
      } else {
        (k == 0 ? out_open : err_open) = false;
      }
    }
    if (in_open && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t put = write(in[1], input.data() + fed, input.size() - fed);
      if (put > 0) fed += put;
      // A full pipe (EAGAIN) waits for the next poll; any other error, such as EPIPE, ends the
      // feeding. Closing gives the child its end of input.
      if ((put < 0 && errno != EAGAIN) || fed == input.size()) {
        close(in[1]);
        in_open = false;
      }
    }
  }
  if (in_open) close(in[1]);
  close(out[0]);
  close(err[0]);
  int status;
  while (waitpid(pid, &status, 0) < 0) must(errno == EINTR, "waitpid");
  // Death by signal 11 gives 139.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::string visible(const std::string& bytes) {
  std::string shown;
  for (unsigned char c : bytes) {
    if (c == '\n') {
      shown += "\\n\n";
    } else if (c >= 32 && c < 127 && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      shown += escape;
    }
  }
  return shown;
}

std::string with_crlf(const std::string& text) {
  std::string converted;
  for (char c : text) {
    // A CR already there is kept, so "\r\n" becomes "\r\r\n".
    if (c == '\n') converted += '\r';
    converted += c;
  }
  return converted;
}

std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace test
