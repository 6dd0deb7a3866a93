#pragma once
// The pixels: the off-screen drawing surface DrawBitmap, the image control with the picture it
// shows, and the compositor that keeps what makes frames cheap (render/Compositor.h).
//
// Everything drawn on the surface goes through painter() (which keeps the compositor's record of
// it), a frame of the compositor, or drawUnrecorded(); the surface itself is read-only outside.

#include <span>
#include <vector>

#include "files/PictureRows.h"
#include "model/Drawing.h"
#include "render/Color.h"
#include "render/Compositor.h"
#include "render/Painter.h"
#include "render/PixelRect.h"
#include "render/RecordingPainters.h"
#include "render/ReducedPicture.h"
#include "render/SavedPixels.h"
#include "render/Surface.h"

namespace sorine {

class Canvas {
 public:
  Canvas() : Picture(Surface::unfilled(Image1Width, Image1Height)) {}
  // A copy holds the same pixels, sizes, pen and picture, with a fresh compositor that keeps
  // nothing between frames: its next frame and presentation are made whole. Canvases compare by
  // what they show and their pen.
  Canvas(const Canvas& other);
  Canvas& operator=(const Canvas& other);
  Canvas(Canvas&&) noexcept = default;
  Canvas& operator=(Canvas&&) noexcept = default;
  // Forgets what the compositor keeps between frames: the next frame and presentation are made
  // whole, as with nothing kept (the reference the kept pictures are checked against).
  void forgetKeptPictures() { compositor_.forgetAll(); }
  friend bool operator==(const Canvas& a, const Canvas& b) {
    return a.surface_ == b.surface_ && a.painter_.samePen(b.painter_) &&
           a.Image1Width == b.Image1Width && a.Image1Height == b.Image1Height &&
           a.headless_ == b.headless_ && samePicture(a, b);
  }

  // The off-screen drawing surface; 0 x 0 until the canvas gets a size.
  const Surface& DrawBitmap() const { return surface_; }
  // Draws on the surface, keeping the record of what it holds, for a frame presented at once.
  Painter& painter() {
    ahead_ = true;
    painter_.bind(surface_, compositor_.record());
    return painter_;
  }
  // Draws small figures on the surface that no presentation follows (the circles a handle press
  // shows; they show with the next frame that presents the surface as it stands). The picture
  // keeps what was presented under them, for a window that comes to show more of it meanwhile.
  Painter& unpresentedPainter() {
    ahead_ = true;
    saver_.canvas = this;
    painter_.bind(surface_, compositor_.record(), &saver_);
    return painter_;
  }
  // Calls draw(surface) for drawing the record does not follow (a frame drawn whole), with the
  // painter's pen; the record is then unknown.
  template <class Draw>
  void drawUnrecorded(Draw draw) {
    ahead_ = true;
    surface_.takePenFrom(painter_);
    draw(surface_);
    painter_.takePenFrom(surface_);
    compositor_.forget();
  }
  // Replaces the surface, and the painter's pen, by `surface`'s: a 0 x 0 one frees the
  // canvas's memory (at the end, when nothing is presented any more).
  void takeSurface(Surface&& surface) noexcept {
    ahead_ = true;
    painter_.takePenFrom(surface);
    surface_ = std::move(surface);
    compositor_.forget();
  }

  // The image control's size, which its picture always has.
  int imageWidth() const { return Image1Width; }
  int imageHeight() const { return Image1Height; }
  // The picture is what the last presentation showed: white until the first one after a size
  // change; after it, the surface within the control's size (white beyond), except where the
  // surface was painted since without a presentation.
  //
  // The picture is held for the part of it the image control's window can show (with a small
  // margin), or whole until a window says what it shows: memory follows the screen, not the
  // canvas. The held part is kept at its size at all times, so that showing it never needs
  // memory: white until a presentation fills it.
  //
  // The window reports the part it shows (picture pixels, any box); the part held follows, and
  // always holds the picture's pixels, however the view changes between presentations.
  void showPictureArea(const PixelRect& visible);
  // The part of the picture to hold as `other` holds it, and its reduced view: for a canvas
  // made to take its place.
  void holdAs(const Canvas& other) {
    windowGiven_ = other.windowGiven_;
    viewArea_ = other.viewArea_;
    showReducedView(other.reduced_.view());
  }
  // The pixels held, and the area of the picture they cover.
  const Surface& heldPicture() const {
    fillHeldPicture();
    return Picture;
  }
  PixelRect heldArea() const { return heldArea_; }
  // A zoomed-out window shows the picture reduced to the device pixels of `view` (see
  // render/ReducedPicture.h) rather than the held part: each presentation reduces again the
  // device pixels over the pixels it changed, and a view that moves keeps what it showed. Like
  // the held part it is what the last presentation showed, whatever was painted since. An empty
  // view drops it.
  void showReducedView(const ReducedView& view) {
    if (!headless_) reduced_.show(view, Image1Width, Image1Height, pictureReader());
  }
  const ReducedPicture& reducedPicture() const {
    reduced_.refresh(Image1Width, Image1Height, pictureReader());
    return reduced_;
  }
  // Row y of the whole picture, imageWidth() words: the surface's own row where it is the
  // picture, otherwise put together in `scratch`. Valid until the canvas or `scratch` changes.
  const uint32_t* pictureRow(int y, std::vector<uint32_t>& scratch) const;
  // The whole picture, a row at a time, for the encoders.
  PictureRows pictureRows() const;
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

