#include "render/ReducedPicture.h"

#include <algorithm>

#include "render/Color.h"
#include "render/InTwoHalves.h"
#include "render/ZoomView.h"

namespace sorine {

namespace {

constexpr uint32_t kWhiteWord = pixelWord(kWhite);

// Folds the pixels [from, to) into the inkiest so far.
inline void reduceInto(const uint32_t* from, const uint32_t* to, uint32_t& best,
                       uint64_t& bestRank) {
  for (; from != to; ++from) {
    const uint32_t word = *from;
    if (word == best || word == kWhiteWord) continue;
    const uint64_t rank = inkRank(word);
    if (rank > bestRank) best = word, bestRank = rank;
  }
}

}  // namespace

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
  s.deviceOf.assign(static_cast<size_t>(s.end[n - 1] - s.firstCovered), 0);
  for (size_t k = 0; k < n; ++k)
    for (int32_t c = s.first[k]; c < s.end[k]; ++c)
      s.deviceOf[static_cast<size_t>(c - s.firstCovered)] = static_cast<int32_t>(k);
  return s;
}

void ReducedPicture::show(const ReducedView& view, int width, int height,
                          const PictureRowReader& rows) {
  if (view.empty() && !showing()) return;
  const DeviceArea& a = view.area;
  const bool sameScale = view.x.ratio == view_.x.ratio && view.y.ratio == view_.y.ratio;
  const bool samePicture = width == width_ && height == height_ && !stale_;
  if (samePicture && sameScale && sameView(view)) return;
  const bool keep = showing() && samePicture && sameScale;
  const ReducedView old = view_;
  std::vector<uint32_t> oldPixels = std::move(pixels_);
  view_ = view;
  if (view.empty()) {
    *this = ReducedPicture();
    return;
  }
  const size_t count = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
  pixels_.assign(count, kWhiteWord);
  dirty_.assign(count, 0);
  dirtyInRow_.assign(static_cast<size_t>(a.height), 0);
  dirtyCount_ = 0;
  takeSize(width, height);
  stale_ = false;
  if (keep)
    keepOverlap(old, oldPixels);
  else
    markAll();
  reduceMarked(rows);
}

bool ReducedPicture::sameView(const ReducedView& v) const {
  const DeviceArea &a = v.area, &b = view_.area;
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
         v.x.origin == view_.x.origin && v.y.origin == view_.y.origin;
}

void ReducedPicture::keepOverlap(const ReducedView& old, const std::vector<uint32_t>& oldPixels) {
  // The same device pixel relative to the picture's origin shows the same canvas pixels.
  const DeviceArea& a = view_.area;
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
}

void ReducedPicture::markAll() {
  std::fill(dirty_.begin(), dirty_.end(), 1);
  std::fill(dirtyInRow_.begin(), dirtyInRow_.end(), view_.area.width);
  dirtyCount_ = dirty_.size();
}

void ReducedPicture::picturePixelsChanged(const PixelSet& pixels, int surfaceWidth, int width,
                                          int height, const PictureRowReader& rows) {
  if (!showing()) return;
  if (stale_ || pixels.all() || width != width_ || height != height_) {
    if (width != width_ || height != height_) takeSize(width, height);
    stale_ = false;
    markAll();
  } else if (surfaceWidth > 0) {
    const auto width = static_cast<uint32_t>(surfaceWidth);
    const size_t columns = columns_.deviceOf.size(), rowsCovered = rows_.deviceOf.size();
    for (const uint32_t i : pixels.members()) {
      const int64_t x = int64_t{i % width} - columns_.firstCovered;
      const int64_t y = int64_t{i / width} - rows_.firstCovered;
      if (x < 0 || y < 0 || static_cast<size_t>(x) >= columns ||
          static_cast<size_t>(y) >= rowsCovered)
        continue;
      mark(columns_.deviceOf[static_cast<size_t>(x)], rows_.deviceOf[static_cast<size_t>(y)]);
    }
  }
  reduceMarked(rows);
}

void ReducedPicture::refresh(int width, int height, const PictureRowReader& rows) {
  if (!stale_ || !showing()) return;
  if (width != width_ || height != height_) takeSize(width, height);
  stale_ = false;
  markAll();
  reduceMarked(rows);
}

void ReducedPicture::reduceMarked(const PictureRowReader& rows) {
  if (dirtyCount_ == 0) return;
  // The canvas pixels to read: about the marked device pixels times the pixels each covers.
  const double perDevice = 1 / (view_.x.ratio * view_.y.ratio);
  const bool split =
      worthTwoThreads(static_cast<size_t>(static_cast<double>(dirtyCount_) * perDevice));
  inTwoHalves(static_cast<size_t>(view_.area.height), split, [&](size_t from, size_t to) {
    reduceRows(static_cast<int>(from), static_cast<int>(to), rows, work_[from == 0 ? 0 : 1]);
  });
  dirtyCount_ = 0;
}

void ReducedPicture::reduceRows(int from, int to, const PictureRowReader& rows, Work& work) {
  std::vector<uint32_t>&scratch = work.scratch, &best = work.best;
  std::vector<uint64_t>& bestRank = work.rank;
  std::vector<int32_t>& marked = work.marked;
  const auto width = static_cast<size_t>(view_.area.width);
  for (int row = from; row < to; ++row) {
    if (dirtyInRow_[static_cast<size_t>(row)] == 0) continue;
    uint8_t* dirty = dirty_.data() + static_cast<size_t>(row) * width;
    marked.clear();
    for (size_t k = 0; k < width; ++k)
      if (dirty[k]) marked.push_back(static_cast<int32_t>(k));
    best.assign(marked.size(), kWhiteWord);
    bestRank.assign(marked.size(), inkRank(kWhiteWord));
    for (int32_t y = rows_.first[static_cast<size_t>(row)]; y < rows_.end[static_cast<size_t>(row)];
         ++y) {
      const uint32_t* line = rows(y, scratch);
      for (size_t j = 0; j < marked.size(); ++j) {
        const auto k = static_cast<size_t>(marked[j]);
        reduceInto(line + columns_.first[k], line + columns_.end[k], best[j], bestRank[j]);
      }
    }
    uint32_t* out = pixels_.data() + static_cast<size_t>(row) * width;
    for (size_t j = 0; j < marked.size(); ++j) {
      const auto k = static_cast<size_t>(marked[j]);
      out[k] = best[j];
      dirty[k] = 0;
    }
    dirtyInRow_[static_cast<size_t>(row)] = 0;
  }
}

}  // namespace sorine
