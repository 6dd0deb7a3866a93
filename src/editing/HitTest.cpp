#include "editing/HitTest.h"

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

int PickPoint1(const Drawing& drawing, int shape, int32_t X, int32_t Y) {
  return anchorAt(drawing.nodes(shape), X, Y);
}

TPickKind PickHandle(const EditBuffer& buffer, int n, int32_t X, int32_t Y) {
  return isNodeIndex(n) ? handleAt(buffer.BItem[n], X, Y) : pkNone;
}

}  // namespace sorine
