#include "recovery/RecoveryCopy.h"

#include "recovery/RecoveryRestore.h"

namespace sorine {

RecoveryCopy::RecoveryCopy(const EditorParts& e, std::string folder, SaveSteps* steps)
    : folder_(std::move(folder)), writer_(folder_, steps) {
  snapshots_.take(e);  // the state at start needs no copy
}

bool RecoveryCopy::changed(const EditorParts& e) const {
  if (e.pointer.pressed() || writer_.ended()) return false;
  return owed_ || snapshots_.changed(e);
}

void RecoveryCopy::writeSoon(const EditorParts& e) {
  owed_ = e.pointer.pressed();
  if (!owed_) writer_.post(snapshots_.take(e));
}

void RecoveryCopy::writeNow(const EditorParts& e) {
  writer_.writeNow(e.pointer.pressed() ? snapshots_.last() : snapshots_.take(e));
}

bool RecoveryCopy::findCopyToOffer() {
  std::vector<FoundCopy> found;
  try {
    found = findDeadCopies(folder_);
  } catch (const UntrustedFolder& untrusted) {
    writer_.refuseFolder(untrusted.what());
    return false;
  }
  if (found.empty()) return false;
  offered_ = std::move(found.front());  // the others' locks go with the rest: offered later
  return true;
}

Outcome RecoveryCopy::restoreOffered(Editor& e) {
  if (!offered_) return Outcome::done();
  FoundCopy found = std::move(*offered_);
  offered_.reset();
  // Restored before it is taken over: should the restore fail or throw, the lock goes with
  // `found` and the copy stays on disk as it was, for the next start.
  const Outcome restored = restoreCopy(e, found.lock.paths());
  if (restored) writer_.adopt(std::move(found.lock));
  return restored;
}

void RecoveryCopy::declineOffered() {
  if (offered_) offered_->lock.removeCopy();
  offered_.reset();
}

}  // namespace sorine
