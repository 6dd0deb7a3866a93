/*
 * Keeps a scaled-down view of a picture in which a device pixel takes the inkiest colour among the
 * canvas pixels it covers. A new view copies what overlaps the old one and marks the rest, while
 * changed picture pixels mark the device pixels over them. reduceMarked then recomputes the marked
 * ones, asking the ink map about whole runs of pixels and reading picture rows only where the map
 * cannot settle the colour. The spans and the map must match the current view and size before it
 * runs.
 */
#include "render/ReducedPicture.h"

#include <algorithm>

#include "render/Color.h"
#include "render/ZoomView.h"

namespace sorine {

namespace {

constexpr uint32_t kWhiteWord = pixelWord(kWhite);
constexpr int kRunShift = InkMap::kRunShift;

// The row and column of pixel indices that mostly follow lines: each row is found from the one
// before, without a division.
class RowTracker {
 public:
  explicit RowTracker(uint32_t width) : width_(width) {}
  void locate(uint32_t i, int64_t& y, uint32_t& x) {
    // The subtraction is unsigned, so an index before the row wraps to a huge value and fails the
    // test as well. With width 100 and rowStart_ 300, i = 250 fails here and for the next row,
    // then 250 - 200 = 50 steps back one row.
    if (y_ < 0 || i - rowStart_ >= width_) {
      if (y_ >= 0 && i - (rowStart_ + width_) < width_) {
        ++y_, rowStart_ += width_;
      } else if (y_ > 0 && i - (rowStart_ - width_) < width_) {
        --y_, rowStart_ -= width_;
      } else {
        y_ = i / width_, rowStart_ = static_cast<uint32_t>(y_) * width_;
      }
    }
    y = y_, x = i - rowStart_;
  }

