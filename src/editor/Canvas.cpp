#include "editor/Canvas.h"

#include <algorithm>

namespace sorine {

PixelRect Canvas::partToHold(int width, int height) const {
  width = std::max(width, 0), height = std::max(height, 0);
  if (!windowGiven_) return {0, 0, width, height};
  return clippedTo(width, height, int64_t{viewArea_.left} - kHeldMargin,
                   int64_t{viewArea_.top} - kHeldMargin, int64_t{viewArea_.right} + kHeldMargin,
                   int64_t{viewArea_.bottom} + kHeldMargin);
}

void Canvas::setImageSize(int width, int height) {
  const PixelRect area = partToHold(width, height);
  Surface picture = newPicture(area);
  Image1Width = width;
  Image1Height = height;
  takePicture(std::move(picture), area);
}

void Canvas::resize(int width, int height) {
  Surface surface(width, height);
  const PixelRect area = partToHold(width, height);
  Surface picture = newPicture(area);
  Compositor::Room room = Compositor::roomFor(width, height);
  // Nothing below can fail.
  Image1Width = width;
  Image1Height = height;
  painter_.takePenFrom(surface);  // a new surface's pen
  surface_ = std::move(surface);
  takePicture(std::move(picture), area);
  compositor_.takeRoom(std::move(room));
}

void Canvas::showPictureArea(const PixelRect& visible) {
  if (headless_) return;
  windowGiven_ = true;
  viewArea_ = visible;
  const PixelRect area = partToHold(Image1Width, Image1Height);
  if (area == heldArea_) return;
  Surface part(area.right - area.left, area.bottom - area.top);
  // Between calls the picture is the surface as presented, white beyond it.
  if (!pictureStale_) part.copyBlock(surface_, area, 0, 0);
  Picture = std::move(part);
  heldArea_ = area;
  pictureFilled_ = true;
}

void Canvas::fillHeldPicture() const {
  if (pictureFilled_) return;
  Picture.setBrushColor(kWhite);
  Picture.fillRect(0, 0, Picture.width(), Picture.height());
  pictureFilled_ = true;
}

const Surface& Canvas::picture() const {
  if (headless_) return surface_;
  fillHeldPicture();
  const PixelRect all{0, 0, Image1Width, Image1Height};
  if (heldArea_ == all) return Picture;
  if (!pictureStale_ && surface_.width() == Image1Width && surface_.height() == Image1Height)
    return surface_;
  whole_ = Surface(Image1Width, Image1Height);
  if (!pictureStale_) whole_.copyFrom(surface_, surface_.width(), surface_.height());
  whole_.copyBlock(Picture, {0, 0, Picture.width(), Picture.height()}, heldArea_.left,
                   heldArea_.top);
  return whole_;
}

void Canvas::copyToHeldPicture(const PixelSet& pixels) {
  const PixelRect& a = heldArea_;
  if (pixels.all()) return Picture.copyBlock(surface_, a, 0, 0);
  const size_t width = static_cast<size_t>(surface_.width());
  const uint32_t* from = surface_.bits();
  uint32_t* to = Picture.bits();
  if (a.left == 0 && a.top == 0 && Picture.width() == surface_.width() &&
      Picture.height() >= surface_.height()) {
    for (const uint32_t i : pixels.members()) to[i] = from[i];
    return;
  }
  const size_t heldWidth = static_cast<size_t>(Picture.width());
  for (const uint32_t i : pixels.members()) {
    const auto x = static_cast<int32_t>(i % width), y = static_cast<int32_t>(i / width);
    if (x >= a.left && x < a.right && y >= a.top && y < a.bottom)
      to[static_cast<size_t>(y - a.top) * heldWidth + static_cast<size_t>(x - a.left)] = from[i];
  }
}

std::span<const PixelRect> Canvas::copySurfaceToPicture() {
  if (headless_) return {};
  // A held part the copy below covers whole need not be made white first.
  if (surface_.width() >= heldArea_.right && surface_.height() >= heldArea_.bottom)
    pictureFilled_ = true;
  fillHeldPicture();
  copyToHeldPicture(compositor_.pending(surface_, pictureStale_));
  pictureStale_ = false;
  return compositor_.presented({0, 0, Image1Width, Image1Height});
}

}  // namespace sorine
