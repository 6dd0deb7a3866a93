#pragma once
// Fixed capacities of the shape store and the edit buffer.

namespace sorine {

inline constexpr int kMaxShapes = 1000;  // slots of the shape store
inline constexpr int kMaxNodes = 50;     // node records per slot and in the edit buffer
inline constexpr int kMaxAddNodes = 49;  // the add path never counts more nodes than this

// Canvas sides accepted from the size dialog and from drawing files: 1 .. 10000 pixels. Two
// surfaces of the largest canvas (drawing surface and picture) take 800 MB.
inline constexpr int kMinCanvasSide = 1;
inline constexpr int kMaxCanvasSide = 10000;
inline bool isCanvasSide(long long v) {
  return v >= kMinCanvasSide && v <= kMaxCanvasSide;
}

// Coordinates are int32 canvas pixels. A drawing file may hold any of them; a pasted path must
// land inside them.
inline constexpr long long kMinCoordinate = -2147483648LL;
inline constexpr long long kMaxCoordinate = 2147483647LL;

// A count brought by a file, a counter or a list may be anything; reads stay inside
// [0, kMaxNodes] nodes of a slot and [0, kMaxShapes] shapes of the store.
inline int clampNodeCount(long long n) {
  return n < 0 ? 0 : (n > kMaxNodes ? kMaxNodes : static_cast<int>(n));
}
inline int clampShapeCount(long long n) {
  return n < 0 ? 0 : (n > kMaxShapes ? kMaxShapes : static_cast<int>(n));
}
inline bool isNodeIndex(long long n) {
  return n >= 0 && n < kMaxNodes;
}
inline bool isShapeIndex(long long s) {
  return s >= 0 && s < kMaxShapes;
}

}  // namespace sorine
