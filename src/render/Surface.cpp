#include "render/Surface.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sorine {

namespace {

// Orders a box's corners so that x1 <= x2 and y1 <= y2, as rectangle and ellipse accept either.
void normalise(int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
}

// Largest u >= 0 with u^2 <= num / den (num, den >= 0, den > 0).
int64_t floorSqrtOfQuotient(long double num, long double den) {
  return static_cast<int64_t>(std::floor(std::sqrt(num / den)));
}

}  // namespace

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, 0xFF000000u | kWhite) {
  if (width_ == 0 || height_ == 0) width_ = height_ = 0, pixels_.clear();
}

void Surface::fillSpan(int64_t y, int64_t xFrom, int64_t xTo, Rgb c) {
  if (y < 0 || y >= height_) return;
  xFrom = std::max<int64_t>(xFrom, 0);
  xTo = std::min<int64_t>(xTo, width_ - 1);
  if (xFrom > xTo) return;
  uint32_t* row = pixels_.data() + index(0, static_cast<int>(y));
  std::fill(row + xFrom, row + xTo + 1, 0xFF000000u | c);
}

void Surface::polyline(const int32_t* xs, const int32_t* ys, int count) {
  if (count <= 0) return;
  const uint32_t w = width_, h = height_;
  const uint32_t word = 0xFF000000u | pen_;
  const auto inside = [w, h](int32_t x, int32_t y) {
    return static_cast<uint32_t>(x) < w && static_cast<uint32_t>(y) < h;
  };
  bool startInside = inside(xs[0], ys[0]);
  for (int i = 1; i < count; ++i) {
    const int32_t x0 = xs[i - 1], y0 = ys[i - 1], x1 = xs[i], y1 = ys[i];
    const bool endInside = inside(x1, y1);
    if (!(startInside && endInside)) {
      moveTo(x0, y0);
      lineTo(x1, y1);
    } else {
      // Both ends lie in the raster, so every pixel between does: the same pixels as lineTo's
      // general path, without clipping. This is the common case of curve drawing: a few
      // pixels per line.
      const int32_t dx = x1 - x0, dy = y1 - y0;
      const int32_t adx = std::abs(dx), ady = std::abs(dy);
      const ptrdiff_t stepX = dx > 0 ? 1 : -1;
      const ptrdiff_t stepY = dy > 0 ? ptrdiff_t{width_} : -ptrdiff_t{width_};
      const bool xMajor = adx >= ady;
      const int32_t n = xMajor ? adx : ady, twoMinor = 2 * (xMajor ? ady : adx), twoN = 2 * n;
      const ptrdiff_t majorStride = xMajor ? stepX : stepY, minorStride = xMajor ? stepY : stepX;
      uint32_t* p = pixels_.data() + static_cast<ptrdiff_t>(y0) * width_ + x0;
      int32_t remainder = n;
      for (int32_t k = 0; k < n; ++k) {
        *p = word;
        p += majorStride;
        remainder += twoMinor;
        if (remainder >= twoN) remainder -= twoN, p += minorStride;
      }
    }
    startInside = endInside;
  }
  moveTo(xs[count - 1], ys[count - 1]);
}

void Surface::lineTo(int32_t x, int32_t y) {
  const int64_t x0 = penPos_.x, y0 = penPos_.y;
  penPos_ = {x, y};
  const int64_t dx = x - x0, dy = y - y0;
  if ((dx == 0 && dy == 0) || width_ == 0) return;

  // Pixel i (0 .. n - 1) of the line lies i steps along the major axis and
  // round(i * minor / n) steps along the minor one, so a clipped line paints exactly the pixels
  // of the whole line that fall inside the raster, and only those are visited.
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const int64_t n = xMajor ? std::abs(dx) : std::abs(dy);
  const int64_t minor = xMajor ? std::abs(dy) : std::abs(dx);
  const int64_t majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const int64_t minorStep = (xMajor ? dy : dx) > 0 ? 1 : -1;
  const int64_t majorOrigin = xMajor ? x0 : y0, minorOrigin = xMajor ? y0 : x0;
  const int64_t limit = xMajor ? width_ : height_;

  int64_t first, last;
  if (majorStep > 0) {
    first = std::max<int64_t>(0, -majorOrigin);
    last = std::min<int64_t>(n - 1, limit - 1 - majorOrigin);
  } else {
    first = std::max<int64_t>(0, majorOrigin - (limit - 1));
    last = std::min<int64_t>(n - 1, majorOrigin);
  }
  if (first > last) return;

  // Minor offset = floor((2 i minor + n) / 2n), stepped incrementally from `first`.
  int64_t offset = 0, remainder = n;
  if (first == 0) {
    // the common case: the line starts inside the raster
  } else if (n < (int64_t{1} << 31)) {
    const int64_t numerator = 2 * first * minor + n;
    offset = numerator / (2 * n);
    remainder = numerator % (2 * n);
  } else {  // only coordinates near the int32 limits come here
    const unsigned __int128 numerator = static_cast<unsigned __int128>(2) * first * minor + n;
    offset = static_cast<int64_t>(numerator / (static_cast<unsigned __int128>(2) * n));
    remainder = static_cast<int64_t>(numerator % (static_cast<unsigned __int128>(2) * n));
  }
  const int64_t twoMinor = 2 * minor, twoN = 2 * n;
  const uint32_t word = 0xFF000000u | pen_;
  const int64_t otherLimit = xMajor ? height_ : width_;
  int64_t major = majorOrigin + majorStep * first;
  int64_t other = minorOrigin + minorStep * offset;
  for (int64_t i = first; i <= last; ++i) {
    if (other >= 0 && other < otherLimit) {
      pixels_[xMajor ? index(static_cast<int>(major), static_cast<int>(other))
                     : index(static_cast<int>(other), static_cast<int>(major))] = word;
    }
    major += majorStep;
    remainder += twoMinor;
    if (remainder >= twoN) remainder -= twoN, other += minorStep;
  }
}

