#pragma once
// The two kinds of node the add path lays.

#include <cstdint>

#include "model/Node.h"
#include "render/CurveSampling.h"

namespace sorine {

// The pointer (x, y) reflected through the press point, kept within int32.
inline int32_t mirrored(int32_t press, int32_t pointer) {
  return clampToPixel(2 * int64_t{press} - pointer);
}

// A pressed-and-dragged node: anchor at the press point, outgoing handle at the pointer,
// incoming handle mirrored through the anchor; smooth.
inline TBItem dragNode(int32_t pressX, int32_t pressY, int32_t mirrorX, int32_t mirrorY, int32_t x,
                       int32_t y) {
  TBItem node;
  node.X = pressX, node.Y = pressY;
  node.H0X = mirrorX, node.H0Y = mirrorY;
  node.H1X = x, node.H1Y = y;
  node.Kind = nkBoth;
  node.Split = 0;
  return node;
}

// A clicked node: both handles on the anchor; neither handle can be dragged.
inline TBItem cornerNode(int32_t pressX, int32_t pressY) {
  TBItem node;
  node.X = node.H0X = node.H1X = pressX;
  node.Y = node.H0Y = node.H1Y = pressY;
  node.Kind = nkNone;
  node.Split = 1;
  return node;
}

}  // namespace sorine
