#include "ui/CoreCalls.h"

#include <QTimer>
#include <exception>
#include <new>

#include "ui/MessageBoxes.h"

namespace sorine::ui {

bool CoreCalls::runCall(const std::function<Outcome(Editor&)>& call) {
  try {
    const Outcome outcome = call(editor_);
    syncWindows();
    if (afterCall_) afterCall_();
    if (!outcome) showMessageBox(QString::fromStdString(outcome.message()));
    return outcome.isDone();
  } catch (const std::bad_alloc&) {
    // The commands that need memory of the canvas's or the file's size report a lack of it
    // themselves, naming what they could not do; this is for any other step.
    syncWindows();
    showErrorBox(QString::fromUtf8("メモリーが足りないので、操作を最後まで行えませんでした。"));
  } catch (const std::exception& error) {
    syncWindows();  // show what the call changed before it failed
    if (afterCall_) afterCall_();
    showErrorBox(QString::fromUtf8(error.what()));
  }
  syncWindows();
  return false;
}

bool CoreCalls::runInPaint(const std::function<void(Editor&)>& call) noexcept {
  QString error;
  try {
    call(editor_);
    paintErrorShown_ = false;
    return true;
  } catch (const std::bad_alloc&) {
    error = QString::fromUtf8("メモリーが足りないので、操作を最後まで行えませんでした。");
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  if (!paintErrorShown_) {
    paintErrorShown_ = true;
    // A message box opened within a paint would paint the windows again from inside it.
    QTimer::singleShot(0, [error] { showErrorBox(error); });
  }
  return false;
}

void CoreCalls::syncWindows() {
  for (SyncedWindow* window : windows_) window->syncFromCore();
}

}  // namespace sorine::ui
