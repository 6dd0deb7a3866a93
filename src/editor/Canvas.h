#pragma once
// The pixels: the off-screen drawing surface, the image control with the picture it shows, and
// what is kept between frames to make them cheap.
//
// A frame drawn over the kept picture of the stored shapes is composed in two passes: its
// figures are recorded first without painting, then compared with those of the previous frame,
// and only the pixels of the figures that differ are painted again (the kept picture, then every
// figure of the frame in order, each on those pixels only). The picture takes over the same
// pixels. A step of a drag thus costs the pixels that change, not the canvas.

#include <span>
#include <vector>

#include "model/Drawing.h"
#include "render/PixelSet.h"
#include "render/SampleCache.h"
#include "render/ShapeLayer.h"
#include "render/Surface.h"

namespace sorine {

class Canvas {
 public:
  Canvas() {
    pendingRects_.reserve(kMaxChangedRects);
    changed_.reserve(kMaxChangedRects);
  }

  Surface DrawBitmap;  // the off-screen drawing surface; 0 x 0 until the canvas gets a size

  // The image control's size and the picture it shows, always of the control's size.
  int imageWidth() const { return Image1Width; }
  int imageHeight() const { return Image1Height; }
  const Surface& picture() const {
    if (headless_) return DrawBitmap;
    if (!pictureMade_) Picture = Surface(Image1Width, Image1Height), pictureMade_ = true;
    return Picture;
  }
  // A canvas with no image control to show it (the command-line export): no picture is kept,
  // and the picture is the surface itself, which is of the control's size once a drawing is
  // opened.
  void withoutImageControl() {
    headless_ = true;
    Picture = Surface();
  }
  // Gives the image control a new width or height; its picture follows, white until the next
  // presentation.
  void setImage1Width(int w);
  void setImage1Height(int h);
  // Copies the whole surface onto the picture at (0, 0): in effect, for only the pixels the
  // surface changed since the last copy. Returns the areas of the picture that may have changed.
  std::span<const PixelRect> copySurfaceToPicture();

  // A frame over the kept picture of every stored shape but `selected`: gives the surface that
  // background if it lacks it, and returns the record the frame's figures are to be drawn into
  // (the surface records into it without painting until finishFrame).
  SurfaceLog& startFrame(const Drawing& drawing, int selected);
  // Paints what the recorded figures change and keeps them as the surface's record.
  void finishFrame();

  // Which pixels the stored shapes cover, kept between frames; fullRepaint draws every frame
  // from scratch instead (the reference the faster path is checked against).
  ShapeLayer shapeLayer;
  bool fullRepaint = false;

 private:
  // More changed areas than this are reported as one that holds them all.
  static constexpr size_t kMaxChangedRects = 1024;

  // Adds figures [from, to) of `log` to the pixels the picture lacks.
  void markPending(const SurfaceLog& log, size_t from, size_t to);
  void addPendingRect(const PixelRect& r);

  int Image1Width = 321, Image1Height = 321;
  // Made when first needed after a size change: white, or by the next presentation, which
  // then need not make it white first.
  mutable Surface Picture;
  mutable bool pictureMade_ = false;
  bool pictureStale_ = true;  // the picture was made anew since the last copy
  bool headless_ = false;

  // Pixels where the picture may differ from the surface, and their areas.
  PixelSet pending_;
  std::vector<PixelRect> pendingRects_, changed_;
  size_t presentedFigures_ = 0;   // figures of the surface's record the picture has
  bool freshBackground_ = false;  // startFrame painted the whole background
  SurfaceLog next_;               // the figures of the frame being composed
  SampleCache samples_;           // the segments of the frames, sampled once
};

inline void Canvas::setImage1Width(int w) {
  Image1Width = w;
  Picture = Surface();
  pictureMade_ = false;
  pictureStale_ = true;
}

inline void Canvas::setImage1Height(int h) {
  Image1Height = h;
  Picture = Surface();
  pictureMade_ = false;
  pictureStale_ = true;
}

}  // namespace sorine
