#pragma once
// Writes recovery copies on a thread of its own, with the same safe save as every file of the
// program: the drawing file first (only when the drawing changed since the last one written),
// then the side file, which names the drawing's digest, so that a side file is never taken
// with a drawing it was not written with. The copy's lock is taken at the first write.
//
// A write that fails is recorded and reported once (failureToReport) until one succeeds again;
// the caller tries again with a newer snapshot. When the copy's name holds what is not the
// program's own file (a FIFO, another user's file), a new copy of its own takes the write. A
// folder that may not hold copies (UntrustedFolder) ends writing for good, reported once.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "files/RecoveryFolder.h"
#include "files/SafeFile.h"
#include "recovery/RecoverySnapshot.h"

namespace sorine {

class RecoveryWriter {
 public:
  // Copies go to `folder`. `steps` are the system calls of the safe save (a test's own makes
  // them fail); they must outlive the writer.
  explicit RecoveryWriter(std::string folder, SaveSteps* steps = nullptr);
  // Lets the write in progress finish; a snapshot still waiting is dropped.
  ~RecoveryWriter();
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;

  // Hands a snapshot to the writing thread. A snapshot still waiting is replaced: only the
  // newest is written.
  void post(RecoverySnapshot snapshot);
  // Runs on the writing thread after each of its writes, failed or not. Once this returns, the
  // earlier callback runs no more.
  void whenWritten(std::function<void()> callback);
  // Writes at once on the calling thread, after the write in progress; drops a waiting
  // snapshot, which is older. Throws Error (and records it, as a failed write).
  void writeNow(const RecoverySnapshot& snapshot);

  // The message for a failed write, once: nothing again until a write has succeeded.
  std::optional<std::string> failureToReport();
  // Whether the last write failed, to be tried again.
  bool failing() const;
  // Whether writing has ended for good: the copy was removed, or the folder may not hold copies.
  bool ended() const;
  // The folder may not hold copies (`message` says why): nothing is written from now on, and the
  // message is reported once.
  void refuseFolder(const std::string& message);

  // Takes a copy found at start over as this program's own: the next write replaces it, and
  // the copy written so far, if any, is removed.
  void adopt(CopyLock lock);
  // Ends writing for good and removes this program's copy: its files and its lock.
  void removeCopy();
  // The files of this program's copy; empty names before its lock is taken.
  CopyPaths paths();

 private:
  void run(std::stop_token stop);
  // The files are the caller's until it calls release(); waits for the write in progress.
  void acquire(std::unique_lock<std::mutex>& lock);
  void release();
  struct Failure {
    std::string message;
    bool untrusted = false;  // the folder may not hold copies
  };
  std::optional<Failure> tryWrite(const RecoverySnapshot& snapshot);
  void write(const RecoverySnapshot& snapshot);      // throws Error
  void writeCopy(const RecoverySnapshot& snapshot);  // throws Error
  void record(const std::optional<Failure>& failure);

  const std::string folder_;
  SaveSteps ownSteps_;
  SaveSteps* const steps_;

  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::optional<RecoverySnapshot> waiting_;
  bool busy_ = false;  // someone writes the files
  bool ended_ = false;
  bool failing_ = false, reported_ = false;
  std::string failure_;  // the message to report; empty after a write that succeeded
  std::function<void()> whenWritten_;

  // Only the one who holds the files (busy_) touches these.
  CopyLock lock_;
  std::shared_ptr<const DrawingPart> written_;  // the drawing on disk, and its digest
  uint64_t writtenDigest_ = 0;

  std::jthread thread_;  // last: it starts once everything above is made
};

}  // namespace sorine
