#pragma once
// The one road from a window to the core: every handler call runs through run(), which has every
// window mirror the core again and then shows what went wrong, if anything: a refusal in a
// message box, an error that ended the call in an error box.

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "editor/Editor.h"
#include "model/Result.h"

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

  // Runs the call, which returns nothing or an Outcome. A refusal is shown; an error it raises
  // ends it at the failing step (what it changed stays changed) and is shown; the program goes
  // on. Returns whether the call ran to its end and was not refused.
  template <class Call>
  bool run(Call&& call) {
    return runCall([&call](Editor& e) {
      if constexpr (std::is_void_v<std::invoke_result_t<Call&, Editor&>>) {
        call(e);
        return Outcome::done();
      } else {
        return Outcome(call(e));
      }
    });
  }

  // Runs a call from a paint event: the windows are not synced (a paint changes no widget),
  // and an error it raises, a lack of memory included, is shown as every other is, once the
  // paint is over, and once until a call from a paint runs to its end again. Returns whether
  // the call ran to its end.
  bool runInPaint(const std::function<void(Editor&)>& call) noexcept;

  void syncWindows();
  // Runs after every call, once the windows mirror the core and before a message is shown.
  void afterEachCall(std::function<void()> watcher) { afterCall_ = std::move(watcher); }

 private:
  bool runCall(const std::function<Outcome(Editor&)>& call);

  Editor& editor_;
  std::vector<SyncedWindow*> windows_;
  std::function<void()> afterCall_;
  bool paintErrorShown_ = false;
};

}  // namespace sorine::ui
