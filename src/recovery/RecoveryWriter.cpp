#include "recovery/RecoveryWriter.h"

#include <unistd.h>

#include <utility>

#include "files/DrawingFile.h"
#include "model/Error.h"

namespace sorine {

namespace {

void saveWith(SaveSteps& steps, const std::string& path, std::span<const uint8_t> bytes) {
  SafeFileWriter writer(path, steps);
  writer.write(bytes);
  writer.commit();
}

std::string failureMessage(const std::string& error) {
  return "回復用のコピーを書き込めません。" + error + "書き込めるようになるまで試し続けます。";
}

}  // namespace

RecoveryWriter::RecoveryWriter(std::string folder, SaveSteps* steps)
    : folder_(std::move(folder)),
      steps_(steps ? steps : &ownSteps_),
      thread_([this](std::stop_token stop) { run(stop); }) {}

RecoveryWriter::~RecoveryWriter() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

void RecoveryWriter::post(RecoverySnapshot snapshot) {
  {
    const std::lock_guard lock(mutex_);
    if (ended_) return;
    waiting_ = std::move(snapshot);
  }
  wake_.notify_all();
}

void RecoveryWriter::whenWritten(std::function<void()> callback) {
  std::unique_lock lock(mutex_);
  acquire(lock);  // a callback in progress ends first
  whenWritten_ = std::move(callback);
  busy_ = false;
  lock.unlock();
  wake_.notify_all();
}

void RecoveryWriter::run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (wake_.wait(lock, stop, [this] { return waiting_ && !busy_; })) {
    const RecoverySnapshot snapshot = std::move(*waiting_);
    waiting_.reset();
    busy_ = true;
    lock.unlock();
    std::optional<std::string> failure;
    try {
      write(snapshot);
    } catch (const std::exception& error) {
      failure = error.what();
    }
    lock.lock();
    record(failure);
    const std::function<void()> callback = whenWritten_;
    lock.unlock();
    if (callback) callback();  // still holding the files: whenWritten({}) then waits for it
    lock.lock();
    busy_ = false;
    wake_.notify_all();
  }
}

void RecoveryWriter::acquire(std::unique_lock<std::mutex>& lock) {
  wake_.wait(lock, [this] { return !busy_; });
  busy_ = true;
}

void RecoveryWriter::release() {
  {
    const std::lock_guard lock(mutex_);
    busy_ = false;
  }
  wake_.notify_all();
}

void RecoveryWriter::writeNow(const RecoverySnapshot& snapshot) {
  {
    std::unique_lock lock(mutex_);
    if (ended_) return;
    acquire(lock);
    waiting_.reset();
  }
  std::optional<std::string> failure;
  try {
    write(snapshot);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  {
    const std::lock_guard lock(mutex_);
    record(failure);
  }
  release();
  if (failure) throw Error(*failure);
}

void RecoveryWriter::write(const RecoverySnapshot& snapshot) {
  if (!lock_.held()) {
    if (snapshot.keepsNothing()) return;  // nothing kept yet, and nothing to keep
    lock_ = takeNewCopy(folder_);
  }
  const CopyPaths paths = lock_.paths();
  if (snapshot.keepsNothing()) {
    ::unlink(paths.state.c_str());
    ::unlink(paths.drawing.c_str());
    written_.reset();
    return;
  }
  RecoveryState side = snapshot.side;
  if (!snapshot.drawing) {
    ::unlink(paths.drawing.c_str());
    written_.reset();
  } else if (snapshot.drawing != written_) {
    const DrawingPart& d = *snapshot.drawing;
    const std::vector<uint8_t> bytes = encodeDrawing(d.Width, d.Height, d.Heads, d.Slots);
    written_.reset();  // until the new one is in place, the one on disk is unknown
    saveWith(*steps_, paths.drawing, bytes);
    written_ = snapshot.drawing;
    writtenDigest_ = drawingDigest(bytes);
  }
  side.DrawingDigest = snapshot.drawing ? writtenDigest_ : 0;
  saveWith(*steps_, paths.state, encodeRecoveryState(side));
}

void RecoveryWriter::record(const std::optional<std::string>& failure) {
  if (!failure) {
    failing_ = reported_ = false;
    return;
  }
  failing_ = true;
  failure_ = failureMessage(*failure);
}

std::optional<std::string> RecoveryWriter::failureToReport() {
  const std::lock_guard lock(mutex_);
  if (!failing_ || reported_) return std::nullopt;
  reported_ = true;
  return failure_;
}

bool RecoveryWriter::failing() const {
  const std::lock_guard lock(mutex_);
  return failing_;
}

void RecoveryWriter::adopt(CopyLock found) {
  {
    std::unique_lock lock(mutex_);
    if (ended_) return;
    acquire(lock);
  }
  lock_.removeCopy();
  lock_ = std::move(found);
  written_.reset();
  release();
}

void RecoveryWriter::removeCopy() {
  {
    std::unique_lock lock(mutex_);
    ended_ = true;
    waiting_.reset();
    acquire(lock);
  }
  lock_.removeCopy();
  release();
}

CopyPaths RecoveryWriter::paths() {
  {
    std::unique_lock lock(mutex_);
    acquire(lock);
  }
  const CopyPaths paths = lock_.held() ? lock_.paths() : CopyPaths{};
  release();
  return paths;
}

}  // namespace sorine
