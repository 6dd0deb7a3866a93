#include "editor/Canvas.h"

#include <algorithm>

namespace sorine {

Canvas::Canvas(const Canvas& other)
    : surface_(other.surface_),
      painter_(other.painter_),
      Image1Width(other.Image1Width),
      Image1Height(other.Image1Height),
      Picture(other.Picture),
      heldArea_(other.heldArea_),
      windowGiven_(other.windowGiven_),
      viewArea_(other.viewArea_),
      pictureFilled_(other.pictureFilled_),
      pictureStale_(other.pictureStale_),
      ahead_(other.ahead_),
      saved_(other.saved_),
      headless_(other.headless_) {}

Canvas& Canvas::operator=(const Canvas& other) {
  if (this != &other) *this = Canvas(other);
  return *this;
}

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
  // Without the memory for the new part, the view stays as it was, with the part it holds.
  const bool givenBefore = windowGiven_;
  const PixelRect viewBefore = viewArea_;
  windowGiven_ = true;
  viewArea_ = visible;
  try {
    holdPart(partToHold(Image1Width, Image1Height));
  } catch (...) {
    windowGiven_ = givenBefore;
    viewArea_ = viewBefore;
    throw;
  }
}

void Canvas::holdPart(const PixelRect& area) {
  if (area == heldArea_) return;
  Surface part(area.right - area.left, area.bottom - area.top);
  if (!pictureStale_) {
    // The surface is the picture but where it was painted unpresented: the held part knows the
    // picture's pixels inside it, the saved pixels outside it.
    if (ahead_) saveLeaving(area);
    part.copyBlock(surface_, area, 0, 0);
    saved_.restoreInto(part.bits(), static_cast<size_t>(part.width()), area, surface_.width());
  }
  fillHeldPicture();
  const PixelRect kept =
      clippedTo(Image1Width, Image1Height, std::max(area.left, heldArea_.left),
                std::max(area.top, heldArea_.top), std::min(area.right, heldArea_.right),
                std::min(area.bottom, heldArea_.bottom));
  if (!kept.empty())
    part.copyBlock(Picture,
                   {kept.left - heldArea_.left, kept.top - heldArea_.top,
                    kept.right - heldArea_.left, kept.bottom - heldArea_.top},
                   kept.left - area.left, kept.top - area.top);
  Picture = std::move(part);
  heldArea_ = area;
  pictureFilled_ = true;
}

void Canvas::saveLeaving(const PixelRect& area) {
  const PixelRect& h = heldArea_;
  const int right = std::min(h.right, surface_.width()),
            bottom = std::min(h.bottom, surface_.height());
  const size_t heldWidth = static_cast<size_t>(Picture.width());
  for (int y = h.top; y < bottom; ++y)
    for (int x = h.left; x < right; ++x) {
      if (SavedPixels::inside(area, x, y)) continue;
      const uint32_t shown =
          Picture
              .bits()[static_cast<size_t>(y - h.top) * heldWidth + static_cast<size_t>(x - h.left)];
      if (shown != surface_.bits()[static_cast<size_t>(y) * static_cast<size_t>(surface_.width()) +
                                   static_cast<size_t>(x)])
        saved_.save(surface_, x, y, shown);
    }
}

void Canvas::saveUnder(const PixelRect& bounds) {
  // A picture made anew is white whatever the surface holds.
  if (pictureStale_ || headless_) return;
  saved_.saveFrom(surface_, bounds, {0, 0, Image1Width, Image1Height}, heldArea_);
}

void Canvas::fillHeldPicture() const {
  if (pictureFilled_) return;
  Picture.setBrushColor(kWhite);
  Picture.fillRect(0, 0, Picture.width(), Picture.height());
  pictureFilled_ = true;
}

const uint32_t* Canvas::pictureRow(int y, std::vector<uint32_t>& scratch) const {
  const auto width = static_cast<size_t>(Image1Width);
  const bool surfaceRow = y < surface_.height() && surface_.width() >= Image1Width;
  if (headless_ || (surfaceRow && !ahead_ && !pictureStale_))
    return surface_.bits() + static_cast<size_t>(y) * surface_.width();
  scratch.assign(width, pixelWord(kWhite));
  if (!pictureStale_ && y < surface_.height()) {
    const size_t n = std::min(width, static_cast<size_t>(surface_.width()));
    std::copy_n(surface_.bits() + static_cast<size_t>(y) * surface_.width(), n, scratch.begin());
    saved_.restoreInto(scratch.data(), width, {0, y, Image1Width, y + 1}, surface_.width());
  }
  if (y >= heldArea_.top && y < heldArea_.bottom && pictureFilled_) {
    const uint32_t* held =
        Picture.bits() + static_cast<size_t>(y - heldArea_.top) * Picture.width();
    std::copy_n(held, static_cast<size_t>(heldArea_.right - heldArea_.left),
                scratch.begin() + heldArea_.left);
  }
  return scratch.data();
}

PictureRows Canvas::pictureRows() const {
  if (headless_) return PictureRows(surface_);
  return PictureRows(Image1Width, Image1Height, [this](int y, std::vector<uint32_t>& scratch) {
    return pictureRow(y, scratch);
  });
}

bool Canvas::samePicture(const Canvas& a, const Canvas& b) {
  if (a.headless_ || b.headless_) return a.surface_ == b.surface_;
  if (a.Image1Width != b.Image1Width || a.Image1Height != b.Image1Height) return false;
  std::vector<uint32_t> sa, sb;
  const auto width = static_cast<size_t>(a.Image1Width);
  for (int y = 0; y < a.Image1Height; ++y) {
    const uint32_t* rowA = a.pictureRow(y, sa);
    if (!std::equal(rowA, rowA + width, b.pictureRow(y, sb))) return false;
  }
  return true;
}

void Canvas::copyToHeldPicture(const PixelSet& pixels) {
  const PixelRect& a = heldArea_;
  // Zoomed out, the part held is a few pixels, which a step's pixels seldom touch.
  if (a.empty() || !pixels.mayTouch(a.left, a.top, a.right - 1, a.bottom - 1)) return;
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
  const PixelSet& pending = compositor_.pending(surface_, pictureStale_);
  copyToHeldPicture(pending);
  pictureStale_ = false;
  ahead_ = false;
  saved_.clear();
  reduced_.picturePixelsChanged(pending, surface_, Image1Width, Image1Height, pictureReader());
  return compositor_.presented({0, 0, Image1Width, Image1Height});
}

}  // namespace sorine
