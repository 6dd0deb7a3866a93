#include "ui/CoreCalls.h"

#include <exception>

#include "ui/MessageBoxes.h"

namespace sorine::ui {

bool CoreCalls::run(const std::function<void(Editor&)>& call) {
  bool completed = false;
  try {
    call(editor_);
    completed = true;
  } catch (const std::exception& error) {
    syncWindows();  // show what the call changed before it failed
    showErrorBox(QString::fromUtf8(error.what()));
  }
  syncWindows();
  return completed;
}

void CoreCalls::syncWindows() {
  for (SyncedWindow* window : windows_) window->syncFromCore();
}

}  // namespace sorine::ui
