#pragma once
// The rules of the box figures: a rectangle, the ellipse inscribed in it, a filled box. A box on
// (x1, y1) .. (x2, y2) covers columns x1 .. x2 - 1 and rows y1 .. y2 - 1, its corners in either
// order. Rectangles and ellipses have an outline, handed to the pen put, and an inside, handed
// to the brush put. See RasterArea.h for the puts.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "render/RasterArea.h"

namespace sorine {

namespace box_raster {

// Orders a box's corners so that x1 <= x2 and y1 <= y2.
inline void normalise(int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
}

// Columns xFrom .. xTo of row y, clipped to the area.
template <class Put>
void span(const RasterArea& a, int64_t y, int64_t xFrom, int64_t xTo, Put& put) {
  if (y < a.top || y >= a.bottom) return;
  xFrom = std::max<int64_t>(xFrom, 0);
  xTo = std::min<int64_t>(xTo, a.width - 1);
  if (xFrom > xTo) return;
  put.span(a.index(xFrom, y), static_cast<size_t>(xTo - xFrom + 1));
}

// Largest u >= 0 with u^2 <= num / den (num, den >= 0, den > 0).
inline int64_t floorSqrtOfQuotient(long double num, long double den) {
  return static_cast<int64_t>(std::floor(std::sqrt(num / den)));
}

// The columns of row r of an ellipse inscribed in a w x h box at column x1: from .. to, empty
// unless from <= to. A pixel belongs to the ellipse when its centre does: with u = 2c + 1 - w
// and v = 2r + 1 - h (offsets from the box centre in half pixels, for column c and row r of the
// box), u^2 h^2 + v^2 w^2 <= w^2 h^2.
struct EllipseRow {
  int64_t from = 1, to = 0;
  static EllipseRow of(int64_t x1, int64_t w, int64_t h, int64_t r) {
    EllipseRow row;
    if (r < 0 || r >= h) return row;
    const int64_t v = 2 * r + 1 - h;
    const long double hh = static_cast<long double>(h) * h;
    int64_t u = floorSqrtOfQuotient(
        static_cast<long double>(w) * w * (hh - static_cast<long double>(v) * v), hh);
    if (w < (int64_t{1} << 28) && h < (int64_t{1} << 28)) {  // settle rounding exactly
      using I = __int128;
      const I lhsLimit = I(w) * w * h * h - I(v) * v * w * w;
      while (u > 0 && I(u) * u * h * h > lhsLimit) --u;
      while (I(u + 1) * (u + 1) * h * h <= lhsLimit) ++u;
    }
    // Columns whose u = 2c + 1 - w lies in [-u, u].
    const int64_t lo = w - 1 - u, hi = w - 1 + u;
    row.from = x1 + (lo >= 0 ? (lo + 1) / 2 : -((-lo) / 2));
    row.to = x1 + (hi >= 0 ? hi / 2 : -((-hi + 1) / 2));
    return row;
  }
};

}  // namespace box_raster

template <class Pen, class Brush>
void rasterRectangle(const RasterArea& a, int64_t x1, int64_t y1, int64_t x2, int64_t y2, Pen pen,
                     Brush brush) {
  box_raster::normalise(x1, y1, x2, y2);
  if (x2 <= x1 || y2 <= y1) return;
  for (int64_t y = std::max<int64_t>(y1, a.top); y < std::min<int64_t>(y2, a.bottom); ++y) {
    if (y == y1 || y == y2 - 1) {
      box_raster::span(a, y, x1, x2 - 1, pen);
    } else {
      box_raster::span(a, y, x1, x1, pen);
      box_raster::span(a, y, x1 + 1, x2 - 2, brush);
      box_raster::span(a, y, x2 - 1, x2 - 1, pen);
    }
  }
}

template <class Pen, class Brush>
void rasterEllipse(const RasterArea& a, int64_t x1, int64_t y1, int64_t x2, int64_t y2, Pen pen,
                   Brush brush) {
  using box_raster::EllipseRow;
  box_raster::normalise(x1, y1, x2, y2);
  const int64_t w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) return;
  for (int64_t y = std::max<int64_t>(y1, a.top); y < std::min<int64_t>(y2, a.bottom); ++y) {
    const int64_t r = y - y1;
    const EllipseRow row = EllipseRow::of(x1, w, h, r);
    if (row.from > row.to) continue;
    // Inside pixels have all four neighbours in the ellipse; the rest of the row is outline.
    const EllipseRow above = EllipseRow::of(x1, w, h, r - 1),
                     below = EllipseRow::of(x1, w, h, r + 1);
    const int64_t inFrom = std::max({row.from + 1, above.from, below.from});
    const int64_t inTo = std::min({row.to - 1, above.to, below.to});
    if (inFrom > inTo) {
      box_raster::span(a, y, row.from, row.to, pen);
    } else {
      box_raster::span(a, y, row.from, inFrom - 1, pen);
      box_raster::span(a, y, inFrom, inTo, brush);
      box_raster::span(a, y, inTo + 1, row.to, pen);
    }
  }
}

// Columns x1 .. x2 - 1, rows y1 .. y2 - 1, every pixel to `put` (nothing when x2 <= x1 or
// y2 <= y1: a fill does not order its corners).
template <class Put>
void rasterFill(const RasterArea& a, int64_t x1, int64_t y1, int64_t x2, int64_t y2, Put put) {
  for (int64_t y = std::max<int64_t>(y1, a.top); y < std::min<int64_t>(y2, a.bottom); ++y)
    box_raster::span(a, y, x1, x2 - 1, put);
}

}  // namespace sorine