 private:
  uint32_t width_;
  int64_t y_ = -1;
  uint32_t rowStart_ = 0;
};

// Folds a pixel word into the inkiest so far.
inline void foldWord(uint32_t word, uint32_t& best, uint64_t& bestRank) {
  const uint64_t rank = inkRank(word);
  if (rank > bestRank) best = word, bestRank = rank;
}

// Folds the pixels [from, to) into the inkiest so far.
inline void reduceInto(const uint32_t* from, const uint32_t* to, uint32_t& best,
                       uint64_t& bestRank) {
  for (; from != to; ++from) {
    const uint32_t word = *from;
    // A word equal to the best cannot win and white is passed over unranked, so long stretches of
    // either cost no inkRank call.
    if (word == best || word == kWhiteWord) continue;
    const uint64_t rank = inkRank(word);
    if (rank > bestRank) best = word, bestRank = rank;
  }
}

}  // namespace

// Maps device positions to canvas spans and back. Spans [0, 3) and [3, 6) give deviceOf 0 0 0 1 1
// 1, indexed from firstCovered. A position off the picture gets an empty span through the clamps.
ReducedPicture::Spans ReducedPicture::spansOf(ViewAxis axis, int64_t start, int count, int size) {
  Spans s;
  const auto n = static_cast<size_t>(std::max(count, 0));
  s.first.resize(n);
  s.end.resize(n);
  for (size_t k = 0; k < n; ++k) {
    const CanvasSpan span = canvasSpanOf(start + static_cast<int64_t>(k), axis);
    s.first[k] = std::clamp(span.first, 0, size);
    s.end[k] = std::clamp(span.end, s.first[k], size);
  }
  if (n == 0) return s;
  s.firstCovered = s.first[0];
  // The last end sizes the table, which relies on the spans running in ascending order.
  s.deviceOf.assign(static_cast<size_t>(s.end[n - 1] - s.firstCovered), 0);
  for (size_t k = 0; k < n; ++k)
    for (int32_t c = s.first[k]; c < s.end[k]; ++c)
      s.deviceOf[static_cast<size_t>(c - s.firstCovered)] = static_cast<int32_t>(k);
  return s;
}

void ReducedPicture::show(const ReducedView& view, int width, int height,
                          const PictureRowReader& rows) {
  if (view.empty()) return dropView();
  const DeviceArea& a = view.area;
  const bool sameScale = view.x.ratio == view_.x.ratio && view.y.ratio == view_.y.ratio;
  const bool samePicture = map_.knows(width, height) && width == width_ && height == height_;
  if (showing() && samePicture && sameScale && sameView(view)) return;
  // Old device pixels are worth keeping only at the same scale, on the same picture and with a map
  // that is still current.
  const bool keep = showing() && samePicture && sameScale;
  // Set aside before view_ and pixels_ are overwritten, because keepOverlap reads both.
  const ReducedView old = view_;
  std::vector<uint32_t> oldPixels = std::move(pixels_);
  view_ = view;
  const size_t count = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
  pixels_.assign(count, kWhiteWord);
  dirty_.assign(count, 0);
  dirtyInRow_.assign(static_cast<size_t>(a.height), 0);
  dirtyCount_ = 0;
  // Computes the spans from view_, so it has to follow the assignment above and precede the
  // reduction.
  takeSize(width, height);
  map_.makeCurrent(width, height, rows);
  if (keep)
    keepOverlap(old, oldPixels);
  else
    markAll();
  reduceMarked(rows);
}

void ReducedPicture::dropView() {
  // What the view held follows the window: nothing of it stays.
  view_ = ReducedView();
  // The map is left alone, so a later show can still find it current.
  width_ = height_ = 0;
  pixels_ = {};
  dirty_ = {};
  dirtyInRow_ = {};
  dirtyCount_ = 0;
  columns_ = rows_ = Spans();
}

// Compares position and extent only; show checks the ratios itself, as it also needs them to
// decide what to keep.
bool ReducedPicture::sameView(const ReducedView& v) const {
  const DeviceArea &a = v.area, &b = view_.area;
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
         v.x.origin == view_.x.origin && v.y.origin == view_.y.origin;
}

void ReducedPicture::keepOverlap(const ReducedView& old, const std::vector<uint32_t>& oldPixels) {
  // The same device pixel relative to the picture's origin shows the same canvas pixels.
  const DeviceArea& a = view_.area;
  // New column k shows what old column k + dx showed. If a view 100 wide moves its left from 0 to
  // 30 with the origin unchanged, dx is 30, from is 0 and to is 70: columns 0 to 69 are copied, 70
  // to 99 marked.
  const int64_t dx = (a.left - view_.x.origin) - (old.area.left - old.x.origin);
  const int64_t dy = (a.top - view_.y.origin) - (old.area.top - old.y.origin);
  const int64_t from = std::max<int64_t>(0, -dx),
                to = std::min<int64_t>(a.width, old.area.width - dx);
  for (int row = 0; row < a.height; ++row) {
    const int64_t oldRow = row + dy;
    const bool kept = oldRow >= 0 && oldRow < old.area.height && from < to;
    for (int column = 0; column < a.width; ++column) {
      if (kept && column >= from && column < to) {
        pixels_[static_cast<size_t>(row) * a.width + column] =
            oldPixels[static_cast<size_t>(oldRow) * old.area.width +
                      static_cast<size_t>(column + dx)];
      } else {
        mark(column, row);
      }
    }
  }
}

void ReducedPicture::takeSize(int width, int height) {
  width_ = width, height_ = height;
  columns_ = spansOf(view_.x, view_.area.left, view_.area.width, width);
  rows_ = spansOf(view_.y, view_.area.top, view_.area.height, height);
  // Whether each run the columns touch lies within one device column.
  runWithin_.clear();
  if (columns_.deviceOf.empty()) return;
  const int32_t covered = columns_.firstCovered,
                coveredEnd = covered + static_cast<int32_t>(columns_.deviceOf.size());
  for (int32_t run = covered >> kRunShift; run << kRunShift < coveredEnd; ++run) {
    const int32_t first = run << kRunShift, last = std::min(first + InkMap::kRunWidth, width) - 1;
    // Device columns do not decrease along a run, so equal ends mean one column throughout. A run
    // reaching outside the covered columns counts as split.
    runWithin_.push_back(first >= covered && last < coveredEnd &&
                         columns_.deviceOf[static_cast<size_t>(first - covered)] ==
                             columns_.deviceOf[static_cast<size_t>(last - covered)]);
  }
}

// A canvas pixel outside the covered columns or rows has no device pixel in the view and is
// ignored.
void ReducedPicture::markOver(int32_t x, int32_t y) {
  const int64_t cx = int64_t{x} - columns_.firstCovered, cy = int64_t{y} - rows_.firstCovered;
  if (cx < 0 || cy < 0 || static_cast<size_t>(cx) >= columns_.deviceOf.size() ||
      static_cast<size_t>(cy) >= rows_.deviceOf.size())
    return;
  mark(columns_.deviceOf[static_cast<size_t>(cx)], rows_.deviceOf[static_cast<size_t>(cy)]);
}

void ReducedPicture::markAll() {
  std::fill(dirty_.begin(), dirty_.end(), 1);
  // The row counts must agree with the flags, since reduceMarked skips a row whose count is zero.
  std::fill(dirtyInRow_.begin(), dirtyInRow_.end(), view_.area.width);
  dirtyCount_ = dirty_.size();
}

void ReducedPicture::refresh(int width, int height, const PictureRowReader& rows) {
  if (!showing() || (map_.knows(width, height) && width == width_ && height == height_)) return;
  map_.makeCurrent(width, height, rows);
  takeSize(width, height);
  markAll();
  reduceMarked(rows);
}

void ReducedPicture::picturePixelsChanged(const PixelSet& pixels, const Surface& surface, int width,
                                          int height, const PictureRowReader& rows) {
  // Such a set lists no members, so takeChanges would find nothing to visit; dropping the map
  // sends the change through refresh instead.
  if (pixels.all()) map_.forget();
  if (!map_.knows(width, height) || (showing() && (width != width_ || height != height_))) {
    // While no view shows, the map is made when one does.
    refresh(width, height, rows);
    return;
  }
  if (!showing()) return map_.tilesChanged(pixels);
  takeChanges(pixels, surface, rows);
  reduceMarked(rows);
}

void ReducedPicture::takeChanges(const PixelSet& pixels, const Surface& surface,
                                 const PictureRowReader& rows) {
  // The tracker divides by the width, so zero must not reach it.
  if (surface.width() <= 0) return;
  const auto width = static_cast<uint32_t>(surface.width());
  const uint32_t* bits = surface.bits();
  RowTracker tracker(width);
  int64_t reread = -1;
  for (const uint32_t i : pixels.members()) {
    int64_t y = 0;
    uint32_t x = 0;
    tracker.locate(i, y, x);
    // Beyond the picture (the view's own size is none while no view shows).
    if (x >= static_cast<uint32_t>(map_.width()) || y >= map_.height()) continue;
    const auto cx = static_cast<int32_t>(x), cy = static_cast<int32_t>(y);
    // The map call stands left of the || so that it sees each changed pixel within the picture,
    // even where a split run alone would decide the marking.
    if (map_.pixelChanged(cx, cy, bits[i], rows, scratch_, reread) || !runWithinColumn(cx))
      markOver(cx, cy);
  }
}

void ReducedPicture::reduceMarked(const PictureRowReader& rows) {
  if (dirtyCount_ == 0) return;
  const auto width = static_cast<size_t>(view_.area.width);
  for (size_t row = 0; row < dirtyInRow_.size(); ++row) {
    if (dirtyInRow_[row] == 0) continue;
    uint8_t* dirty = dirty_.data() + row * width;
    uint32_t* out = pixels_.data() + row * width;
    for (size_t k = 0; k < width; ++k) {
      if (!dirty[k]) continue;
      out[k] = reduce(k, row, rows);
      dirty[k] = 0;
    }
    dirtyInRow_[row] = 0;
  }
  dirtyCount_ = 0;
}

// Starts from the map's answer for the runs covered whole, then looks at pixels only where they
// could raise it. If left falls inside run 2 and right inside run 5, whole is 3 and wholeEnd 5:
// the map answers for runs 3 and 4, and runs 2 and 5 become the parts.
uint32_t ReducedPicture::reduce(size_t column, size_t row, const PictureRowReader& rows) {
  Cover c;
  c.left = columns_.first[column], c.right = columns_.end[column];
  c.top = rows_.first[row], c.bottom = rows_.end[row];
  if (c.left >= c.right || c.top >= c.bottom) return kWhiteWord;
  // The runs the device pixel touches, [first, last], and those it covers whole, [whole, wholeEnd).
  const int first = c.left >> kRunShift, last = (c.right - 1) >> kRunShift;
  c.whole = (c.left & (InkMap::kRunWidth - 1)) ? first + 1 : first;
  // A last run cut short by the picture's edge has no pixels beyond it, so it counts as covered
  // whole.
  c.wholeEnd = ((c.right & (InkMap::kRunWidth - 1)) == 0 || c.right == width_) ? last + 1 : last;
  const uint8_t ink = map_.inkiest(c.top, c.bottom, c.whole, c.wholeEnd);
  c.ownColours = ink == InkMap::kOtherInk;  // read the runs of that class
  // kOtherInk names no single colour, so the search starts from white and foldRow finds the word
  // among the pixels.
  uint32_t best = c.ownColours ? kWhiteWord : InkMap::wordOf(ink);
  uint64_t bestRank = inkRank(best);
  // The runs covered in part, read where they may hold more ink than the device pixel has.
  c.parts[0] = c.whole != first ? first : -1;
  // When both edges fall in one run, it is already parts[0] and must not be folded twice.
  c.parts[1] = c.wholeEnd == last && last != c.parts[0] ? last : -1;
  if (c.parts[0] < 0 && c.parts[1] < 0 && !c.ownColours) return best;
  for (int32_t y = c.top; y < c.bottom; ++y) foldRow(c, y, rows, best, bestRank);
  return best;
}

void ReducedPicture::foldRow(const Cover& c, int32_t y, const PictureRowReader& rows,
                             uint32_t& best, uint64_t& bestRank) {
  const uint32_t* line = nullptr;
  // Fetches the row on first need and at most once per call, so a row settled by the map alone is
  // never read.
  const auto read = [&] { return line ? line : (line = rows(y, scratch_)); };
  for (const int run : c.parts) {
    if (run < 0) continue;
    const uint8_t ink = map_.at(y, run);
    // The class speaks for the whole run, so one ranking no higher than the best rules out its
    // covered part too.
    if (ink == InkMap::kWhiteInk ||
        (ink != InkMap::kOtherInk && inkRank(InkMap::wordOf(ink)) <= bestRank))
      continue;
    // Clipped to the device pixel's own columns, as the rest of the run belongs to its neighbours.
    reduceInto(read() + std::max(c.left, run << kRunShift),
               read() + std::min(c.right, (run + 1) << kRunShift), best, bestRank);
  }
  // With a colour of its own among the runs covered whole, each run counts: by its class, or by
  // its pixels when it holds such a colour.
  for (int run = c.whole; c.ownColours && run < c.wholeEnd; ++run) {
    const uint8_t ink = map_.at(y, run);
    if (ink != InkMap::kOtherInk)
      foldWord(InkMap::wordOf(ink), best, bestRank);
    else
      reduceInto(read() + (run << kRunShift), read() + std::min(c.right, (run + 1) << kRunShift),
                 best, bestRank);
  }
}

}  // namespace sorine
