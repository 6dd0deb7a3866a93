#pragma once
// The pixels a figure may paint, and how it names them. A raster's pixels lie row after row,
// `width` to a row, pixel (x, y) at index y * width + x. A figure may paint columns
// 0 .. width - 1 of rows top .. bottom - 1: the whole raster, or a band of its rows for a thread
// that paints one part while another paints the rest.
//
// The drawing rules (LineRaster.h, BoxRaster.h) hand each pixel they paint to a "put": put(i)
// for pixel index i, put.span(i, n) for pixels i .. i + n - 1 of one row. A put paints a colour,
// or marks the pixel in a set, or sets its bit: every use of the rules follows the same pixels.

#include <cstddef>
#include <cstdint>

namespace sorine {

struct RasterArea {
  int width = 0;
  int top = 0, bottom = 0;  // the rows figures may paint

  static RasterArea whole(int width, int height) {
    return width > 0 && height > 0 ? RasterArea{width, 0, height} : RasterArea{};
  }
  bool empty() const { return width <= 0 || bottom <= top; }
  bool contains(int64_t x, int64_t y) const {
    return x >= 0 && x < width && y >= top && y < bottom;
  }
  size_t index(int64_t x, int64_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  }
};

}  // namespace sorine
