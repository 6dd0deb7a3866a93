#include "recovery/RecoveryWriter.h"

#include <unistd.h>

#include <utility>

#include "files/DrawingFile.h"
#include "model/Error.h"

namespace sorine {

namespace {

void saveWith(SaveSteps& steps, const std::string& path, std::span<const uint8_t> bytes) {
  SafeFileWriter writer(path, steps, SaveTarget::PrivateFile);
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
    const std::optional<Failure> failure = tryWrite(snapshot);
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
  const std::optional<Failure> failure = tryWrite(snapshot);
  {
    const std::lock_guard lock(mutex_);
    record(failure);
  }
  release();
  if (failure) throw Error(failure->message);
}

std::optional<RecoveryWriter::Failure> RecoveryWriter::tryWrite(const RecoverySnapshot& snapshot) {
  try {
    write(snapshot);
  } catch (const UntrustedFolder& error) {
    return Failure{error.what(), true};
  } catch (const std::exception& error) {
    return Failure{error.what(), false};
  }
  return std::nullopt;
}

void RecoveryWriter::write(const RecoverySnapshot& snapshot) {
  try {
    writeCopy(snapshot);
  } catch (const RefusedFile&) {
    if (!lock_.held()) throw;
    // The copy's name holds what is not the program's own file (a FIFO, another user's file):
    // left as it is, with its lock let go, and a new copy of the program's own takes the write.
    lock_.release();
    written_.reset();
    writeCopy(snapshot);
  }
}

void RecoveryWriter::writeCopy(const RecoverySnapshot& snapshot) {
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
  saveWith(
      *steps_, paths.state,
      encodeRecoveryState(snapshot.side, snapshot.drawing ? writtenDigest_ : kNoDrawingDigest));
}

void RecoveryWriter::record(const std::optional<Failure>& failure) {
  if (!failure) {
    failing_ = reported_ = false;
    failure_.clear();
    return;
  }
  if (failure->untrusted) {  // nothing more to try: said once, and writing ends
    if (!ended_) reported_ = false;
    ended_ = true;
    waiting_.reset();
    failing_ = false;
    failure_ = failure->message;
    return;
  }
  failing_ = true;
  failure_ = failureMessage(failure->message);
}

std::optional<std::string> RecoveryWriter::failureToReport() {
  const std::lock_guard lock(mutex_);
  if (failure_.empty() || reported_) return std::nullopt;
  reported_ = true;
  return failure_;
}

bool RecoveryWriter::failing() const {
  const std::lock_guard lock(mutex_);
  return failing_;
}

bool RecoveryWriter::ended() const {
  const std::lock_guard lock(mutex_);
  return ended_;
}

void RecoveryWriter::refuseFolder(const std::string& message) {
  const std::lock_guard lock(mutex_);
  record(Failure{message, true});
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
