#pragma once
// What a piece of work costs when it runs in a process of its own, so that its peak memory is
// its alone: the child's CPU time (user and system), the wall time from fork to exit, and its
// peak resident memory (ru_maxrss).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace sorine::bench {

struct ChildCost {
  double cpuSeconds = 0;
  double wallSeconds = 0;
  double peakMiB = 0;
};

inline double seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Runs `work` in a child process (or, with `program`, the program) and returns its cost; -1
// everywhere when the child does not exit with status 0.
inline ChildCost costOf(const std::function<void()>& work,
                        const std::vector<std::string>& program = {}) {
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    if (!program.empty()) {
      std::vector<char*> argv;
      for (const std::string& a : program) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    work();
    ::_exit(0);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {-1, -1, -1};
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), wall,
          static_cast<double>(usage.ru_maxrss) / 1024.0};
}

}  // namespace sorine::bench
