#pragma once
// Keeps the recovery copy from the windows: after each call into the core that changed what a
// copy holds, a snapshot within kCopyDelayMs; a failed write reported once, in a message box, and
// tried again; a folder that may not hold copies named once; a copy left by a program that no
// longer runs offered once the windows are up.

#include <QObject>
#include <QTimer>

#include "recovery/RecoveryCopy.h"
#include "ui/CoreCalls.h"

namespace sorine::ui {

class RecoveryKeeper : public QObject {
  Q_OBJECT

 public:
  RecoveryKeeper(CoreCalls& calls, RecoveryCopy& copy);
  ~RecoveryKeeper() override;

  // Once the event loop runs: when a copy of a program that no longer runs exists, asks whether
  // to restore it ("はい" restores it, "いいえ" removes it).
  void offerAtStart();
  // Writes the copy at once, on this thread. A failure is only recorded: the program is ending.
  void writeNow() noexcept;
  // The end through the exit dialog: the copy is removed, whatever was chosen there.
  void endNormally();

 private:
  void afterCall();
  void written();
  void reportFailure();

  CoreCalls& calls_;
  RecoveryCopy& copy_;
  QTimer deadline_;  // a snapshot is due: a change waits for it, or a failed write is retried
  bool failureWaiting_ = false;  // a failure to report once no button is held on the image
};

}  // namespace sorine::ui
