#pragma once
// The one road from a window to the core: every handler call runs through run(), which shows an
// error that ends the call in an error box and then has every window mirror the core again.

#include <functional>
#include <vector>

#include "model/Editor.h"

namespace sorine::ui {

// A window that shows core state. syncFromCore() touches only widgets whose value differs from
// the core's and never emits the signals that stand for user actions.
class SyncedWindow {
 public:
  virtual void syncFromCore() = 0;

 protected:
  ~SyncedWindow() = default;
};

class CoreCalls {
 public:
  explicit CoreCalls(Editor& editor) : editor_(editor) {}
  CoreCalls(const CoreCalls&) = delete;
  CoreCalls& operator=(const CoreCalls&) = delete;

  Editor& editor() { return editor_; }
  const Editor& editor() const { return editor_; }

  void addWindow(SyncedWindow& window) { windows_.push_back(&window); }

  // Runs the call. An error it raises ends it at the failing step (what it changed stays
  // changed) and is shown; the program goes on. Returns whether the call ran to its end.
  bool run(const std::function<void(Editor&)>& call);

  void syncWindows();

 private:
  Editor& editor_;
  std::vector<SyncedWindow*> windows_;
};

}  // namespace sorine::ui