  // How a frame over the stored shapes (in silver or not) with the selected one is drawn, and
  // whether it is cheap (see Compositor).
  Compositor::Plan planFrame(const Drawing& drawing, int selected, bool storedInSilver,
                             Compositor::Start start) const {
    return compositor_.plan(surface_, drawing, selected, storedInSilver, start);
  }
  Painter& beginFrame(const Drawing& drawing, int selected) {
    return compositor_.beginFrame(surface_, painter(), drawing, selected);
  }
  void finishFrame() { compositor_.finishFrame(surface_, painter_); }
  // The kept picture's silver over the surface as it stands; it must fit.
  void paintKeptOver() { compositor_.paintKeptOver(surface_); }

  // Copies the whole surface onto the picture at (0, 0): in effect, for only the pixels the
  // surface changed since the last copy, within the part held. Returns the areas of the picture
  // that may have changed.
  std::span<const PixelRect> copySurfaceToPicture();

 private:
  // Around the part a window shows, so that a scaled screen's rounding stays within it.
  static constexpr int kHeldMargin = 2;

  // Saves the presented pixels that an unpresented figure paints over, outside the held part.
  struct Saver final : PaintWatcher {
    Canvas* canvas;
    explicit Saver(Canvas* c) : canvas(c) {}
    void beforePaint(const PixelRect& bounds) override { canvas->saveUnder(bounds); }
  };
  void saveUnder(const PixelRect& bounds);
  // Holds `area` of the picture in place of the part held now.
  void holdPart(const PixelRect& area);
  // Saves the pixels of the held part outside `area` where the surface no longer shows them.
  void saveLeaving(const PixelRect& area);
  static bool samePicture(const Canvas& a, const Canvas& b);

  void setImageSize(int width, int height);
  // The part of a width x height picture to hold: what the window shows, or all of it.
  PixelRect partToHold(int width, int height) const;
  Surface newPicture(const PixelRect& area) const {
    return headless_ ? Surface()
                     : Surface::unfilled(area.right - area.left, area.bottom - area.top);
  }
  // Takes a picture of the control's new size, its pixels not yet given.
  void takePicture(Surface&& picture, const PixelRect& area) noexcept {
    Picture = std::move(picture);
    heldArea_ = area;
    pictureFilled_ = false;
    pictureStale_ = true;
    saved_.clear();
    reduced_.pictureReplaced();
  }
  void fillHeldPicture() const;
  PictureRowReader pictureReader() const {
    return [this](int y, std::vector<uint32_t>& scratch) { return pictureRow(y, scratch); };
  }
  // Gives the held part the surface's pixels of `pixels` (all of them, or the members).
  void copyToHeldPicture(const PixelSet& pixels);

  Surface surface_;  // DrawBitmap
  RecordedPainter painter_;
  Saver saver_{this};
  Compositor compositor_;
  int Image1Width = 321, Image1Height = 321;
  // The part of the picture held, and where it lies in the picture. Its pixels are given when
  // first needed after a size change: white, or by the next presentation, which then need not
  // make it white first.
  mutable Surface Picture;
  PixelRect heldArea_{0, 0, Image1Width, Image1Height};
  bool windowGiven_ = false;  // a window said what it shows: viewArea_
  PixelRect viewArea_;
  mutable bool pictureFilled_ = false;
  bool pictureStale_ = true;  // the picture was made anew since the last copy
  // The surface was painted since the last presentation; the presented values of the pixels
  // that unpresented figures painted over outside the held part.
  bool ahead_ = false;
  SavedPixels saved_;
  mutable ReducedPicture reduced_;
  bool headless_ = false;
};

}  // namespace sorine
