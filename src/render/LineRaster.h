#pragma once
// The rule of a one-pixel line, and of a polyline made of such lines. A line from (x0, y0) to
// (x1, y1) paints its start pixel and not its end pixel; clipped to an area, it paints exactly
// the pixels of the whole line that fall inside it. See RasterArea.h for the puts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "render/RasterArea.h"

namespace sorine {

// The pixels of a line of n steps along its major axis and `minor` across: pixel i
// (0 .. n - 1) lies i steps along and floor((2 i minor + n) / 2n) steps across. Painting, the
// clipped painting of a line that leaves the painted area, and marking a line's area all follow
// this one rule.
struct LineSteps {
  bool xMajor;
  int64_t n, minor;
  int64_t majorSign, minorSign;  // +1 or -1: the direction of a step along and across

  static LineSteps of(int64_t dx, int64_t dy) {
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    return {xMajor, xMajor ? std::abs(dx) : std::abs(dy), xMajor ? std::abs(dy) : std::abs(dx),
            (xMajor ? dx : dy) > 0 ? 1 : -1, (xMajor ? dy : dx) > 0 ? 1 : -1};
  }

  // Pixel i's offset across, and what the division leaves, from which the line steps on.
  struct Across {
    int64_t offset, remainder;
  };
  Across across(int64_t i) const {
    if (i == 0) return {0, n};  // the common case: a line starting inside the painted area
    if (n < (int64_t{1} << 31)) {
      const int64_t numerator = 2 * i * minor + n;
      return {numerator / (2 * n), numerator % (2 * n)};
    }
    // Only coordinates near the int32 limits come here.
    const unsigned __int128 numerator = static_cast<unsigned __int128>(2) * i * minor + n;
    const auto twoN = static_cast<unsigned __int128>(2) * n;
    return {static_cast<int64_t>(numerator / twoN), static_cast<int64_t>(numerator % twoN)};
  }
  // Pixel i of the line from (x0, y0).
  void at(int64_t i, int64_t x0, int64_t y0, int64_t& x, int64_t& y) const {
    const int64_t along = majorSign * i, offset = minorSign * across(i).offset;
    x = x0 + (xMajor ? along : offset);
    y = y0 + (xMajor ? offset : along);
  }
};

// Walks a line from one pixel to the next from pixel `first` on.
class LineStepper {
 public:
  LineStepper(const LineSteps& line, int64_t first)
      : remainder_(line.across(first).remainder), twoMinor_(2 * line.minor), twoN_(2 * line.n) {}
  // Whether the next pixel lies a step across. A plain branch: the form without one, measured
  // beside it, was no faster at 800 x 600 and up to a third slower on a 10000 x 10000 drag.
  bool next() {
    remainder_ += twoMinor_;
    if (remainder_ < twoN_) return false;
    remainder_ -= twoN_;
    return true;
  }

