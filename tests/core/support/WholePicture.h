#pragma once
// The whole picture a canvas shows, put together as one surface, for tests that compare
// pictures pixel by pixel.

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

}  // namespace sorine