void Surface::rectangle(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2) {
  int64_t x1 = ax1, y1 = ay1, x2 = ax2, y2 = ay2;
  normalise(x1, y1, x2, y2);
  if (x2 <= x1 || y2 <= y1) return;
  for (int64_t y = std::max<int64_t>(y1, 0); y < std::min<int64_t>(y2, height_); ++y) {
    if (y == y1 || y == y2 - 1) {
      fillSpan(y, x1, x2 - 1, pen_);
    } else {
      fillSpan(y, x1, x1, pen_);
      fillSpan(y, x1 + 1, x2 - 2, brush_);
      fillSpan(y, x2 - 1, x2 - 1, pen_);
    }
  }
}

void Surface::ellipse(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2) {
  int64_t x1 = ax1, y1 = ay1, x2 = ax2, y2 = ay2;
  normalise(x1, y1, x2, y2);
  const int64_t w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) return;

  // A pixel belongs to the ellipse when its centre does: with u = 2c + 1 - w and v = 2r + 1 - h
  // (offsets from the box centre in half pixels, for column c and row r of the box),
  // u^2 h^2 + v^2 w^2 <= w^2 h^2. Each row is one span of columns.
  struct Span {
    int64_t from = 1, to = 0;  // empty unless from <= to
  };
  auto spanOfRow = [&](int64_t r) {
    Span span;
    if (r < 0 || r >= h) return span;
    const int64_t v = 2 * r + 1 - h;
    const long double hh = static_cast<long double>(h) * h;
    int64_t u = floorSqrtOfQuotient(
        static_cast<long double>(w) * w * (hh - static_cast<long double>(v) * v), hh);
    if (w < (int64_t{1} << 28) && h < (int64_t{1} << 28)) {  // settle rounding exactly
      using I = __int128;
      const I lhsLimit = I(w) * w * h * h - I(v) * v * w * w;
      while (u > 0 && I(u) * u * h * h > lhsLimit) --u;
      while (I(u + 1) * (u + 1) * h * h <= lhsLimit) ++u;
    }
    // Columns whose u = 2c + 1 - w lies in [-u, u].
    const int64_t lo = w - 1 - u, hi = w - 1 + u;
    span.from = x1 + (lo >= 0 ? (lo + 1) / 2 : -((-lo) / 2));
    span.to = x1 + (hi >= 0 ? hi / 2 : -((-hi + 1) / 2));
    return span;
  };

  for (int64_t y = std::max<int64_t>(y1, 0); y < std::min<int64_t>(y2, height_); ++y) {
    const int64_t r = y - y1;
    const Span row = spanOfRow(r);
    if (row.from > row.to) continue;
    // Inside pixels have all four neighbours in the ellipse; the rest of the span is outline.
    const Span above = spanOfRow(r - 1), below = spanOfRow(r + 1);
    const int64_t inFrom = std::max({row.from + 1, above.from, below.from});
    const int64_t inTo = std::min({row.to - 1, above.to, below.to});
    if (inFrom > inTo) {
      fillSpan(y, row.from, row.to, pen_);
    } else {
      fillSpan(y, row.from, inFrom - 1, pen_);
      fillSpan(y, inFrom, inTo, brush_);
      fillSpan(y, inTo + 1, row.to, pen_);
    }
  }
}

void Surface::fillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  for (int64_t y = std::max<int64_t>(y1, 0); y < std::min<int64_t>(y2, height_); ++y)
    fillSpan(y, x1, int64_t{x2} - 1, brush_);
}

void Surface::copyFrom(const Surface& source, int w, int h) {
  w = std::min({w, source.width_, width_});
  h = std::min({h, source.height_, height_});
  for (int y = 0; y < h; ++y)
    std::copy_n(source.pixels_.data() + source.index(0, y), std::max(w, 0),
                pixels_.data() + index(0, y));
}

void Surface::overlay(const Surface& source, Rgb color) {
  if (source.width_ != width_ || source.height_ != height_) return;
  const uint32_t word = 0xFF000000u | color;
  for (size_t i = 0; i < pixels_.size(); ++i)
    if (source.pixels_[i] == word) pixels_[i] = word;
}

}  // namespace sorine
