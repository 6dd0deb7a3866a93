#include "editing/AddModePointer.h"

#include <algorithm>
#include <string>

#include "editing/Markers.h"
#include "editing/NodeTemplates.h"
#include "render/CurveDrawing.h"
#include "render/Presentation.h"
#include "render/ShapeLayer.h"

namespace sorine {

namespace {

// The slot of the node being laid; BCount stays at 49 or below on the add path, but a loaded
// drawing can leave it at 50.
TBItem& nodeBeingLaid(Editor& e) {
  return e.BItem[std::clamp(e.BCount, 0, kMaxAddNodes)];
}

// Clear, silver shapes, the markers of the node being laid, the chain so far in black.
void repaintDrag(Editor& e, int32_t X, int32_t Y) {
  clearAndDrawShapesSilver(e);
  DrawHandle1(e, X, Y);
  nodeBeingLaid(e) = dragNode(e.PressX, e.PressY, e.MirrorX, e.MirrorY, X, Y);
  Puts(e);
  scflash(e);
}

}  // namespace

void addModePress(Editor& e, int32_t X, int32_t Y) {
  if (e.Pressed != 0) return;  // a second button while one is held
  e.PressX = X;
  e.PressY = Y;
  e.Pressed = 1;
}

void addModeMove(Editor& e, int32_t X, int32_t Y) {
  if (e.Pressed != 1) return;
  repaintDrag(e, X, Y);
}

void addModeRelease(Editor& e, int32_t X, int32_t Y) {
  // A release with no press pending (the second of two buttons) lays nothing.
  if (e.Pressed != 1) return;
  e.Pressed = 0;
  repaintDrag(e, X, Y);

  // The mirror is the release reflected through the press, so this holds exactly when the
  // release lies at most 2 pixels from the press on each axis.
  const int64_t mx = e.MirrorX, my = e.MirrorY;
  if (mx - 3 < e.PressX && e.PressX < mx + 3 && my - 3 < e.PressY && e.PressY < my + 3) {
    redrawShapesSilver(e);
    nodeBeingLaid(e) = cornerNode(e.PressX, e.PressY);
    Puts(e);
    scflash(e);
  }
  e.BCount = std::min(std::clamp(e.BCount, 0, kMaxAddNodes) + 1, kMaxAddNodes);
  e.Label9 = std::to_string(e.BCount);
}

}  // namespace sorine
