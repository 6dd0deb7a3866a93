#include "recovery/RecoveryCopy.h"

#include "recovery/RecoveryRestore.h"

namespace sorine {

RecoveryCopy::RecoveryCopy(const Editor& e, std::string folder, SaveSteps* steps)
    : folder_(std::move(folder)), writer_(folder_, steps) {
  snapshots_.take(e);  // the state at start needs no copy
}

bool RecoveryCopy::findCopyToOffer() {
  std::vector<FoundCopy> found = findDeadCopies(folder_);
  if (found.empty()) return false;
  offered_ = std::move(found.front());  // the others' locks go with the rest: offered later
  return true;
}

Outcome RecoveryCopy::restoreOffered(Editor& e) {
  if (!offered_) return Outcome::done();
  FoundCopy found = std::move(*offered_);
  offered_.reset();
  // Taken over before anything can fail: the copy stays this program's to replace or remove.
  const CopyPaths paths = found.lock.paths();
  writer_.adopt(std::move(found.lock));
  return restoreCopy(e, paths);
}

void RecoveryCopy::declineOffered() {
  if (offered_) offered_->lock.removeCopy();
  offered_.reset();
}

}  // namespace sorine
