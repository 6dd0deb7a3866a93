#include "editing/HitTest.h"

namespace sorine {

int anchorAt(std::span<const TBItem> nodes, int32_t X, int32_t Y, int reach) {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (withinReach(nodes[i].X, nodes[i].Y, X, Y, reach)) return static_cast<int>(i);
  return -1;
}

TPickKind handleAt(const TBItem& node, int32_t X, int32_t Y, int reach) {
  if (withinReach(node.H0X, node.H0Y, X, Y, reach)) return pkH0;
  if (withinReach(node.H1X, node.H1Y, X, Y, reach)) return pkH1;
  return pkNone;
}

int PickPoint1(const Drawing& drawing, int shape, int32_t X, int32_t Y, int reach) {
  return anchorAt(drawing.nodes(shape), X, Y, reach);
}

TPickKind PickHandle(const EditBuffer& buffer, int n, int32_t X, int32_t Y, int reach) {
  return isNodeIndex(n) ? handleAt(buffer.BItem[n], X, Y, reach) : pkNone;
}

}  // namespace sorine