 private:
  int64_t remainder_;
  const int64_t twoMinor_, twoN_;
};

namespace line_raster {

// Pixels 0 .. n - 1 of a line of dx by dy pixels starting at pixel index i, on rows of `width`
// pixels, every one of them known to lie in the area.
template <class Put>
void stepInside(size_t i, int32_t dx, int32_t dy, int width, Put put) {
  const LineSteps line = LineSteps::of(dx, dy);
  const ptrdiff_t stepY = dy > 0 ? ptrdiff_t{width} : -ptrdiff_t{width};
  const ptrdiff_t stepX = dx > 0 ? 1 : -1;
  const ptrdiff_t majorStride = line.xMajor ? stepX : stepY;
  const ptrdiff_t minorStride = line.xMajor ? stepY : stepX;
  LineStepper stepper(line, 0);
  auto at = static_cast<ptrdiff_t>(i);
  for (int64_t k = 0; k < line.n; ++k) {
    put(static_cast<size_t>(at));
    at += majorStride;
    if (stepper.next()) at += minorStride;
  }
}

// The steps first .. last of a line from `origin` along its major axis that lie in the range
// lo .. hi - 1 of that axis (none when first > last).
struct StepRange {
  int64_t first, last;
};
inline StepRange stepsWithin(const LineSteps& line, int64_t origin, int64_t lo, int64_t hi) {
  if (line.majorSign > 0)
    return {std::max<int64_t>(0, lo - origin), std::min<int64_t>(line.n - 1, hi - 1 - origin)};
  return {std::max<int64_t>(0, origin - (hi - 1)), std::min<int64_t>(line.n - 1, origin - lo)};
}

// Whether the line between the two points lies wholly above, below or beside the area.
inline bool misses(const RasterArea& a, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  return (y0 < a.top && y1 < a.top) || (y0 >= a.bottom && y1 >= a.bottom) || (x0 < 0 && x1 < 0) ||
         (x0 >= a.width && x1 >= a.width);
}

// A line with an end outside the area: only the steps along within the area's columns (or
// rows) are visited, and of those the pixels within its rows (or columns) painted.
template <class Put>
void clipped(const RasterArea& a, int64_t x0, int64_t y0, int64_t x1, int64_t y1, Put put) {
  const LineSteps line = LineSteps::of(x1 - x0, y1 - y0);
  const bool xMajor = line.xMajor;
  const StepRange steps =
      xMajor ? stepsWithin(line, x0, 0, a.width) : stepsWithin(line, y0, a.top, a.bottom);
  if (steps.first > steps.last) return;
  const int64_t otherLo = xMajor ? a.top : 0, otherHi = xMajor ? a.bottom : a.width;
  int64_t major = (xMajor ? x0 : y0) + line.majorSign * steps.first;
  int64_t other = (xMajor ? y0 : x0) + line.minorSign * line.across(steps.first).offset;
  LineStepper stepper(line, steps.first);
  for (int64_t i = steps.first; i <= steps.last; ++i) {
    if (other >= otherLo && other < otherHi)
      put(xMajor ? a.index(major, other) : a.index(other, major));
    major += line.majorSign;
    other += line.minorSign * int64_t{stepper.next()};
  }
}

}  // namespace line_raster

// The line from (x0, y0) to (x1, y1) without its end pixel, within the area. A put that has
// insideLine(x0, y0, x1, y1) is told of a line lying wholly inside first, and paints its pixels
// with the put that call returns (a set learns the line's area once rather than pixel by pixel).
template <class Put>
void rasterLine(const RasterArea& a, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Put put) {
  if ((x0 == x1 && y0 == y1) || a.empty()) return;
  if (!a.contains(x0, y0) || !a.contains(x1, y1)) {
    // Every pixel of a line lies between its ends, row and column: a line wholly above, below
    // or beside the area paints nothing (a band's thread meets many such lines).
    if (line_raster::misses(a, x0, y0, x1, y1)) return;
    return line_raster::clipped(a, x0, y0, x1, y1, put);
  }
  // Both ends inside, so every pixel between is: no clipping. This is the common case of curve
  // drawing, a few pixels a line.
  const size_t start = a.index(x0, y0);
  if constexpr (requires { put.insideLine(x0, y0, x1, y1); }) {
    line_raster::stepInside(start, x1 - x0, y1 - y0, a.width, put.insideLine(x0, y0, x1, y1));
  } else {
    line_raster::stepInside(start, x1 - x0, y1 - y0, a.width, put);
  }
}

// Lines from point to point, i - 1 to i for i = 1 .. count - 1.
template <class Put>
void rasterPolyline(const RasterArea& a, const int32_t* xs, const int32_t* ys, int count, Put put) {
  for (int i = 1; i < count; ++i) {
    // A line wholly above or below the area paints nothing: passed over here, as the many
    // lines outside a band are, at the cost of two tests.
    if ((ys[i - 1] < a.top && ys[i] < a.top) || (ys[i - 1] >= a.bottom && ys[i] >= a.bottom))
      continue;
    rasterLine(a, xs[i - 1], ys[i - 1], xs[i], ys[i], put);
  }
}

}  // namespace sorine
