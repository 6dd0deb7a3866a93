#include "render/Thumbnail.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "render/CurveSampling.h"

namespace sorine {

namespace {

// Column of the thumbnail that source column x falls in, for every x: blocks of
// source / target columns, the remainder spread over them.
std::vector<int> blockOf(int source, int target) {
  std::vector<int> block(static_cast<size_t>(source));
  for (int t = 0; t < target; ++t) {
    const int64_t from = int64_t{t} * source / target, to = int64_t{t + 1} * source / target;
    for (int64_t x = from; x < to; ++x) block[static_cast<size_t>(x)] = t;
  }
  return block;
}

// A side scaled by size / longest, rounded, at least 1.
int scaledSide(int side, int size, int longest) {
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(side) * size / longest)));
}

// Canvas pixels to grid pixels along one side: pixel p covers grid pixel floor(p * grid / canvas),
// so that a pixel left of or above the canvas stays outside the grid.
class SideScale {
 public:
  SideScale(int canvas, int grid) : canvas_(canvas), grid_(grid) {}
  int32_t operator()(int32_t p) const {
    if (canvas_ == grid_) return p;
    const int64_t scaled = int64_t{p} * grid_;
    return static_cast<int32_t>(scaled >= 0 ? scaled / canvas_ : -((-scaled - 1) / canvas_) - 1);
  }

 private:
  int64_t canvas_, grid_;
};

// The segment's samples joined on the grid. Samples closer than a grid pixel fall together; a
// segment that paints on the canvas but whose samples all fall on one grid pixel paints that
// pixel, so that no small curve is lost.
void drawScaledSegment(Surface& grid, const SegmentPoints& points, const SideScale& toX,
                       const SideScale& toY) {
  SegmentSamples samples;
  sampleSegment(points, samples);
  std::array<int32_t, kSamplesPerSegment> xs, ys;
  bool moves = false, movesOnGrid = false;
  for (int i = 0; i < kSamplesPerSegment; ++i) {
    xs[i] = toX(samples.x[i]), ys[i] = toY(samples.y[i]);
    moves |= samples.x[i] != samples.x[0] || samples.y[i] != samples.y[0];
    movesOnGrid |= xs[i] != xs[0] || ys[i] != ys[0];
  }
  if (movesOnGrid) {
    grid.polyline(xs.data(), ys.data(), kSamplesPerSegment);
  } else if (moves && xs[0] >= 0 && ys[0] >= 0 && xs[0] < grid.width() && ys[0] < grid.height()) {
    grid.fillRect(xs[0], ys[0], xs[0] + 1, ys[0] + 1);
  }
}

}  // namespace

Surface drawingThumbnail(const Drawing& drawing, int width, int height, int size) {
  // Each thumbnail pixel is a block of `factor` x `factor` grid pixels, as thumbnailOf takes
  // blocks of the canvas; a canvas no larger than that grid is drawn as it is.
  const int longest = std::max(width, height);
  const int factor = std::max(1, kThumbnailGridSide / size);
  const bool whole = longest <= int64_t{size} * factor;
  const int gridW = whole ? width : scaledSide(width, size, longest) * factor;
  const int gridH = whole ? height : scaledSide(height, size, longest) * factor;
  Surface grid(gridW, gridH);
  grid.setPenColor(kBlack);
  grid.setBrushColor(kBlack);
  const SideScale toX(width, gridW), toY(height, gridH);
  for (int k = 0; k <= drawing.shapeCount(); ++k) {
    const std::span<const TBItem> nodes = drawing.nodes(k);
    for (size_t j = 0; j + 1 < nodes.size(); ++j)
      drawScaledSegment(grid, SegmentPoints::between(nodes[j], nodes[j + 1]), toX, toY);
  }
  return thumbnailOf(grid, size);
}

Surface thumbnailOf(const Surface& picture, int size) {
  const int w = picture.width(), h = picture.height();
  const int longest = std::max(w, h);
  if (longest <= size) return picture;
  const int tw = scaledSide(w, size, longest), th = scaledSide(h, size, longest);
  const double reduction = static_cast<double>(longest) / size;

  const std::vector<int> column = blockOf(w, tw);
  Surface thumbnail(tw, th);
  std::vector<uint64_t> ink(static_cast<size_t>(tw) * 3);  // summed per channel
  std::vector<uint32_t> area(static_cast<size_t>(tw));
  for (int ty = 0; ty < th; ++ty) {
    std::fill(ink.begin(), ink.end(), 0);
    std::fill(area.begin(), area.end(), 0);
    const int fromRow = static_cast<int>(int64_t{ty} * h / th);
    const int toRow = static_cast<int>(int64_t{ty + 1} * h / th);
    for (int y = fromRow; y < toRow; ++y) {
      const uint32_t* source = picture.bits() + static_cast<size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        const size_t t = static_cast<size_t>(column[static_cast<size_t>(x)]);
        const uint32_t c = source[x];
        ink[3 * t] += 255 - ((c >> 16) & 0xFF);
        ink[3 * t + 1] += 255 - ((c >> 8) & 0xFF);
        ink[3 * t + 2] += 255 - (c & 0xFF);
        ++area[t];
      }
    }
    for (int tx = 0; tx < tw; ++tx) {
      const size_t t = static_cast<size_t>(tx);
      auto channel = [&](int k) -> Rgb {
        const double weighted = static_cast<double>(ink[3 * t + k]) / area[t] * reduction;
        return 255 - static_cast<Rgb>(std::min(255.0, std::round(weighted)));
      };
      thumbnail.setBrushColor(channel(0) << 16 | channel(1) << 8 | channel(2));
      thumbnail.fillRect(tx, ty, tx + 1, ty + 1);
    }
  }
  thumbnail.setBrushColor(kWhite);
  return thumbnail;
}

}  // namespace sorine
