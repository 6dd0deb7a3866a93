#include "ui/RecoveryKeeper.h"

#include "ui/MessageBoxes.h"

namespace sorine::ui {

RecoveryKeeper::RecoveryKeeper(CoreCalls& calls, RecoveryCopy& copy) : calls_(calls), copy_(copy) {
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, [this] {
    try {
      copy_.writeSoon(calls_.editor());
    } catch (const std::exception&) {
      deadline_.start(kCopyRetryMs);  // no memory for the snapshot now: later
    }
  });
  // Each write of the writing thread is looked at on this thread.
  copy_.whenWritten([this] { QMetaObject::invokeMethod(this, [this] { written(); }); });
  calls_.afterEachCall([this] { afterCall(); });
}

RecoveryKeeper::~RecoveryKeeper() {
  calls_.afterEachCall({});
  copy_.whenWritten({});
}

void RecoveryKeeper::offerAtStart() {
  QTimer::singleShot(0, this, [this] {
    if (!copy_.findCopyToOffer()) {
      reportFailure();  // a folder that may not hold copies
      return;
    }
    if (askQuestion(QString::fromUtf8(kRestoreQuestion)))
      calls_.run([this](Editor& e) { return copy_.restoreOffered(e); });
    else
      copy_.declineOffered();
  });
}

void RecoveryKeeper::afterCall() {
  const Editor& e = calls_.editor();
  if (!deadline_.isActive() && copy_.changed(e)) deadline_.start(kCopyDelayMs);
  if (failureWaiting_ && !e.pointer.pressed()) reportFailure();
}

void RecoveryKeeper::written() {
  if (copy_.failing() && !deadline_.isActive()) deadline_.start(kCopyRetryMs);
  failureWaiting_ = true;  // if there is one to report
  // Not in the middle of a drag: the box would take the pointer from it.
  if (!calls_.editor().pointer.pressed()) reportFailure();
}

void RecoveryKeeper::reportFailure() {
  failureWaiting_ = false;
  if (const auto message = copy_.failureToReport())
    showMessageBox(QString::fromStdString(*message));
}

void RecoveryKeeper::writeNow() noexcept {
  deadline_.stop();
  try {
    copy_.writeNow(calls_.editor());
  } catch (const std::exception&) {
    // Recorded by the copy; the program ends all the same.
  }
}

void RecoveryKeeper::endNormally() {
  deadline_.stop();
  copy_.removeOwnCopy();
}

}  // namespace sorine::ui
