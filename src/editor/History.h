#pragma once
// Undo and redo. Each user action that changes the drawing, the curve being laid or the canvas
// size is one step: the history keeps what the step changed (the store written it wrote, before
// and after) and what the user saw before and after it (the edit buffer, the pointer state,
// the mode, the shape list's selection, the node selector, the labels and the canvas size).
// Picking a shape or a node is no step of its own; a step restores the selection it was made
// with.
//
// A step is taken in two calls: begin() where the action starts (a press, a command) and
// finish() where it ends (the release, the command's end), so that a whole drag is one step.
// The written a step wrote are found from the drawing's per-slot revisions against a copy of the
// drawing as of the last step, so recording costs what the step wrote, not the store.
//
// The history drops its oldest steps while it holds more than kMaxBytes (a drag on the full
// store takes about 10 KB, so several thousand are kept); a new step after an undo drops the
// steps that could have been redone. It lives in memory only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/Controls.h"
#include "editor/PointerState.h"
#include "model/Drawing.h"
#include "model/EditBuffer.h"

namespace sorine {

struct EditorParts;

class History {
 public:
  static constexpr size_t kMaxBytes = 48u << 20;

  History() = default;
  History(const History& other);
  History& operator=(const History& other);
  History(History&&) noexcept = default;
  History& operator=(History&&) noexcept = default;

  // What a step changes when it is taken back or brought back besides the drawing.
  struct View {
    EditBuffer buffer;
    PointerState pointer;
    Mode mode = Mode::Edit;
    int shapeListCount = 0, selectedShape = -1;
    NodeSelector choice;
    std::string label1, label9;
    int imageWidth = 0, imageHeight = 0, surfaceWidth = 0, surfaceHeight = 0;
    friend bool operator==(const View&, const View&) = default;
  };

  // An action that may be a step starts: what the user sees now is what its undo brings back.
  // A step still open (a press whose release never came) is finished first.
  void begin(const EditorParts& e);
  // The action that began ends. It is a step named `name` if it changed the drawing, the canvas
  // size or, when `bufferCounts`, the edit buffer; otherwise nothing is kept.
  void finish(const EditorParts& e, const char* name, bool bufferCounts = true);
  // Whether an action has begun and not finished.
  bool open() const { return open_.has_value(); }

  // The name of the step undo would take back or redo bring back; empty when there is none.
  std::string undoName() const;
  std::string redoName() const;
  bool canUndo() const { return done_ > 0 && !open(); }
  bool canRedo() const { return done_ < steps_.size() && !open(); }
  // Takes the last step back, or brings the next one back, in the editor's parts; the caller
  // shows the picture. Nothing when there is no such step.
  bool undo(EditorParts& e);
  bool redo(EditorParts& e);

  // Forgets every step (a drawing restored from a recovery copy starts a history of its own).
  void clear();
  size_t size() const { return steps_.size(); }
  // The steps that undo can take back.
  size_t done() const { return done_; }
  size_t bytes() const { return bytes_; }

 private:
  struct SlotChange {
    int slot;
    TShapeHead headBefore, headAfter;
    NodeArray before, after;
  };
  struct Step {
    std::string name;
    View before, after;
    int32_t shapeCountBefore = 0, shapeCountAfter = 0;
    std::vector<SlotChange> written;
    size_t bytes() const;
  };

  static View viewOf(const EditorParts& e);
  static void showView(EditorParts& e, const View& v);
  void ensureShadow(const Drawing& drawing);
  // The written written since the last step, before and after; the shadow takes them.
  std::vector<SlotChange> takeWrittenSlots(const Drawing& drawing);
  void apply(EditorParts& e, const Step& step, bool forward);
  void push(Step&& step);

  std::deque<Step> steps_;
  size_t done_ = 0;  // steps_[0 .. done_) are done; the rest can be redone
  size_t bytes_ = 0;
  std::optional<View> open_;
  int32_t openShapeCount_ = 0;
  // The drawing as of the last step boundary, and the slot revisions it matches.
  std::unique_ptr<Drawing> shadow_;
  std::vector<uint64_t> shadowRevisions_;
};

}  // namespace sorine
