#include "editing/HitTest.h"

#include "render/Markers.h"

namespace sorine {

int anchorAt(std::span<const TBItem> nodes, int32_t X, int32_t Y) {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (withinReach(nodes[i].X, nodes[i].Y, X, Y, kAnchorReach)) return static_cast<int>(i);
  return -1;
}

TPickKind handleAt(const TBItem& node, int32_t X, int32_t Y) {
  if (withinReach(node.H0X, node.H0Y, X, Y, kHandleReach)) return pkH0;
  if (withinReach(node.H1X, node.H1Y, X, Y, kHandleReach)) return pkH1;
  return pkNone;
}

int PickPoint1(Editor& e, int32_t X, int32_t Y) {
  const int hit = anchorAt(e.drawing.nodes(e.controls.selectedShape()), X, Y);
  if (hit >= 0) {
    e.controls.setCurrentNode(hit);
    e.pointer.PickKind = pkAnchor;
  }
  return hit;
}

void PickHandle(Editor& e, int32_t X, int32_t Y) {
  Surface& s = e.canvas.DrawBitmap;
  const int n = e.controls.currentNode();
  if (n < 0) {
    e.pointer.PickKind = pkNone;
  } else {
    const TBItem& node = e.buffer.BItem[n];
    e.pointer.PickKind = handleAt(node, X, Y);
    drawHandleCircles(s, node, e.pointer.PickKind == pkH0, e.pointer.PickKind == pkH1);
  }
  s.setBrushColor(kWhite);
  s.setPenColor(kBlack);
}

}  // namespace sorine
