#include "render/ScaledView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace sorine {

namespace {

double usableRatio(double ratio) {
  return ratio > 0 && std::isfinite(ratio) ? ratio : 1;
}

int32_t toInt32(double v) {
  return static_cast<int32_t>(std::clamp(v, double{std::numeric_limits<int32_t>::min()},
                                         double{std::numeric_limits<int32_t>::max()}));
}

int64_t toInt64(double v) {
  // Far beyond any screen, and still exact in a double.
  constexpr double kLimit = 1e15;
  return static_cast<int64_t>(std::clamp(v, -kLimit, kLimit));
}

// Which pixel of a part each of `count` device pixels from `first` shows: the canvas pixel,
// counted from the part's first (`start`), kept within its `size` pixels.
std::vector<int32_t> shownPixels(int64_t first, int count, ViewAxis axis, int32_t start, int size) {
  std::vector<int32_t> shown(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i)
    shown[static_cast<size_t>(i)] =
        std::clamp<int64_t>(int64_t{canvasPixelAt(first + i, axis)} - start, 0, size - 1);
  return shown;
}

}  // namespace

int32_t canvasPixelAt(int64_t device, ViewAxis axis) {
  return toInt32(std::floor(static_cast<double>(device - axis.origin) / usableRatio(axis.ratio)));
}

int64_t firstDevicePixelOf(int32_t canvas, ViewAxis axis) {
  // The estimate is off by at most a pixel through rounding; the rule itself decides.
  int64_t d = toInt64(std::ceil(static_cast<double>(axis.origin) +
                                static_cast<double>(canvas) * usableRatio(axis.ratio)));
  while (canvasPixelAt(d - 1, axis) >= canvas) --d;
  while (canvasPixelAt(d, axis) < canvas) ++d;
  return d;
}

int64_t devicePixelUnder(double logical, double ratio) {
  // The window system divided a whole device position by the ratio; multiplying back can land
  // a hair below it.
  constexpr double kRoundingRoom = 1e-6;
  return toInt64(std::floor(logical * usableRatio(ratio) + kRoundingRoom));
}

int64_t devicePixelStart(double logical, double ratio) {
  return toInt64(std::round(logical * usableRatio(ratio)));
}

void showScaled(PicturePart part, ViewAxis x, ViewAxis y, DeviceArea area, uint32_t* out,
                ptrdiff_t stride) {
  const Surface& picture = part.pixels;
  if (picture.width() <= 0 || picture.height() <= 0) return;
  const std::vector<int32_t> columns =
      shownPixels(area.left, area.width, x, part.left, picture.width());
  const uint32_t* bits = picture.bits();
  const ptrdiff_t pictureStride = picture.width();
  int32_t previousRow = -1;
  for (int row = 0; row < area.height; ++row) {
    uint32_t* line = out + row * stride;
    const auto source = static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{canvasPixelAt(area.top + row, y)} - part.top, 0, picture.height() - 1));
    if (source == previousRow) {  // a canvas row shown on more than one device row
      std::copy(line - stride, line - stride + area.width, line);
      continue;
    }
    const uint32_t* from = bits + source * pictureStride;
    for (int i = 0; i < area.width; ++i) line[i] = from[columns[static_cast<size_t>(i)]];
    previousRow = source;
  }
}

}  // namespace sorine
