#pragma once
// The whole picture a canvas shows, put together as one surface, for tests that compare
// pictures pixel by pixel.

#include <algorithm>
#include <vector>

#include "editor/Canvas.h"
#include "render/Surface.h"

namespace sorine {

inline Surface wholePicture(const Canvas& canvas) {
  PictureRows rows = canvas.pictureRows();
  Surface whole = Surface::unfilled(rows.width(), rows.height());
  for (int y = 0; y < rows.height(); ++y)
    std::copy_n(rows.row(y), rows.width(),
                whole.bits() + static_cast<size_t>(y) * static_cast<size_t>(rows.width()));
  return whole;
}

// Whether the canvas shows exactly `picture`, compared row by row without a copy of the whole.
inline bool showsPicture(const Canvas& canvas, const Surface& picture) {
  PictureRows rows = canvas.pictureRows();
  if (rows.width() != picture.width() || rows.height() != picture.height()) return false;
  const size_t width = static_cast<size_t>(rows.width());
  for (int y = 0; y < rows.height(); ++y) {
    const uint32_t* row = rows.row(y);
    if (!std::equal(row, row + width, picture.bits() + static_cast<size_t>(y) * width))
      return false;
  }
  return true;
}

}  // namespace sorine
