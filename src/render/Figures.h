#pragma once
// The figures the drawing routines draw, as values: lines, polylines, rectangles, ellipses and
// filled boxes, with what is known of a polyline's points.

#include <algorithm>
#include <cstdint>

namespace sorine {

struct SegmentPoints;

// The smallest box around some points: columns minX .. maxX, rows minY .. maxY.
struct PointBounds {
  int32_t minX, minY, maxX, maxY;
  // Around points 0 .. count - 1 (count > 0); a loop without branches, which compilers turn
  // into a few wide minimum and maximum steps.
  static PointBounds of(const int32_t* xs, const int32_t* ys, int count) {
    PointBounds b{xs[0], ys[0], xs[0], ys[0]};
    for (int i = 1; i < count; ++i) {
      b.minX = std::min(b.minX, xs[i]), b.maxX = std::max(b.maxX, xs[i]);
      b.minY = std::min(b.minY, ys[i]), b.maxY = std::max(b.maxY, ys[i]);
    }
    return b;
  }
  // Around both.
  PointBounds with(const PointBounds& o) const {
    return {std::min(minX, o.minX), std::min(minY, o.minY), std::max(maxX, o.maxX),
            std::max(maxY, o.maxY)};
  }
};

// What is known of a polyline beyond its points, worked out once and kept with it.
struct PolylineFacts {
  PointBounds bounds;             // around the points
  const PointBounds* groups;      // around each group of lines (see SurfaceLog), or nullptr
  const SegmentPoints* sampling;  // the segment the points sample, or nullptr
};

// Each figure with its own geometry.
struct LineFigure {  // from (x0, y0) to (x1, y1), without the end pixel
  int32_t x0, y0, x1, y1;
  friend bool operator==(const LineFigure&, const LineFigure&) = default;
};
struct PolylineFigure {  // through points first .. first + count - 1 of a record's pool
  int32_t first, count;
  int32_t firstGroup;  // the box around its first group of lines, in the record's pool
  int32_t sampling;    // the segment its points sample, in the record's pool, or -1
  friend bool operator==(const PolylineFigure&, const PolylineFigure&) = default;
};
struct BoxFigure {  // a rectangle or ellipse on (x1, y1) .. (x2, y2), the corners in any order
  enum class Shape : uint8_t { Rectangle, Ellipse } shape;
  int32_t x1, y1, x2, y2;
  uint32_t brush;  // the inside's 0xFFRRGGBB word
  friend bool operator==(const BoxFigure&, const BoxFigure&) = default;
};
struct FillFigure {  // columns x1 .. x2 - 1, rows y1 .. y2 - 1
  int32_t x1, y1, x2, y2;
  friend bool operator==(const FillFigure&, const FillFigure&) = default;
};

}  // namespace sorine
