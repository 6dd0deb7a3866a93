#include "editing/PointerHandlers.h"

#include <string>

#include "editing/AddModePointer.h"
#include "editing/EditModePointer.h"

namespace sorine {

void Image1MouseDown(Editor& e, int32_t X, int32_t Y) {
  if (e.controls.addMode()) {
    addModePress(e.pointer, X, Y);
  } else {
    editModePress(e, X, Y);
  }
}

void Image1MouseMove(Editor& e, int32_t X, int32_t Y, bool altHeld) {
  e.controls.showPointerAt(X, Y);
  if (e.controls.addMode()) {
    addModeMove(e, X, Y);
  } else {
    editModeMove(e, X, Y, altHeld);
  }
}

void Image1MouseUp(Editor& e, int32_t X, int32_t Y) {
  if (e.controls.addMode()) {
    addModeRelease(e, X, Y);
  } else {
    editModeRelease(e.controls, e.pointer);
  }
}

}  // namespace sorine
