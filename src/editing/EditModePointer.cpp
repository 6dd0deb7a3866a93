#include "editing/EditModePointer.h"

#include "editing/HandleGeometry.h"
#include "editing/HitTest.h"
#include "render/CurveSampling.h"
#include "render/Markers.h"

namespace sorine {

namespace {

int32_t shifted(int32_t v, int64_t by) {
  return clampToPixel(v + by);
}

bool smooth(const TBItem& node, bool altHeld) {
  return node.Kind == nkBoth && node.Split == 0 && !altHeld;
}

}  // namespace

bool dragStep(TBItem& node, TPickKind pickKind, int32_t X, int32_t Y, bool altHeld) {
  switch (pickKind) {
    case pkAnchor: {
      // The anchor carries both handles with it.
      const int64_t dx = int64_t{X} - node.X, dy = int64_t{Y} - node.Y;
      node.H0X = shifted(node.H0X, dx), node.H0Y = shifted(node.H0Y, dy);
      node.H1X = shifted(node.H1X, dx), node.H1Y = shifted(node.H1Y, dy);
      node.X = X, node.Y = Y;
      return true;
    }
    case pkH0:
      if (node.Kind != nkBoth && node.Kind != nkH0Only) return false;
      node.H0X = X, node.H0Y = Y;
      if (smooth(node, altHeld)) swingH0ToH1(node, X, Y);
      return true;
    case pkH1:
      if (node.Kind != nkBoth && node.Kind != nkH1Only) return false;
      node.H1X = X, node.H1Y = Y;
      if (smooth(node, altHeld)) swingH1ToH0(node, X, Y);
      return true;
    default:
      return false;
  }
}

void editModePress(const EditingParts& e, int32_t X, int32_t Y) {
  const int s = e.controls.selectedShape();
  if (s < 0) return;
  e.pointer.press();
  // The buffer may still hold nodes laid in add mode (after a discard, say); the handle test and
  // the drag work on the selected shape, so take its nodes afresh.
  BItemPops(e.drawing, s, e.buffer);
  const int n = e.controls.currentNode();
  e.pointer.pick(PickHandle(e.buffer, n, X, Y, e.pointer.reach().handle));
  drawHandlePick(e.screen.canvas, e.buffer, n, e.pointer.pickKind());
  const int anchor = PickPoint1(e.drawing, s, X, Y, e.pointer.reach().anchor);
  if (anchor >= 0) {
    e.controls.setCurrentNode(anchor);
    e.pointer.pick(pkAnchor);
  }
  e.pointer.selectPoint(anchor);
  if (anchor == -1) return;
  showFrame(e, frames::kSelectedNode);
}

void editModeMove(const EditingParts& e, int32_t X, int32_t Y, bool altHeld) {
  const int s = e.controls.selectedShape();
  if (s < 0 || !e.pointer.pressed()) return;
  const int n = e.controls.currentNode();
  if (n < 0) return;
  // The press took the selected shape into the buffer, and every command that could change
  // the buffer or the selection meanwhile either copies the shape again or ends the drag.
  if (!dragStep(e.buffer.BItem[n], e.pointer.pickKind(), X, Y, altHeld)) return;

  BItemPushs(e.drawing, s, e.buffer);
  if (e.pointer.pickKind() == pkH0 || e.pointer.pickKind() == pkH1) e.pointer.selectPoint(n);
  showFrame(e, frames::kReshaping);
}

void editModeRelease(const Controls& c, PointerState& p) {
  if (c.selectedShape() < 0) return;
  p.release();
}

}  // namespace sorine
