/* measure RUNS INPUT PROGRAM [ARGS...]
 *
 * Runs PROGRAM RUNS times with INPUT on its standard input and its standard
 * output thrown away; prints the median wall time in seconds and the peak
 * resident memory of the runs in KiB.
 *
 * The peak is the program's own high-water mark (VmHWM), read while it is
 * stopped on its way out under ptrace. The kernel's ru_maxrss would not do:
 * it also counts the memory of the process that started the program. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <signal.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

/* Runs the program once under ptrace and returns its VmHWM in KiB. */
static long peak_of(char** argv, const char* input) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(input, O_RDONLY), out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) _exit(127);
    ptrace(PTRACE_TRACEME, 0, NULL, NULL);
    execve(argv[0], argv, environ);
    _exit(127);
  }
  int status;
  waitpid(pid, &status, 0); /* stopped at its exec */
  ptrace(PTRACE_SETOPTIONS, pid, NULL, (void*)PTRACE_O_TRACEEXIT);
  ptrace(PTRACE_CONT, pid, NULL, NULL);
  long peak = -1;
  while (waitpid(pid, &status, 0) == pid && !WIFEXITED(status) && !WIFSIGNALED(status)) {
    int signal = 0;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      char path[64], line[256];
      snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
      FILE* file = fopen(path, "r");
      while (file != NULL && fgets(line, sizeof line, file) != NULL) {
        if (strncmp(line, "VmHWM:", 6) == 0) peak = atol(line + 6);
      }
      if (file != NULL) fclose(file);
    } else if (WIFSTOPPED(status)) {
      signal = WSTOPSIG(status);
    }
    ptrace(PTRACE_CONT, pid, NULL, (void*)(long)signal);
  }
  return peak;
}

static int by_value(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: measure RUNS INPUT PROGRAM [ARGS...]\n");
    return 2;
  }
  int runs = atoi(argv[1]);
  if (runs < 1 || runs > 1000) runs = 1;
  double seconds[1000];
  long peak_kib = 0;
  for (int i = 0; i < runs; ++i) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, argv[2], O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    struct timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid;
    if (posix_spawn(&pid, argv[3], &actions, NULL, argv + 3, environ) != 0) {
      perror(argv[3]);
      return 2;
    }
    int status;
    waitpid(pid, &status, 0);
    clock_gettime(CLOCK_MONOTONIC, &end);
    seconds[i] = (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9;
    posix_spawn_file_actions_destroy(&actions);
  }
  for (int i = 0; i < 3 && i < runs; ++i) {
    const long peak = peak_of(argv + 3, argv[2]);
    if (peak > peak_kib) peak_kib = peak;
  }
  qsort(seconds, (size_t)runs, sizeof seconds[0], by_value);
  printf("%.4f %ld\n", seconds[runs / 2], peak_kib);
  return 0;
}
