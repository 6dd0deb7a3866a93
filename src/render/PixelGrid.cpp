/*
 * Blends grid pixels into a block of device pixels in place. The columns that start a canvas pixel
 * are worked out once, then each row is either blended throughout or only at those columns.
 */
#include "render/PixelGrid.h"

#include <vector>

namespace sorine {

namespace {

// Whether device pixel d is the first to show its canvas pixel along the axis.
bool startsCanvasPixel(int64_t d, ViewAxis axis) {
  return canvasPixelAt(d - 1, axis) != canvasPixelAt(d, axis);
}

}  // namespace

void showPixelGrid(Zoom zoom, ViewAxis x, ViewAxis y, DeviceArea area, uint32_t* out,
                   ptrdiff_t stride) {
  if (!showsPixelGrid(zoom) || area.width <= 0) return;
  std::vector<uint8_t> gridColumn(static_cast<size_t>(area.width));
  for (int i = 0; i < area.width; ++i)
    gridColumn[static_cast<size_t>(i)] = startsCanvasPixel(area.left + i, x);
  for (int row = 0; row < area.height; ++row) {
    uint32_t* line = out + row * stride;
    if (startsCanvasPixel(area.top + row, y)) {
      // A grid row skips the column pass: blending a crossing twice would pull it further towards
      // grey.
      for (int i = 0; i < area.width; ++i) line[i] = gridWord(line[i]);
      continue;
    }
    for (int i = 0; i < area.width; ++i)
      if (gridColumn[static_cast<size_t>(i)]) line[i] = gridWord(line[i]);
  }
}

}  // namespace sorine
