#include "editor/Canvas.h"

#include <algorithm>

namespace sorine {

std::span<const PixelRect> Canvas::copySurfaceToPicture() {
  changed_.clear();
  SurfaceLog* log = DrawBitmap.log();
  const bool sameSize =
      Picture.width() == DrawBitmap.width() && Picture.height() == DrawBitmap.height();
  if (!log || !sameSize || pictureStale_ || log->overflowed(SurfaceLog::kPresent)) {
    Picture.copyFrom(DrawBitmap, DrawBitmap.width(), DrawBitmap.height());
    changed_.push_back({0, 0, Picture.width(), Picture.height()});
  } else {
    const PixelSource surface{PixelSource::Kind::Copy, DrawBitmap.bits(), nullptr, 0, 0};
    Picture.setSource(&surface);
    Picture.repaint(*log, log->from(SurfaceLog::kPresent), log->end());
    Picture.setSource(nullptr);
    for (size_t i = log->from(SurfaceLog::kPresent); i < log->end(); ++i) {
      const PixelRect& r = log->figure(i).bounds;
      if (changed_.size() < kMaxChangedRects) {
        changed_.push_back(r);
      } else {
        PixelRect& all = changed_.back();
        all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
               std::max(all.bottom, r.bottom)};
      }
    }
  }
  pictureStale_ = false;
  if (log) log->caughtUp(SurfaceLog::kPresent);
  return changed_;
}

}  // namespace sorine
