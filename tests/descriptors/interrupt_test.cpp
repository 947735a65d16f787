// A signal whose handler is installed without SA_RESTART interrupts the
// blocking read or write it arrives in. The console must take that as no
// failure: the call is made again, the report is complete, the status 0.
// The child here is the console layer itself, in a forked test process, as
// a program that handled signals would be.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <con/console.hpp>
#include "child.hpp"

namespace {

void on_signal(int) {}

// In the child: SIGUSR1 handled, and blocking calls not restarted after it.
void handle_signals_without_restart() {
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  if (sigaction(SIGUSR1, &action, nullptr) != 0) _exit(127);
}

// Interrupts the child where it sleeps, then waits until it sleeps again.
bool interrupt(pid_t child) {
  if (!test::wait_until_blocked(child)) return false;
  kill(child, SIGUSR1);
  return test::wait_until_blocked(child);
}

TEST(Interrupted, ReadIsMadeAgain) {
  const test::pipe_ends in = test::make_pipe(), out = test::make_pipe(), err = test::make_pipe();
  const pid_t child = test::start_child(
      [&] {
        test::put_at(in.read, 0);
        test::put_at(out.write, 1);
        test::put_at(err.write, 2);
        handle_signals_without_restart();
      },
      [] {
        char word[20] = "";
        for (int i = 0; i < 6; ++i) {
          con::scanf("%s", word);
          con::printf("%s|", word);
        }
        std::exit(0);  // the console writes out and reports as a program's end does
      });
  close(in.read);
  close(out.write);
  close(err.write);

  // Each word arrives only after two signals have met the read waiting for it.
  int interrupted = 0;
  for (const std::string word : {"Ko ", "Orlun\n", "Dag\t", "fei ", "x\r\n", "y "}) {
    for (int twice = 0; twice < 2; ++twice) interrupted += interrupt(child);
    ASSERT_EQ(write(in.write, word.data(), word.size()), static_cast<ssize_t>(word.size()));
  }
  close(in.write);

  EXPECT_EQ(test::read_all(out.read), "Ko|Orlun|Dag|fei|x|y|");
  EXPECT_EQ(test::read_all(err.read), "");
  EXPECT_EQ(test::wait_for(child), 0);
  EXPECT_EQ(interrupted, 12);
  close(out.read);
  close(err.read);
}

// The pipe holds one page, and the reader takes it only after the writer
// has been interrupted twice: once with part of its block written (the call
// returns a short count), once with none of it (the call fails with EINTR).
TEST(Interrupted, WriteIsMadeAgainAndTheRestWritten) {
  const test::pipe_ends out = test::make_pipe(), err = test::make_pipe();
  const int page = fcntl(out.write, F_SETPIPE_SZ, 4096);
  ASSERT_GT(page, 0);
  std::string expected;
  for (int i = 0; i < 3000; ++i) expected += std::to_string(i) + ": the quick brown fox|";
  const pid_t child = test::start_child(
      [&] {
        const int in = open("/dev/null", O_RDONLY);
        test::put_at(in, 0);
        test::put_at(out.write, 1);
        test::put_at(err.write, 2);
        handle_signals_without_restart();
      },
      [] {
        for (std::int16_t i = 0; i < 3000; ++i) con::printf("%d: the quick brown fox|", i);
        std::exit(0);
      });
  close(out.write);
  close(err.write);
  ASSERT_EQ(fcntl(out.read, F_SETFL, O_NONBLOCK), 0);

  std::string got;
  int interrupted = 0;
  char block[65536];
  // At most one pipe's worth at a time, so that the writer blocks again.
  auto take_what_is_there = [&] {
    const ssize_t size = read(out.read, block, page);
    if (size > 0) got.append(block, size);
  };
  for (;;) {
    // Once the whole report is in the pipe, the child is no longer writing.
    int waiting = 0;
    ioctl(out.read, FIONREAD, &waiting);
    if (got.size() + waiting >= expected.size() || !test::wait_until_blocked(child)) break;
    for (int twice = 0; twice < 2; ++twice) interrupted += interrupt(child);
    take_what_is_there();
  }
  ASSERT_EQ(fcntl(out.read, F_SETFL, 0), 0);
  got += test::read_all(out.read);

  EXPECT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
  EXPECT_EQ(test::read_all(err.read), "");
  EXPECT_EQ(test::wait_for(child), 0);
  EXPECT_GE(interrupted, 2 * (static_cast<int>(expected.size()) / page - 2));
  close(out.read);
  close(err.read);
}

}  // namespace
