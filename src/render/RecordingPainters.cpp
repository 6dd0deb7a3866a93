/*
 * Turns each figure into a log entry with the box of pixels it may touch, clipped to the surface.
 * The box is returned whether or not an entry is made, so a painter can announce it before
 * painting.
 */
#include "render/RecordingPainters.h"

#include <algorithm>

#include "render/BoxRaster.h"

namespace sorine {

PixelRect FigureRecording::line(const LineFigure& l, uint32_t pen) const {
  // Both end points count as touched, so right and bottom gain one, in 64 bits because an end at
  // INT32_MAX would overflow.
  const PixelRect bounds =
      clippedTo(width_, height_, std::min(l.x0, l.x1), std::min(l.y0, l.y1),
                int64_t{std::max(l.x0, l.x1)} + 1, int64_t{std::max(l.y0, l.y1)} + 1);
  if (!bounds.empty()) log_->add({l, pen, false, bounds});
  return bounds;
}

PixelRect FigureRecording::polyline(const int32_t* xs, const int32_t* ys, int count,
                                    const PolylineFacts* facts, uint32_t pen) const {
  if (width_ <= 0 || count <= 0) return {};
  const PointBounds points = facts ? facts->bounds : PointBounds::of(xs, ys, count);
  const PixelRect bounds = clippedTo(width_, height_, points.minX, points.minY,
                                     int64_t{points.maxX} + 1, int64_t{points.maxY} + 1);
  if (!bounds.empty() && log_->known()) log_->addPolyline(xs, ys, count, pen, false, bounds, facts);
  return bounds;
}

PixelRect FigureRecording::box(const BoxFigure& b, uint32_t pen) const {
  int64_t left = b.x1, top = b.y1, right = b.x2, bottom = b.y2;
  // Corners are put in order first: clippedTo would make x1 = 9, x2 = 5 an empty box.
  box_raster::normalise(left, top, right, bottom);
  const PixelRect bounds = clippedTo(width_, height_, left, top, right, bottom);
  if (!bounds.empty()) log_->add({b, pen, false, bounds});
  return bounds;
}

PixelRect FigureRecording::fill(const FillFigure& f, uint32_t brush) const {
  // Corners are taken as given, so a fill with x2 <= x1 is empty and not logged.
  const PixelRect bounds = clippedTo(width_, height_, f.x1, f.y1, f.x2, f.y2);
  if (!bounds.empty()) log_->add({f, brush, false, bounds});
  return bounds;
}

}  // namespace sorine
