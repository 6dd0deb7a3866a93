#pragma once
// A zoomed-out view of a picture: the device pixels a window shows, each the inkiest of the
// canvas pixels it covers (render/ZoomView.h), held for the window's area only, so memory
// follows the window, not the canvas. A presentation hands over the picture pixels it changed;
// only the device pixels that cover them are reduced again. Device pixels past the picture's end
// show white.

#include <cstdint>
#include <functional>
#include <vector>

#include "render/PixelSet.h"
#include "render/ScaledView.h"

namespace sorine {

// Reads row y of the picture (its whole width): a row of its own, or one put together in
// `scratch`, valid until the next call with the same scratch. Called from two threads at once,
// each with a scratch of its own.
using PictureRowReader = std::function<const uint32_t*(int y, std::vector<uint32_t>& scratch)>;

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
  // reduced now. An empty view holds nothing.
  void show(const ReducedView& view, int width, int height, const PictureRowReader& rows);
  bool showing() const { return !view_.empty(); }
  const ReducedView& view() const { return view_; }
  // Row after row, view().area.width words a row, 0xFFRRGGBB.
  const uint32_t* pixels() const { return pixels_.data(); }

  // The whole picture may have changed (it was made anew, perhaps at another size): everything
  // is reduced again at the next show, change or refresh. Allocates nothing.
  void pictureReplaced() noexcept { stale_ = true; }
  // Reduces the view again if the picture was replaced since, now a width x height one.
  void refresh(int width, int height, const PictureRowReader& rows);
  // The width x height picture changed at `pixels` (indices y * surfaceWidth + x, or every
  // pixel): the device pixels that cover them are reduced again, from `rows`.
  void picturePixelsChanged(const PixelSet& pixels, int surfaceWidth, int width, int height,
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
  void mark(int column, int row) {
    uint8_t& d = dirty_[static_cast<size_t>(row) * view_.area.width + column];
    if (d) return;
    d = 1;
    ++dirtyInRow_[static_cast<size_t>(row)];
    ++dirtyCount_;
  }
  // Reduces every marked device pixel again, on two threads when there are many.
  void reduceMarked(const PictureRowReader& rows);
  // What a thread's reduction works in, kept so that a presentation allocates nothing.
  struct Work {
    std::vector<uint32_t> scratch, best;
    std::vector<uint64_t> rank;
    std::vector<int32_t> marked;
  };
  void reduceRows(int from, int to, const PictureRowReader& rows, Work& work);
  // Keeps what the previous view showed of the new one; marks the rest.
  void keepOverlap(const ReducedView& old, const std::vector<uint32_t>& oldPixels);
  // The pixels changed: each row segment (a device column's canvas pixels of one canvas row,
  // in pieces) they lie in is reduced again, and the device pixels over them are folded from their
  // segments. Reading only the rows that changed, which the frame has just painted, keeps a
  // step's cost to its own pixels.
  void segmentsChanged(const PixelSet& pixels, int surfaceWidth, const PictureRowReader& rows);
  void foldMarked();
  // Segments are split where a cache line of the picture ends (kPieceWidth pixels), so that
  // reducing one again reads only the line its changed pixel lies in.
  static constexpr int kPieceWidth = 16;
  struct Pieces {
    std::vector<int32_t> first, end;  // canvas columns [first, end) of each piece
    std::vector<int32_t> ofColumn;    // the piece of canvas column columns_.firstCovered + i
    std::vector<int32_t> ofDevice;    // the first piece of each device column, and the end
  };
  static Pieces piecesOf(const Spans& columns);
  uint8_t& segmentClass(size_t piece, int32_t canvasRow) {
    return classes_[piece * rows_.deviceOf.size() +
                    static_cast<size_t>(canvasRow - rows_.firstCovered)];
  }

  ReducedView view_;
  int width_ = 0, height_ = 0;
  bool stale_ = true;
  std::vector<uint32_t> pixels_;
  std::vector<uint8_t> dirty_;
  std::vector<int32_t> dirtyInRow_;
  size_t dirtyCount_ = 0;
  Spans columns_, rows_;
  // The ink class of every row segment of the view (see kClassWords in the source), column by
  // column; known while no moved view left them behind.
  Pieces pieces_;
  std::vector<uint8_t> classes_;
  bool classesKnown_ = false;
  Work work_[2];
};

}  // namespace sorine
