#include "editing/PointerHandlers.h"

#include <string>

#include "editing/AddModePointer.h"
#include "editing/EditModePointer.h"
#include "editor/Steps.h"

namespace sorine {

void Image1MouseDown(Editor& e, int32_t X, int32_t Y) {
  // A press starts a step that its release ends: a node laid, or a whole drag.
  e.history.begin(e);
  if (e.controls.addMode()) {
    addModePress(e.pointer, X, Y);
  } else {
    editModePress(e.editing(), X, Y);
  }
}

void Image1MouseMove(Editor& e, int32_t X, int32_t Y, bool altHeld) {
  e.controls.showPointerAt(X, Y);
  if (e.controls.addMode()) {
    addModeMove(e.editing(), X, Y);
  } else {
    editModeMove(e.editing(), X, Y, altHeld);
  }
}

void Image1MouseUp(Editor& e, int32_t X, int32_t Y) {
  if (e.controls.addMode()) {
    const StepScope step(e.history, e, steps::kNodeLaid, true, StepScope::Begins::UnlessOpen);
    addModeRelease(e.editing(), X, Y);
  } else {
    // Picking a node changes the buffer and the markers but is no step; moving it is.
    const StepScope step(e.history, e,
                         e.pointer.pickKind() == pkAnchor ? steps::kNodeMoved : steps::kHandleMoved,
                         false, StepScope::Begins::UnlessOpen);
    editModeRelease(e.controls, e.pointer);
  }
}

}  // namespace sorine
