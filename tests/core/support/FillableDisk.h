#pragma once
// A disk that fills up on demand, for the tests of what a failing write does.

#include <atomic>
#include <cerrno>

#include "files/SafeFile.h"

namespace sorine::test {

// The safe save's steps, with every write failing while the disk is full.
class FillableDisk : public SaveSteps {
 public:
  std::atomic<bool> full = false;     // set by the test while the writing thread may read it
  std::atomic<int> failedWrites = 0;  // writes that failed for a full disk so far
  ssize_t write(int fd, const void* data, size_t size) override {
    if (!full) return SaveSteps::write(fd, data, size);
    ++failedWrites;
    errno = ENOSPC;
    return -1;
  }
};

}  // namespace sorine::test
