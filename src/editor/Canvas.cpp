#include "editor/Canvas.h"

namespace sorine {

void Canvas::setImageSize(int width, int height) {
  Surface picture = newPicture(width, height);
  Image1Width = width;
  Image1Height = height;
  takePicture(std::move(picture));
}

void Canvas::resize(int width, int height) {
  Surface surface(width, height);
  Surface picture = newPicture(width, height);
  Compositor::Room room = Compositor::roomFor(width, height);
  // Nothing below can fail.
  Image1Width = width;
  Image1Height = height;
  painter_.takePenFrom(surface);  // a new surface's pen
  surface_ = std::move(surface);
  takePicture(std::move(picture));
  compositor_.takeRoom(std::move(room));
}

std::span<const PixelRect> Canvas::copySurfaceToPicture() {
  if (headless_) return {};
  // A picture the copy below covers whole need not be made white first.
  if (surface_.width() >= Image1Width && surface_.height() >= Image1Height) pictureFilled_ = true;
  picture();
  const std::span<const PixelRect> changed = compositor_.present(surface_, Picture, pictureStale_);
  pictureStale_ = false;
  return changed;
}

}  // namespace sorine
