#pragma once
// The pixels: the off-screen drawing surface, the image control with the picture it shows, and
// what is kept between frames to make them cheap.

#include <span>
#include <vector>

#include "render/ShapeLayer.h"
#include "render/Surface.h"

namespace sorine {

class Canvas {
 public:
  Canvas() { changed_.reserve(kMaxChangedRects); }

  Surface DrawBitmap;  // the off-screen drawing surface; 0 x 0 until the canvas gets a size

  // The image control's size and the picture it shows, always of the control's size.
  int imageWidth() const { return Image1Width; }
  int imageHeight() const { return Image1Height; }
  const Surface& picture() const { return Picture; }
  // Gives the image control a new width or height; its picture follows, white until the next
  // presentation.
  void setImage1Width(int w);
  void setImage1Height(int h);
  // Copies the whole surface onto the picture at (0, 0): in effect, for only the pixels the
  // surface changed since the last copy. Returns the areas of the picture that may have changed.
  std::span<const PixelRect> copySurfaceToPicture();

  // Which pixels the stored shapes cover, kept between frames; fullRepaint draws every frame
  // from scratch instead (the reference the faster path is checked against).
  ShapeLayer shapeLayer;
  bool fullRepaint = false;

 private:
  // More changed areas than this are reported as one that holds them all.
  static constexpr size_t kMaxChangedRects = 1024;

  int Image1Width = 321, Image1Height = 321;
  Surface Picture{321, 321};
  bool pictureStale_ = true;  // the picture was made anew since the last copy
  std::vector<PixelRect> changed_;
};

inline void Canvas::setImage1Width(int w) {
  Image1Width = w;
  Picture = Surface(Image1Width, Image1Height);
  pictureStale_ = true;
}

inline void Canvas::setImage1Height(int h) {
  Image1Height = h;
  Picture = Surface(Image1Width, Image1Height);
  pictureStale_ = true;
}

}  // namespace sorine
