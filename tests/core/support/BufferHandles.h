#pragma once
// The smooth-node swing on a buffer node by its index, as the tests drive it: nothing when the
// index lies outside the buffer.

#include "editing/HandleGeometry.h"
#include "model/EditBuffer.h"

namespace sorine {

inline void h0h1(EditBuffer& buffer, int node, double x, double y) {
  if (isNodeIndex(node)) swingH0ToH1(buffer.BItem[node], x, y);
}

inline void h1h0(EditBuffer& buffer, int node, double x, double y) {
  if (isNodeIndex(node)) swingH1ToH0(buffer.BItem[node], x, y);
}

}  // namespace sorine
