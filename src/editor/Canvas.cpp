#include "editor/Canvas.h"

#include <algorithm>

namespace sorine {

void Canvas::addPendingRect(const PixelRect& r) {
  if (r.empty()) return;
  if (pendingRects_.size() < kMaxChangedRects) {
    pendingRects_.push_back(r);
    return;
  }
  PixelRect& all = pendingRects_.back();
  all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
         std::max(all.bottom, r.bottom)};
}

void Canvas::markPending(const SurfaceLog& log, size_t from, size_t to) {
  DrawBitmap.markFigures(log, from, to, pending_);
  for (size_t i = from; i < to; ++i) addPendingRect(log.figure(i).bounds);
}

void Canvas::setImageSize(int width, int height) {
  Surface picture = newPicture(width, height);
  Image1Width = width;
  Image1Height = height;
  takePicture(std::move(picture));
}

void Canvas::resize(int width, int height) {
  Surface surface(width, height);
  Surface picture = newPicture(width, height);
  PixelSet pending;
  pending.resize(width, height);
  ShapeLayer::Mask mask = ShapeLayer::maskFor(width, height);
  // Nothing below can fail.
  Image1Width = width;
  Image1Height = height;
  DrawBitmap = std::move(surface);
  takePicture(std::move(picture));
  pending_ = std::move(pending);
  shapeLayer.takeMask(std::move(mask));
}

SurfaceLog& Canvas::startFrame(const Drawing& drawing, int selected) {
  Surface& s = DrawBitmap;
  pending_.resize(s.width(), s.height());
  freshBackground_ = false;
  if (!shapeLayer.matches(s, drawing, selected)) {
    shapeLayer.renew(s, drawing, selected);
    freshBackground_ = true;
  } else if (!surfaceRecorded()) {
    shapeLayer.paintBackground(s);
    freshBackground_ = true;
  }
  if (freshBackground_) pending_.setAll();
  next_.startFromBackground();
  s.recordInto(&next_);
  s.useSampleCache(&samples_);
  return next_;
}

void Canvas::finishFrame() {
  Surface& s = DrawBitmap;
  s.recordInto(nullptr);
  s.useSampleCache(nullptr);
  SurfaceLog& drawn = *s.log();
  // The pixels to compose again: those of every figure that differs between the two frames,
  // and those of figures drawn since the last presentation (the picture lacks them).
  const size_t common = std::min(drawn.size(), next_.size());
  if (presentedFigures_ < common) markPending(drawn, presentedFigures_, common);
  for (size_t i = 0; i < common && !pending_.all(); ++i) {
    if (drawn.sameFigure(i, next_, i)) continue;
    if (drawn.samePolylineKind(i, next_, i)) {
      // A curve that moved only in part: only its lines that moved change pixels.
      addPendingRect(s.markChangedLines(drawn, i, next_, i, pending_));
      addPendingRect(s.markChangedLines(next_, i, drawn, i, pending_));
      continue;
    }
    markPending(drawn, i, i + 1);
    markPending(next_, i, i + 1);
  }
  markPending(drawn, common, drawn.size());
  markPending(next_, common, next_.size());

  if (!freshBackground_) shapeLayer.paintBackground(s, &pending_);
  s.repaintWithin(next_, pending_, shapeLayer.silverMask());
  drawn.swap(next_);
  presentedFigures_ = drawn.size();
}

bool Canvas::surfaceRecorded() const {
  const SurfaceLog* log = DrawBitmap.log();
  return log && log->known();
}

void Canvas::gatherPending(bool sameSize) {
  pending_.resize(DrawBitmap.width(), DrawBitmap.height());
  const SurfaceLog* log = DrawBitmap.log();
  if (!surfaceRecorded() || !sameSize || pictureStale_ || presentedFigures_ > log->size())
    return pending_.setAll();
  markPending(*log, presentedFigures_, log->size());
}

void Canvas::copyPending(bool sameSize) {
  if (!pending_.all()) return Picture.copyWithin(DrawBitmap, pending_);
  pendingRects_.assign(1, {0, 0, Picture.width(), Picture.height()});
  if (!sameSize || !surfaceRecorded())
    return Picture.copyFrom(DrawBitmap, DrawBitmap.width(), DrawBitmap.height());
  // The surface is the kept picture with the recorded figures over it: the picture is made so
  // too, without reading the surface.
  Picture.fillFromMask(shapeLayer.silverMask(), ShapeLayer::kSilverWord, ShapeLayer::kWhiteWord);
  Picture.repaintWithin(*DrawBitmap.log(), pending_, shapeLayer.silverMask());
}

std::span<const PixelRect> Canvas::copySurfaceToPicture() {
  if (headless_) return {};
  // A picture the copy below covers whole need not be made white first.
  if (DrawBitmap.width() >= Image1Width && DrawBitmap.height() >= Image1Height)
    pictureFilled_ = true;
  picture();
  const bool sameSize =
      Picture.width() == DrawBitmap.width() && Picture.height() == DrawBitmap.height();
  gatherPending(sameSize);
  copyPending(sameSize);
  pictureStale_ = false;
  presentedFigures_ = DrawBitmap.log() ? DrawBitmap.log()->size() : 0;
  pending_.clear();
  changed_.swap(pendingRects_);
  pendingRects_.clear();
  return changed_;
}

}  // namespace sorine
