#pragma once
// Snapshots of what a recovery copy keeps, taken on the thread that owns the editor: the drawing
// (as the drawing file of the copy will hold it) and the side state. Taking one copies the
// listed shapes' records; the writing thread encodes them.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/Editor.h"
#include "files/RecoveryStateFile.h"

namespace sorine {

// The drawing file's contents: the canvas size and the listed shapes, as a save writes them.
struct DrawingPart {
  int32_t Width = 0, Height = 0;
  std::vector<TShapeHead> Heads;
  std::vector<NodeArray> Slots;
};

struct RecoverySnapshot {
  std::shared_ptr<const DrawingPart> drawing;  // none while no shape is listed
  RecoveryState side;
  // No shape and no node laid: nothing a user could lose, so no copy is kept.
  bool keepsNothing() const { return !drawing && side.BCount == 0; }
};

// The side state of the editor now, every field within the range a side file may hold and fitting
// the drawing (misfit), as the editor's state always does; a node whose markers no frame would
// draw is kept as none.
RecoveryState sideStateOf(const EditorParts& e);

// The snapshots of one editor, and whether it has changed since the last one.
class RecoverySnapshots {
 public:
  // Whether a snapshot taken now would differ from the last one. Never while a button is held
  // on the image: a drag changes the drawing at every step, and is kept once it is released.
  bool changed(const EditorParts& e) const;
  // Takes the snapshot. Its drawing part is the previous one's, not copied again, while the
  // drawing, the shape list's length and the canvas size stay as they were.
  RecoverySnapshot take(const EditorParts& e);
  // The last snapshot taken.
  RecoverySnapshot last() const { return {drawing_, side_}; }

 private:
  struct DrawingKey {
    uint64_t revision = 0;
    int shapes = 0, width = 0, height = 0;
    friend bool operator==(const DrawingKey&, const DrawingKey&) = default;
  };
  static DrawingKey keyOf(const EditorParts& e);

  bool taken_ = false;
  DrawingKey key_;
  std::shared_ptr<const DrawingPart> drawing_;
  RecoveryState side_;
};

}  // namespace sorine
