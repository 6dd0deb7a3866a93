#include "editing/HitTest.h"

#include <algorithm>

#include "editing/Markers.h"

namespace sorine {

namespace {

// |px - x| < reach and |py - y| < reach, strictly.
bool within(int64_t x, int64_t y, int64_t px, int64_t py, int64_t reach) {
  return x - reach < px && px < x + reach && y - reach < py && py < y + reach;
}

}  // namespace

int PickPoint1(Editor& e, int32_t X, int32_t Y) {
  const int s = e.selectedShape();
  if (!isShapeIndex(s)) return -1;
  // A slot with Count 0 holds no anchor to hit.
  const int count = clampNodeCount(e.ShapeHead[s].Count);
  for (int i = 0; i < count; ++i) {
    const TBItem& node = e.Shapes[s][i];
    if (within(X, Y, node.X, node.Y, 3)) {
      e.setCurrentNode(i);
      e.PickKind = pkAnchor;
      return i;
    }
  }
  return -1;
}

void PickHandle(Editor& e, int32_t X, int32_t Y) {
  Surface& s = e.DrawBitmap;
  const int n = e.currentNode();
  if (!isNodeIndex(n)) {
    e.PickKind = pkNone;
  } else {
    const TBItem& node = e.BItem[n];
    s.setPenColor(kFuchsia);
    const bool h0 = within(X, Y, node.H0X, node.H0Y, 4);
    const bool h1 = !h0 && within(X, Y, node.H1X, node.H1Y, 4);
    s.setBrushColor(h0 ? kFuchsia : kWhite);
    circleMarker(s, node.H0X, node.H0Y);
    s.setBrushColor(h1 ? kFuchsia : kWhite);
    circleMarker(s, node.H1X, node.H1Y);
    e.PickKind = h0 ? pkH0 : (h1 ? pkH1 : pkNone);
  }
  s.setBrushColor(kWhite);
  s.setPenColor(kBlack);
}

}  // namespace sorine
