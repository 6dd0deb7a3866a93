#include "render/Thumbnail.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

}  // namespace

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
