/*
 * Keeps undo steps by taking a view of the editor before and after an action, plus the store slots
 * written between. begin takes the first view; finish takes the second, finds the written slots by
 * comparing the drawing with a shadow copy, and hands a real change to push. undo and redo both go
 * through apply, which puts one side of a step back. Shadow, revisions and drawing must agree when
 * an action begins, so finish and apply bring them level.
 */
#include "editor/History.h"

#include "editor/Editor.h"

namespace sorine {

namespace {
// An action that began and never saw its end (a press whose release was lost).
constexpr const char* kUnnamedStep = "編集";
}  // namespace

History::History(const History& other)
    : steps_(other.steps_),
      done_(other.done_),
      bytes_(other.bytes_),
      open_(other.open_),
      openShapeCount_(other.openShapeCount_),
      shadow_(other.shadow_ ? std::make_unique<Drawing>(*other.shadow_) : nullptr),
      shadowRevisions_(other.shadowRevisions_) {}

History& History::operator=(const History& other) {
  // The copy is built in full before the move, so running out of memory leaves this history as it
  // was.
  if (this != &other) *this = History(other);
  return *this;
}

size_t History::Step::bytes() const {
  const size_t choices = before.choice.items().size() + after.choice.items().size();
  return sizeof(Step) + name.size() + choices * sizeof(std::string) +
         written.size() * sizeof(SlotChange);
}

History::View History::viewOf(const EditorParts& e) {
  const Controls& c = e.controls;
  View v;
  v.buffer = e.buffer;
  v.pointer = e.pointer;
  // A view taken during a press is kept as released, so undo does not bring back a button held
  // down.
  v.pointer.release();
  v.mode = c.mode;
  v.shapeListCount = c.ListBox1.count();
  v.selectedShape = c.selectedShape();
  v.choice = c.Choice;
  v.label1 = c.Label1;
  v.label9 = c.laidCountText();
  v.imageWidth = e.canvas.imageWidth();
  v.imageHeight = e.canvas.imageHeight();
  v.surfaceWidth = e.canvas.DrawBitmap().width();
  v.surfaceHeight = e.canvas.DrawBitmap().height();
  return v;
}

void History::showView(EditorParts& e, const View& v) {
  Canvas& canvas = e.canvas;
  if (canvas.DrawBitmap().width() != v.surfaceWidth ||
      canvas.DrawBitmap().height() != v.surfaceHeight)
    canvas.resize(v.surfaceWidth, v.surfaceHeight);  // first: it may run out of memory
  if (canvas.imageWidth() != v.imageWidth) canvas.setImage1Width(v.imageWidth);
  if (canvas.imageHeight() != v.imageHeight) canvas.setImage1Height(v.imageHeight);
  Controls& c = e.controls;
  e.buffer = v.buffer;
  e.pointer = v.pointer;
  c.mode = v.mode;
  c.ListBox1.fill(v.shapeListCount);
  c.ListBox1.select(v.selectedShape);
  c.Choice = v.choice;
  c.Label1 = v.label1;
  c.restoreLaidCount(v.label9);
}

void History::ensureShadow(const Drawing& drawing) {
  if (shadow_) return;
  shadow_ = std::make_unique<Drawing>(drawing);
  shadowRevisions_.resize(kMaxShapes);
  for (int s = 0; s < kMaxShapes; ++s) shadowRevisions_[s] = drawing.slotRevision(s);
}

std::vector<History::SlotChange> History::takeWrittenSlots(const Drawing& drawing) {
  std::vector<SlotChange> changes;
  for (int s = 0; s < kMaxShapes; ++s) {
    const uint64_t revision = drawing.slotRevision(s);
    if (revision == shadowRevisions_[s]) continue;
    // Noted before the contents are compared, so a slot rewritten with the same values is not
    // compared again next time.
    shadowRevisions_[s] = revision;
    if (drawing.head(s) == shadow_->head(s) && drawing.records(s) == shadow_->records(s)) continue;
    changes.push_back(
        {s, shadow_->head(s), drawing.head(s), shadow_->records(s), drawing.records(s)});
    // The change above must take the shadow's old contents before they are overwritten here.
    shadow_->restoreSlot(s, drawing.head(s), drawing.records(s));
  }
  return changes;
}

void History::begin(const EditorParts& e) {
  // The leftover action is closed first, so its writes land in its own step and not in this one.
  if (open_) finish(e, kUnnamedStep);
  ensureShadow(e.drawing);
  open_ = viewOf(e);
  openShapeCount_ = e.drawing.shapeCount();
}

void History::finish(const EditorParts& e, const char* name, bool bufferCounts) {
  if (!open_) return;
  Step step;
  step.name = name;
  step.before = std::move(*open_);
  open_.reset();
  step.after = viewOf(e);
  step.written = takeWrittenSlots(e.drawing);
  step.shapeCountBefore = openShapeCount_;
  step.shapeCountAfter = e.drawing.shapeCount();
  shadow_->setShapeCount(step.shapeCountAfter);
  const View& b = step.before;
  const View& a = step.after;
  const bool sized = b.imageWidth != a.imageWidth || b.imageHeight != a.imageHeight ||
                     b.surfaceWidth != a.surfaceWidth || b.surfaceHeight != a.surfaceHeight;
  // A difference in selection, mode or labels alone is no step. It never reaches push, so the
  // steps that can be redone survive it.
  const bool changed = !step.written.empty() || step.shapeCountBefore != step.shapeCountAfter ||
                       sized || (bufferCounts && !(b.buffer == a.buffer));
  if (changed) push(std::move(step));
}

void History::push(Step&& step) {
  // With 5 steps and done_ at 3, the last two go; the new step becomes the fourth and done_ ends
  // at 4.
  while (steps_.size() > done_) {
    bytes_ -= steps_.back().bytes();
    steps_.pop_back();
  }
  bytes_ += step.bytes();
  steps_.push_back(std::move(step));
  ++done_;
  // The newest step stays even when it alone exceeds kMaxBytes. done_ equals the step count here,
  // so it falls with each step dropped from the front.
  while (bytes_ > kMaxBytes && steps_.size() > 1) {
    bytes_ -= steps_.front().bytes();
    steps_.pop_front();
    --done_;
  }
}

std::string History::undoName() const {
  return canUndo() ? steps_[done_ - 1].name : std::string();
}

std::string History::redoName() const {
  return canRedo() ? steps_[done_].name : std::string();
}

void History::apply(EditorParts& e, const Step& step, bool forward) {
  ensureShadow(e.drawing);
  // The view goes first because its resize can fail, and no slot has been written yet.
  showView(e, forward ? step.after : step.before);
  for (const SlotChange& c : step.written) {
    e.drawing.restoreSlot(c.slot, forward ? c.headAfter : c.headBefore,
                          forward ? c.after : c.before);
    shadow_->restoreSlot(c.slot, forward ? c.headAfter : c.headBefore,
                         forward ? c.after : c.before);
  }
  const int32_t count = forward ? step.shapeCountAfter : step.shapeCountBefore;
  if (e.drawing.shapeCount() != count) e.drawing.setShapeCount(count);
  shadow_->setShapeCount(count);
  // Writing slots back can change their revisions; reading them again keeps the next step from
  // taking an undo for new writes.
  for (int s = 0; s < kMaxShapes; ++s) shadowRevisions_[s] = e.drawing.slotRevision(s);
}

bool History::undo(EditorParts& e) {
  if (!canUndo()) return false;
  // done_ moves only once apply has returned: at 3, steps_[2] is taken back and done_ becomes 2.
  apply(e, steps_[done_ - 1], false);
  --done_;
  return true;
}

bool History::redo(EditorParts& e) {
  if (!canRedo()) return false;
  apply(e, steps_[done_], true);
  ++done_;
  return true;
}

void History::clear() {
  steps_.clear();
  done_ = 0;
  bytes_ = 0;
  open_.reset();
  // Without a shadow, the next begin copies the drawing afresh.
  shadow_.reset();
  shadowRevisions_.clear();
}

}  // namespace sorine
