#pragma once
// A zoomed-out view of a picture: the device pixels a window shows, each the inkiest of the
// canvas pixels it covers (render/ZoomView.h), held for the window's area only, so memory
// follows the window, not the canvas. Device pixels past the picture's end show white.
//
// A device pixel is reduced from the picture's ink map (render/InkMap.h), not from its pixels:
// the inkiest class of the runs it covers whole, and the pixels of a run it covers in part only
// where that run is inkier than what the device pixel has already (or of a colour of its own).
// The map is made when a view first shows, and kept true by every presentation from the pixels
// it changed, so a change of zoom reads the map, not the canvas. While no view shows, a
// presentation only marks the map's tiles it changed (the pixel set's own tile marks), which are
// read again when a view next shows: a step at 100 % costs what it did without the map. A
// presentation reduces again only the device pixels over the pixels it changed.

#include <cstdint>
#include <vector>

#include "render/InkMap.h"
#include "render/PixelSet.h"
#include "render/ScaledView.h"

namespace sorine {

// The device pixels of `area` (window coordinates) of a picture shown along axes x and y, whose
// ratios are below one.
struct ReducedView {
  ViewAxis x, y;
  DeviceArea area;
  bool empty() const { return area.width <= 0 || area.height <= 0; }
};

class ReducedPicture {
 public:
  // Shows `view` of a width x height picture, read through `rows`. The device pixels it showed
  // already, for the same picture and ratios, are kept (however the view moved); the others are
  // reduced now, from the map, which is made first if it does not know the picture. An empty
  // view holds no device pixels; the map stays, kept true by the presentations.
  void show(const ReducedView& view, int width, int height, const PictureRowReader& rows);
  bool showing() const { return !view_.empty(); }
  const ReducedView& view() const { return view_; }
  // Row after row, view().area.width words a row, 0xFFRRGGBB.
  const uint32_t* pixels() const { return pixels_.data(); }

  // The whole picture may have changed (it was made anew, perhaps at another size): the map is
  // made again and everything reduced again at the next show, change or refresh. Allocates
  // nothing.
  void pictureReplaced() noexcept { map_.forget(); }
  // Reduces the view again if the picture was replaced since, now a width x height one.
  void refresh(int width, int height, const PictureRowReader& rows);
  // The width x height picture changed at `pixels` (pixels of `surface`, or every pixel), which
  // now show what `surface` holds there: the map follows (or marks their tiles while no view
  // shows), and the device pixels that cover them are reduced again. Every pixel changed
  // forgets the map, made again at once only while a view shows.
  void picturePixelsChanged(const PixelSet& pixels, const Surface& surface, int width, int height,
                            const PictureRowReader& rows);

 private:
  // The canvas pixels device column k (row k) covers, within the picture; empty past its end.
  struct Spans {
    std::vector<int32_t> first, end;
    // The device column (row) that covers canvas pixel firstCovered + i.
    std::vector<int32_t> deviceOf;
    int32_t firstCovered = 0;
  };
  static Spans spansOf(ViewAxis axis, int64_t start, int count, int size);
  // Whether `v` shows the same device pixels as the view now, the ratios aside.
  bool sameView(const ReducedView& v) const;
  void takeSize(int width, int height);
  void markAll();
  // Marks the device pixel over canvas pixel (x, y), if the view has one.
  void markOver(int32_t x, int32_t y);
  // Whether the run of canvas pixel x lies within the pixels of one device column; a pixel
  // outside the columns the view covers is not shown.
  bool runWithinColumn(int32_t x) const {
    const int64_t run = (x >> InkMap::kRunShift) - (columns_.firstCovered >> InkMap::kRunShift);
    return run < 0 || static_cast<size_t>(run) >= runWithin_.size() ||
           runWithin_[static_cast<size_t>(run)];
  }
  void mark(int column, int row) {
    uint8_t& d = dirty_[static_cast<size_t>(row) * view_.area.width + column];
    if (d) return;
    d = 1;
    ++dirtyInRow_[static_cast<size_t>(row)];
    ++dirtyCount_;
  }
  // Keeps the map and marks the device pixels over the changed pixels.
  void takeChanges(const PixelSet& pixels, const Surface& surface, const PictureRowReader& rows);
  // Reduces every marked device pixel again.
  void reduceMarked(const PictureRowReader& rows);
  // The device pixel's colour, from the map and, where it must, the pixels.
  uint32_t reduce(size_t column, size_t row, const PictureRowReader& rows);
  // What a device pixel covers: canvas columns [left, right) and rows [top, bottom); the runs it
  // covers whole, [whole, wholeEnd), whether one of them holds a colour of its own, and the
  // runs it covers in part (or -1).
  struct Cover {
    int32_t left, right, top, bottom;
    int whole, wholeEnd;
    bool ownColours;
    int parts[2];
  };
  // Folds what row y of the device pixel's runs shows that their classes do not tell.
  void foldRow(const Cover& c, int32_t y, const PictureRowReader& rows, uint32_t& best,
               uint64_t& bestRank);
  // Keeps what the previous view showed of the new one; marks the rest.
  void keepOverlap(const ReducedView& old, const std::vector<uint32_t>& oldPixels);
  // Drops the view, keeping the map.
  void dropView();

  ReducedView view_;
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
  std::vector<uint8_t> dirty_;
  std::vector<int32_t> dirtyInRow_;
  size_t dirtyCount_ = 0;
  Spans columns_, rows_;
  // For each run from the first the columns touch, whether it lies within one device column:
  // a presentation that leaves such a run's class as it was leaves the device pixel alone.
  std::vector<bool> runWithin_;
  InkMap map_;
  std::vector<uint32_t> scratch_;
};

}  // namespace sorine
