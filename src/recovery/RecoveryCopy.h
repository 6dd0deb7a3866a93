#pragma once
// The recovery copy of a running program: at most a moment's work can be lost, whatever ends the
// program. Within kCopyDelayMs of a change the windows ask for a snapshot, which a thread of its
// own writes; an end by a signal or the session writes at once. A copy left by a program that no
// longer runs is offered at the next start.
//
// What counts as a change is decided here (changed): anything a copy keeps, once no button is
// held on the image. Nothing is taken while a button is held: a copy holds released work only.

#include <functional>
#include <optional>
#include <string>

#include "editor/Editor.h"
#include "files/RecoveryFolder.h"
#include "model/Result.h"
#include "recovery/RecoverySnapshot.h"
#include "recovery/RecoveryWriter.h"

namespace sorine {

// A change is written this long after it at the latest, plus the time the write takes; changes
// made meanwhile go with it.
inline constexpr int kCopyDelayMs = 500;
// A failed write is tried again this long after it, with the state of then.
inline constexpr int kCopyRetryMs = 2000;

inline constexpr const char* kRestoreQuestion =
    "前回、保存されずに終わった作業が残っています。復元しますか？";

class RecoveryCopy {
 public:
  // The copy of the editor `e` as it is now (nothing to write yet), kept in `folder`. `steps`:
  // the safe save's system calls, as for RecoveryWriter.
  RecoveryCopy(const EditorParts& e, std::string folder, SaveSteps* steps = nullptr);

  // After each call into the editor: whether the state differs from the last snapshot taken, or
  // a write was held back by a button, so that a copy is to be written within kCopyDelayMs.
  // Cheap; false while a button is held on the image and once writing has ended.
  bool changed(const EditorParts& e) const;
  // Takes a snapshot now and has the writing thread write it. While a button is held on the image
  // nothing is taken: the write is owed, and changed() says so once the button is up.
  void writeSoon(const EditorParts& e);
  // Takes a snapshot and writes it on this thread (an end by a signal, the session's save
  // request, the way out when the display is lost); while a button is held, the last snapshot
  // taken, which holds released work only. Throws Error.
  void writeNow(const EditorParts& e);
  // Runs on the writing thread after each of its writes.
  void whenWritten(std::function<void()> callback) { writer_.whenWritten(std::move(callback)); }
  // The message for a failed write, once until a write succeeds again, or for a folder that may
  // not hold copies, once; and whether the last write failed, so that it is tried again after
  // kCopyRetryMs.
  std::optional<std::string> failureToReport() { return writer_.failureToReport(); }
  bool failing() const { return writer_.failing(); }

  // At start: finds the newest copy of a program that no longer runs and holds its lock, so that
  // no other program offers it meanwhile. Returns whether there is one to offer. A folder that
  // may not hold copies has none, and nothing is written there (failureToReport says why).
  bool findCopyToOffer();
  // The user wants it back: restores it (restoreCopy) and, once restored, takes it over as this
  // program's own copy, which the next write replaces. A copy that cannot be restored now (a
  // refusal, an error, a lack of memory) stays as it is, its lock let go: it is offered again at
  // the next start, and this program's work goes to a copy of its own.
  Outcome restoreOffered(Editor& e);
  // The user does not: removes it.
  void declineOffered();
  // A normal end: removes this program's copy. Nothing is written after.
  void removeOwnCopy() { writer_.removeCopy(); }

  // The files of this program's copy; empty names until it has one.
  CopyPaths paths() { return writer_.paths(); }

 private:
  std::string folder_;
  RecoverySnapshots snapshots_;
  std::optional<FoundCopy> offered_;
  bool owed_ = false;      // a write held back while a button was held
  RecoveryWriter writer_;  // last: its thread stops first
};

}  // namespace sorine
