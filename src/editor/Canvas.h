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
#include "render/Color.h"
#include "render/PixelSet.h"
#include "render/SampleCache.h"
#include "render/ShapeLayer.h"
#include "render/Surface.h"

namespace sorine {

class Canvas {
 public:
  Canvas() : Picture(Surface::unfilled(Image1Width, Image1Height)) {
    pendingRects_.reserve(kMaxChangedRects);
    changed_.reserve(kMaxChangedRects);
  }

  Surface DrawBitmap;  // the off-screen drawing surface; 0 x 0 until the canvas gets a size

  // The image control's size and the picture it shows, always of the control's size.
  int imageWidth() const { return Image1Width; }
  int imageHeight() const { return Image1Height; }
  // The picture is kept at the control's size at all times, so that showing it never needs
  // memory: white until a presentation fills it.
  const Surface& picture() const {
    if (headless_) return DrawBitmap;
    if (!pictureFilled_) {
      Picture.setBrushColor(kWhite);
      Picture.fillRect(0, 0, Picture.width(), Picture.height());
      pictureFilled_ = true;
    }
    return Picture;
  }
  // A canvas with no image control to show it (the command-line export): no picture is kept,
  // and the picture is the surface itself, which is of the control's size once a drawing is
  // opened.
  void withoutImageControl() {
    headless_ = true;
    Picture = Surface();
  }
  bool hasImageControl() const { return !headless_; }
  // Gives the image control a new width or height; its picture follows, white until the next
  // presentation. The new picture is made first: without the memory for it, std::bad_alloc
  // leaves the canvas as it was.
  void setImage1Width(int w) { setImageSize(w, Image1Height); }
  void setImage1Height(int h) { setImageSize(Image1Width, h); }
  // The image control and a new white surface at width x height, as the size dialog and an
  // open give them. Everything of the canvas's size is made before anything changes: without
  // the memory for it, std::bad_alloc leaves the canvas as it was.
  void resize(int width, int height);
  // Copies the whole surface onto the picture at (0, 0): in effect, for only the pixels the
  // surface changed since the last copy. Returns the areas of the picture that may have changed.
  std::span<const PixelRect> copySurfaceToPicture();

  // Whether the surface is its background with exactly the figures of its record over it.
  bool surfaceRecorded() const;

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

  // The pixels the picture lacks: those of the figures drawn since the last copy, or every
  // pixel when that is not known or the picture is new.
  void gatherPending(bool sameSize);
  // Gives the picture those pixels of the surface.
  void copyPending(bool sameSize);
  // Adds figures [from, to) of `log` to the pixels the picture lacks.
  void markPending(const SurfaceLog& log, size_t from, size_t to);
  void addPendingRect(const PixelRect& r);
  void setImageSize(int width, int height);
  Surface newPicture(int width, int height) const {
    return headless_ ? Surface() : Surface::unfilled(width, height);
  }
  // Takes a picture of the control's new size, its pixels not yet given.
  void takePicture(Surface&& picture) noexcept {
    Picture = std::move(picture);
    pictureFilled_ = false;
    pictureStale_ = true;
  }

  int Image1Width = 321, Image1Height = 321;
  // Its pixels are given when first needed after a size change: white, or by the next
  // presentation, which then need not make it white first.
  mutable Surface Picture;
  mutable bool pictureFilled_ = false;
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

}  // namespace sorine
