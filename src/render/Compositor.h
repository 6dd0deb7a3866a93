#pragma once
// The incremental frame. Every stored shape is drawn in one colour, so a drag changes only the
// selected shape over the same picture of the others: that picture is kept (ShapeLayer), and so
// is the record of the figures the surface holds over it (SurfaceLog). A frame over the kept
// picture is then composed in two passes: its figures are recorded without painting, compared
// with the previous frame's, and only the pixels of the figures that differ are painted again
// (the kept picture, then every figure of the frame in order, on those pixels only). The picture
// the windows show takes over the same pixels. A step of a drag thus costs the pixels that
// change, not the canvas.
//
//   Painter& p = compositor.beginFrame(surface, pen, drawing, selected);
//   ... draw the frame's figures with p ...
//   compositor.finishFrame(surface, pen);
//   ... copy compositor.pending(surface, pictureIsNew) to the picture ...
//   changed = compositor.presented(wholePicture);
//
// Whatever is drawn on the surface outside frames goes through a painter that keeps the record
// (Canvas::painter), or the record is forgotten; either way the next frame and presentation stay
// exact. A compositor is not copied: what it keeps belongs to one surface. A canvas made as a
// copy starts with a fresh one, whose first frame and presentation are whole.

#include <cstddef>
#include <span>
#include <vector>

#include "model/Drawing.h"
#include "render/PixelRect.h"
#include "render/PixelSet.h"
#include "render/RecordingPainters.h"
#include "render/SampleCache.h"
#include "render/ShapeLayer.h"
#include "render/Surface.h"
#include "render/SurfaceLog.h"

namespace sorine {

class Compositor {
 public:
  Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;
  Compositor(Compositor&&) noexcept = default;
  Compositor& operator=(Compositor&&) noexcept = default;

  // What the compositor needs for a width x height surface, made before the surface takes that
  // size: with it taken, nothing of the canvas's size is allocated by a frame.
  struct Room {
    PixelSet pending;
    ShapeLayer::Mask mask;
  };
  static Room roomFor(int width, int height);
  // Takes that room for a new surface; the surface's record is unknown.
  void takeRoom(Room&& room) noexcept;

  // The record of the figures the surface holds over its background.
  SurfaceLog& record() { return drawn_; }
  // The surface changed in a way its record does not describe.
  void forget() { drawn_.forget(); }
  // Forgets everything it keeps, as a compositor just made knows nothing: the next frame and
  // presentation are whole and the room for the surface is given back. The records keep the
  // memory they reserved, which a new compositor would reserve again (several megabytes).
  void forgetAll();

  // How a frame is drawn: over the kept picture of every stored shape but the selected one on a
  // cleared surface (KeptCleared) or over the surface as it stands (KeptInPlace), or whole.
  enum class Route { KeptCleared, KeptInPlace, Whole };
  // What a frame asks for: the stored shapes in silver under it (else it is drawn whole), and
  // what it starts from.
  enum class Start { Cleared, AsItStands, Other };
  struct Plan {
    Route route;
    // The frame paints only the pixels it changes, so it is quick whatever the canvas: it goes
    // over the kept picture of those shapes and the record of the surface is whole.
    bool changesOnly;
  };
  Plan plan(const Surface& surface, const Drawing& drawing, int selected, bool storedInSilver,
            Start start) const;

  // A frame over the kept picture of every stored shape but `selected`: renews that picture if
  // it is of other shapes, gives the surface that background if its record is not whole, and
  // returns the painter the frame's figures are drawn with (it starts with `pen`'s pen).
  Painter& beginFrame(Surface& surface, Painter& pen, const Drawing& drawing, int selected);
  // Paints what the frame's figures change; the surface's record becomes those figures, and
  // `pen` takes the frame's pen.
  void finishFrame(Surface& surface, Painter& pen);
  // The kept picture's silver painted over the surface as it stands, where it changes it (on
  // the recorded figures only, when the record is whole). The kept picture must fit.
  void paintKeptOver(Surface& surface);

  // The pixels where the picture may differ from the surface since the last presentation
  // (every pixel when `whole` or when the record is not whole), by index in the surface.
  const PixelSet& pending(const Surface& surface, bool whole);
  // The picture took those pixels: returns the areas that may have changed, `everything` when
  // every pixel was pending.
  std::span<const PixelRect> presented(const PixelRect& everything);

 private:
  // More changed areas than this are reported as one that holds them all.
  static constexpr size_t kMaxChangedRects = 1024;

  // Adds figures [from, to) of `log` to the pixels the picture lacks.
  void markPending(const SurfaceLog& log, size_t from, size_t to);
  void addPendingRect(const PixelRect& r);
  // The figures of the frame that differ from the previous frame's, marked pending.
  void markChangedFigures();

  ShapeLayer layer_;  // the kept picture of the other shapes
  SurfaceLog drawn_;  // the figures the surface holds over that picture
  SurfaceLog next_;   // the figures of the frame being composed
  FrameRecorder recorder_;
  SampleCache samples_;           // the segments of the frames, sampled once
  bool freshBackground_ = false;  // beginFrame painted the whole background

  // Pixels where the picture may differ from the surface, and their areas.
  PixelSet pending_;
  std::vector<PixelRect> pendingRects_, changed_;
  size_t presentedFigures_ = 0;   // figures of the surface's record the picture has
  std::vector<int32_t> scratch_;  // points copied out while the record grows
};

}  // namespace sorine
