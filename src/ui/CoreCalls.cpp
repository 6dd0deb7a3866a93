#include "ui/CoreCalls.h"

#include <exception>

#include "ui/MessageBoxes.h"

namespace sorine::ui {

bool CoreCalls::runCall(const std::function<Outcome(Editor&)>& call) {
  try {
    const Outcome outcome = call(editor_);
    syncWindows();
    if (afterCall_) afterCall_();
    if (!outcome) showMessageBox(QString::fromStdString(outcome.message()));
    return outcome.isDone();
  } catch (const std::exception& error) {
    syncWindows();  // show what the call changed before it failed
    if (afterCall_) afterCall_();
    showErrorBox(QString::fromUtf8(error.what()));
  }
  syncWindows();
  return false;
}

void CoreCalls::syncWindows() {
  for (SyncedWindow* window : windows_) window->syncFromCore();
}

}  // namespace sorine::ui
