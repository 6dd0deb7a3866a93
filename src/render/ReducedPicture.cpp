#include "render/ReducedPicture.h"

#include <algorithm>

#include "render/Color.h"
#include "render/InTwoHalves.h"
#include "render/ZoomView.h"

namespace sorine {

namespace {

constexpr uint32_t kWhiteWord = pixelWord(kWhite);

// The colours the editor paints, in the ink rule's order, as the classes of row segments; a
// segment that holds another colour is of class kOtherColour, and a device pixel over one is
// reduced from its pixels instead.
constexpr uint32_t kClassWords[] = {kWhiteWord, pixelWord(kSilver), pixelWord(kBlack),
                                    pixelWord(kFuchsia)};
constexpr uint8_t kOtherColour = 4;

inline uint8_t classOf(uint32_t inkiest) {
  for (uint8_t c = 0; c < kOtherColour; ++c)
    if (kClassWords[c] == inkiest) return c;
  return kOtherColour;
}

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
    keepOverlap(old, oldPixels);  // the segments of the pixels kept are not known
  else
    markAll();
  reduceMarked(rows);
  classesKnown_ = !keep;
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

ReducedPicture::Pieces ReducedPicture::piecesOf(const Spans& columns) {
  Pieces p;
  p.ofColumn.resize(columns.deviceOf.size());
  for (size_t k = 0; k < columns.first.size(); ++k) {
    p.ofDevice.push_back(static_cast<int32_t>(p.first.size()));
    for (int32_t x = columns.first[k]; x < columns.end[k];) {
      const int32_t end = std::min(columns.end[k], (x | (kPieceWidth - 1)) + 1);
      for (int32_t c = x; c < end; ++c)
        p.ofColumn[static_cast<size_t>(c - columns.firstCovered)] =
            static_cast<int32_t>(p.first.size());
      p.first.push_back(x);
      p.end.push_back(end);
      x = end;
    }
  }
  p.ofDevice.push_back(static_cast<int32_t>(p.first.size()));
  return p;
}

void ReducedPicture::takeSize(int width, int height) {
  width_ = width, height_ = height;
  columns_ = spansOf(view_.x, view_.area.left, view_.area.width, width);
  rows_ = spansOf(view_.y, view_.area.top, view_.area.height, height);
  pieces_ = piecesOf(columns_);
  classes_.assign(pieces_.first.size() * rows_.deviceOf.size(), 0);
  classesKnown_ = false;
}

void ReducedPicture::markAll() {
  std::fill(dirty_.begin(), dirty_.end(), 1);
  std::fill(dirtyInRow_.begin(), dirtyInRow_.end(), view_.area.width);
  dirtyCount_ = dirty_.size();
}

void ReducedPicture::picturePixelsChanged(const PixelSet& pixels, int surfaceWidth, int width,
                                          int height, const PictureRowReader& rows) {
  if (!showing()) return;
  if (stale_ || pixels.all() || width != width_ || height != height_ || !classesKnown_) {
    if (width != width_ || height != height_) takeSize(width, height);
    stale_ = false;
    markAll();
    reduceMarked(rows);
    classesKnown_ = true;
    return;
  }
  segmentsChanged(pixels, surfaceWidth, rows);
  foldMarked();
  reduceMarked(rows);  // those over a colour of its own
}

void ReducedPicture::segmentsChanged(const PixelSet& pixels, int surfaceWidth,
                                     const PictureRowReader& rows) {
  if (surfaceWidth <= 0) return;
  const auto width = static_cast<uint32_t>(surfaceWidth);
  const size_t columns = columns_.deviceOf.size(), rowsCovered = rows_.deviceOf.size();
  std::vector<uint32_t>& scratch = work_[0].scratch;
  size_t last = SIZE_MAX;
  for (const uint32_t i : pixels.members()) {
    const int64_t x = int64_t{i % width} - columns_.firstCovered;
    const int64_t y = int64_t{i / width} - rows_.firstCovered;
    if (x < 0 || y < 0 || static_cast<size_t>(x) >= columns ||
        static_cast<size_t>(y) >= rowsCovered)
      continue;
    const auto k = static_cast<size_t>(columns_.deviceOf[static_cast<size_t>(x)]);
    const auto p = static_cast<size_t>(pieces_.ofColumn[static_cast<size_t>(x)]);
    const auto canvasRow = static_cast<int32_t>(y + rows_.firstCovered);
    const size_t segment = p * rowsCovered + static_cast<size_t>(y);
    if (segment == last) continue;  // the pixel before was in the same piece
    last = segment;
    const uint32_t* line = rows(canvasRow, scratch);
    uint8_t& known = segmentClass(p, canvasRow);
    // A pixel as inky as its piece was or more makes the piece its class; one less may have
    // taken the piece's ink away, which only its pixels tell.
    const uint8_t now = classOf(line[x + columns_.firstCovered]);
    if (now != kOtherColour && now >= known) {
      known = now;
    } else {
      uint32_t inkiest = kWhiteWord;
      uint64_t rank = inkRank(kWhiteWord);
      reduceInto(line + pieces_.first[p], line + pieces_.end[p], inkiest, rank);
      known = classOf(inkiest);
    }
    mark(static_cast<int>(k), rows_.deviceOf[static_cast<size_t>(y)]);
  }
}

void ReducedPicture::foldMarked() {
  const auto width = static_cast<size_t>(view_.area.width);
  for (size_t row = 0; row < dirtyInRow_.size(); ++row) {
    if (dirtyInRow_[row] == 0) continue;
    uint8_t* dirty = dirty_.data() + row * width;
    const int32_t top = rows_.first[row], bottom = rows_.end[row];
    for (size_t k = 0; k < width; ++k) {
      if (!dirty[k]) continue;
      uint8_t inkiest = 0;
      for (int32_t p = pieces_.ofDevice[k]; p < pieces_.ofDevice[k + 1] && top < bottom; ++p) {
        const uint8_t* c = &segmentClass(static_cast<size_t>(p), top);
        inkiest = std::max(inkiest, *std::max_element(c, c + (bottom - top)));
      }
      if (inkiest == kOtherColour) continue;  // reduced from its pixels
      pixels_[row * width + k] = kClassWords[inkiest];
      dirty[k] = 0;
      --dirtyInRow_[row];
      --dirtyCount_;
    }
  }
}

void ReducedPicture::refresh(int width, int height, const PictureRowReader& rows) {
  if (!stale_ || !showing()) return;
  if (width != width_ || height != height_) takeSize(width, height);
  stale_ = false;
  markAll();
  reduceMarked(rows);
  classesKnown_ = true;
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
        for (int32_t p = pieces_.ofDevice[k]; p < pieces_.ofDevice[k + 1]; ++p) {
          uint32_t piece = kWhiteWord;
          uint64_t pieceRank = inkRank(kWhiteWord);
          reduceInto(line + pieces_.first[static_cast<size_t>(p)],
                     line + pieces_.end[static_cast<size_t>(p)], piece, pieceRank);
          segmentClass(static_cast<size_t>(p), y) = classOf(piece);
          if (pieceRank > bestRank[j]) best[j] = piece, bestRank[j] = pieceRank;
        }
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
