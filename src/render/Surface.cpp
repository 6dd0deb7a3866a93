#include "render/Surface.h"

#include "render/InTwoHalves.h"
#include "render/PixelMask.h"
#include "render/PixelSet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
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

// Paints one colour.
struct ColorPut {
  uint32_t word;
  void operator()(uint32_t* p) const { *p = word; }
  void span(uint32_t* p, size_t n) const { std::fill_n(p, n, word); }
};

// Paints silver where the kept picture has it, nothing elsewhere.
struct MaskPut {
  const uint64_t* mask;
  const uint32_t* base;
  uint32_t word;
  void operator()(uint32_t* p) const {
    *p = maskPixel(mask, static_cast<size_t>(p - base), word, *p);
  }
  void span(uint32_t* p, size_t n) const {
    for (size_t k = 0; k < n; ++k) (*this)(p + k);
  }
};

// Paints as `put` does, on the pixels of a set only.
template <class Put>
struct WithinPut {
  Put put;
  const PixelSet* set;
  const uint32_t* base;
  void operator()(uint32_t* p) const {
    if (set->contains(static_cast<size_t>(p - base))) put(p);
  }
  void span(uint32_t* p, size_t n) const {
    for (size_t k = 0; k < n; ++k) (*this)(p + k);
  }
};

// Paints nothing; sets each pixel's bit.
struct BitPut {
  uint64_t* bits;
  const uint32_t* base;
  void operator()(uint32_t* p) const { setMaskBit(bits, static_cast<size_t>(p - base)); }
  void span(uint32_t* p, size_t n) const {
    for (size_t k = 0; k < n; ++k) (*this)(p + k);
  }
};

// Paints nothing; adds each pixel to a set whose tiles already hold it.
struct MemberPut {
  PixelSet* set;
  const uint32_t* base;
  void operator()(uint32_t* p) const { set->addMember(static_cast<size_t>(p - base)); }
};

// Paints nothing; adds each pixel to a set.
struct MarkPut {
  PixelSet* set;
  const uint32_t* base;
  void operator()(uint32_t* p) const { set->add(static_cast<size_t>(p - base)); }
  void span(uint32_t* p, size_t n) const {
    for (size_t k = 0; k < n; ++k) (*this)(p + k);
  }
};

}  // namespace

Surface Surface::unfilled(int width, int height) {
  Surface s;
  s.width_ = std::max(width, 0), s.height_ = std::max(height, 0);
  if (s.width_ == 0 || s.height_ == 0) s.width_ = s.height_ = 0;
  s.storage_ = LargeBlock(static_cast<size_t>(s.width_) * s.height_);
  s.px_ = s.storage_.data();
  s.bottom_ = s.height_;
  return s;
}

Surface::Surface(int width, int height) : Surface(unfilled(width, height)) {
  const size_t n = storage_.size();
  inTwoHalves(n, worthTwoThreads(n),
              [&](size_t from, size_t to) { std::fill(px_ + from, px_ + to, pixelWord(kWhite)); });
}

Surface::Surface(const Surface& other)
    : width_(other.width_),
      height_(other.height_),
      top_(0),
      bottom_(other.height_),
      storage_(static_cast<size_t>(other.width_) * other.height_),
      px_(storage_.data()),
      pen_(other.pen_),
      brush_(other.brush_),
      penPos_(other.penPos_) {
  const size_t n = storage_.size();
  inTwoHalves(n, worthTwoThreads(n), [&](size_t from, size_t to) {
    std::copy(other.px_ + from, other.px_ + to, px_ + from);
  });
}

Surface& Surface::operator=(const Surface& other) {
  if (this != &other) *this = Surface(other);
  return *this;
}

bool operator==(const Surface& a, const Surface& b) {
  const size_t n = static_cast<size_t>(a.width_) * a.height_;
  return a.width_ == b.width_ && a.height_ == b.height_ && std::equal(a.px_, a.px_ + n, b.px_);
}

Surface Surface::band(int top, int bottom) {
  Surface view;
  view.width_ = width_;
  view.height_ = height_;
  view.top_ = std::clamp(top, 0, height_);
  view.bottom_ = std::clamp(bottom, view.top_, height_);
  view.px_ = px_;
  view.pen_ = pen_;
  view.brush_ = brush_;
  view.mode_ = mode_;
  return view;
}

void Surface::startLog() {
  if (!log_) log_ = std::make_unique<SurfaceLog>();
}

PixelRect Surface::clipped(int64_t left, int64_t top, int64_t right, int64_t bottom) const {
  PixelRect r;
  r.left = static_cast<int32_t>(std::clamp<int64_t>(left, 0, width_));
  r.right = static_cast<int32_t>(std::clamp<int64_t>(right, r.left, width_));
  r.top = static_cast<int32_t>(std::clamp<int64_t>(top, 0, height_));
  r.bottom = static_cast<int32_t>(std::clamp<int64_t>(bottom, r.top, height_));
  return r;
}

template <class Shape>
void Surface::record(const Shape& shape, uint32_t color, PixelRect bounds) {
  SurfaceLog* log = recording();
  if (!log || bounds.empty() || mode_.kind == Mode::Kind::Bits) return;
  log->add({shape, color, false, bounds});
}

template <class Paint>
void Surface::withPut(uint32_t word, Paint paint) {
  if (recordInto_) return;
  if (mode_.kind == Mode::Kind::Mark) return paint(MarkPut{mode_.marks, px_});
  if (mode_.kind == Mode::Kind::Bits) return paint(BitPut{mode_.bits, px_});
  if (mode_.overMask) {
    const MaskPut put{mode_.overMask, px_, mode_.overMaskWord};
    if (mode_.within) return paint(WithinPut<MaskPut>{put, mode_.within, px_});
    return paint(put);
  }
  if (mode_.within) return paint(WithinPut<ColorPut>{ColorPut{word}, mode_.within, px_});
  paint(ColorPut{word});
}

template <class Paint>
void Surface::withPuts(uint32_t penWord, uint32_t brushWord, Paint paint) {
  if (recordInto_) return;
  if (mode_.kind == Mode::Kind::Mark) {
    const MarkPut put{mode_.marks, px_};
    return paint(put, put);
  }
  if (mode_.kind == Mode::Kind::Bits) {
    const BitPut put{mode_.bits, px_};
    return paint(put, put);
  }
  if (mode_.overMask) {
    const MaskPut put{mode_.overMask, px_, mode_.overMaskWord};
    if (mode_.within) {
      const WithinPut<MaskPut> within{put, mode_.within, px_};
      return paint(within, within);
    }
    return paint(put, put);
  }
  if (mode_.within) {
    return paint(WithinPut<ColorPut>{ColorPut{penWord}, mode_.within, px_},
                 WithinPut<ColorPut>{ColorPut{brushWord}, mode_.within, px_});
  }
  paint(ColorPut{penWord}, ColorPut{brushWord});
}

template <class Put>
void Surface::fillSpan(int64_t y, int64_t xFrom, int64_t xTo, Put put) {
  if (y < top_ || y >= bottom_) return;
  xFrom = std::max<int64_t>(xFrom, 0);
  xTo = std::min<int64_t>(xTo, width_ - 1);
  if (xFrom > xTo) return;
  put.span(px_ + index(static_cast<int>(xFrom), static_cast<int>(y)),
           static_cast<size_t>(xTo - xFrom + 1));
}

void Surface::polyline(const int32_t* xs, const int32_t* ys, int count) {
  if (count <= 0) return;
  const bool recorded = recording() && width_ > 0 && mode_.kind != Mode::Kind::Bits;
  polyline(xs, ys, count,
           {recorded ? PointBounds::of(xs, ys, count) : PointBounds{}, nullptr, nullptr});
}

void Surface::polyline(const int32_t* xs, const int32_t* ys, int count,
                       const PolylineFacts& facts) {
  if (count <= 0) return;
  SurfaceLog* log = recording();
  if (log && width_ > 0 && mode_.kind != Mode::Kind::Bits) {
    const PointBounds& points = facts.bounds;
    const PixelRect bounds =
        clipped(points.minX, points.minY, int64_t{points.maxX} + 1, int64_t{points.maxY} + 1);
    if (!bounds.empty()) log->addPolyline(xs, ys, count, penWord(), false, bounds, &facts);
  }
  withPut(penWord(), [&](auto put) { paintPolyline(xs, ys, count, put); });
  penPos_ = {xs[count - 1], ys[count - 1]};
}

template <class Put>
void Surface::paintPolyline(const int32_t* xs, const int32_t* ys, int count, Put put) {
  for (int i = 1; i < count; ++i) {
    // A line wholly above or below the painted rows paints nothing: passed over here, as the
    // many lines outside a band are, at the cost of two tests.
    if ((ys[i - 1] < top_ && ys[i] < top_) || (ys[i - 1] >= bottom_ && ys[i] >= bottom_)) continue;
    paintLineBetween(xs[i - 1], ys[i - 1], xs[i], ys[i], put);
  }
  penPos_ = {xs[count - 1], ys[count - 1]};
}

namespace {

// The pixels of a line of n steps along its major axis and `minor` across: pixel i
// (0 .. n - 1) lies i steps along and floor((2 i minor + n) / 2n) steps across. Painting, the
// clipped painting of a line that leaves the painted area, and marking a line's area all follow
// this one rule.
struct LineSteps {
  bool xMajor;
  int64_t n, minor;
  int64_t majorSign, minorSign;  // +1 or -1: the direction of a step along and across

  static LineSteps of(int64_t dx, int64_t dy) {
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    return {xMajor, xMajor ? std::abs(dx) : std::abs(dy), xMajor ? std::abs(dy) : std::abs(dx),
            (xMajor ? dx : dy) > 0 ? 1 : -1, (xMajor ? dy : dx) > 0 ? 1 : -1};
  }

  // Pixel i's offset across, and what the division leaves, from which the line steps on.
  struct Across {
    int64_t offset, remainder;
  };
  Across across(int64_t i) const {
    if (i == 0) return {0, n};  // the common case: a line starting inside the painted area
    if (n < (int64_t{1} << 31)) {
      const int64_t numerator = 2 * i * minor + n;
      return {numerator / (2 * n), numerator % (2 * n)};
    }
    // Only coordinates near the int32 limits come here.
    const unsigned __int128 numerator = static_cast<unsigned __int128>(2) * i * minor + n;
    const auto twoN = static_cast<unsigned __int128>(2) * n;
    return {static_cast<int64_t>(numerator / twoN), static_cast<int64_t>(numerator % twoN)};
  }
  // Pixel i of the line from (x0, y0).
  void at(int64_t i, int64_t x0, int64_t y0, int64_t& x, int64_t& y) const {
    const int64_t along = majorSign * i, offset = minorSign * across(i).offset;
    x = x0 + (xMajor ? along : offset);
    y = y0 + (xMajor ? offset : along);
  }
};

// Walks a line from one pixel to the next from pixel `first` on.
class LineStepper {
 public:
  LineStepper(const LineSteps& line, int64_t first)
      : remainder_(line.across(first).remainder), twoMinor_(2 * line.minor), twoN_(2 * line.n) {}
  // Whether the next pixel lies a step across. A plain branch: the form without one, measured
  // beside it, was no faster at 800 x 600 and up to a third slower on a 10000 x 10000 drag.
  bool next() {
    remainder_ += twoMinor_;
    if (remainder_ < twoN_) return false;
    remainder_ -= twoN_;
    return true;
  }

 private:
  int64_t remainder_;
  const int64_t twoMinor_, twoN_;
};

// Pixels 0 .. n - 1 of a line of dx by dy pixels starting at p, on rows of `width` pixels, every
// one of them known to lie on the surface.
template <class Put>
void stepLine(uint32_t* p, int32_t dx, int32_t dy, int width, Put put) {
  const LineSteps line = LineSteps::of(dx, dy);
  const ptrdiff_t stepY = dy > 0 ? ptrdiff_t{width} : -ptrdiff_t{width};
  const ptrdiff_t stepX = dx > 0 ? 1 : -1;
  const ptrdiff_t majorStride = line.xMajor ? stepX : stepY;
  const ptrdiff_t minorStride = line.xMajor ? stepY : stepX;
  LineStepper stepper(line, 0);
  for (int64_t k = 0; k < line.n; ++k) {
    put(p);
    p += majorStride;
    if (stepper.next()) p += minorStride;
  }
}

// Gives `set` the area of the line from (x0, y0) to (x1, y1) as boxes around pieces of at most
// 32 steps along it, each holding the pieces' pixels.
void markLineArea(PixelSet& set, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  constexpr int64_t kPiece = 32;
  const LineSteps line = LineSteps::of(int64_t{x1} - x0, int64_t{y1} - y0);
  if (line.n <= kPiece) {
    set.addArea(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    return;
  }
  for (int64_t first = 0; first < line.n; first += kPiece) {
    int64_t ax, ay, bx, by;
    line.at(first, x0, y0, ax, ay);
    line.at(std::min(first + kPiece, line.n) - 1, x0, y0, bx, by);
    set.addArea(static_cast<int32_t>(std::min(ax, bx)), static_cast<int32_t>(std::min(ay, by)),
                static_cast<int32_t>(std::max(ax, bx)), static_cast<int32_t>(std::max(ay, by)));
  }
}

// The steps first .. last of a line from `origin` along its major axis that lie in the range
// lo .. hi - 1 of that axis (none when first > last).
struct StepRange {
  int64_t first, last;
};
StepRange stepsWithin(const LineSteps& line, int64_t origin, int64_t lo, int64_t hi) {
  if (line.majorSign > 0)
    return {std::max<int64_t>(0, lo - origin), std::min<int64_t>(line.n - 1, hi - 1 - origin)};
  return {std::max<int64_t>(0, origin - (hi - 1)), std::min<int64_t>(line.n - 1, origin - lo)};
}

}  // namespace

template <class Put>
void Surface::paintLineBetween(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Put put) {
  const auto inside = [&](int32_t x, int32_t y) {
    return x >= 0 && x < width_ && y >= top_ && y < bottom_;
  };
  if (!inside(x0, y0) || !inside(x1, y1)) {
    penPos_ = {x0, y0};
    return paintLine(x1, y1, put);
  }
  // Both ends lie in the painted rows, so every pixel between does: the same pixels as the
  // general line, without clipping. This is the common case of curve drawing: a few pixels per
  // line.
  uint32_t* p = px_ + static_cast<ptrdiff_t>(y0) * width_ + x0;
  if constexpr (std::is_same_v<Put, MarkPut>) {
    // The set learns where the line lies by the boxes around pieces of it, not pixel by pixel.
    markLineArea(*put.set, x0, y0, x1, y1);
    return stepLine(p, x1 - x0, y1 - y0, width_, MemberPut{put.set, px_});
  }
  stepLine(p, x1 - x0, y1 - y0, width_, put);
}

void Surface::lineTo(int32_t x, int32_t y) {
  const PenPosition from = penPos_;
  record(LineFigure{from.x, from.y, x, y}, penWord(),
         clipped(std::min(from.x, x), std::min(from.y, y), int64_t{std::max(from.x, x)} + 1,
                 int64_t{std::max(from.y, y)} + 1));
  withPut(penWord(), [&](auto put) { paintLine(x, y, put); });
  penPos_ = {x, y};
}

bool Surface::missesPaintedArea(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const {
  return (y0 < top_ && y1 < top_) || (y0 >= bottom_ && y1 >= bottom_) || (x0 < 0 && x1 < 0) ||
         (x0 >= width_ && x1 >= width_);
}

template <class Put>
void Surface::paintLine(int32_t x, int32_t y, Put put) {
  const int64_t x0 = penPos_.x, y0 = penPos_.y;
  penPos_ = {x, y};
  // Every pixel of the line lies between its ends, row and column: a line wholly above, below
  // or beside the painted area paints nothing (a band's thread meets many such lines).
  if ((x == x0 && y == y0) || width_ == 0 || missesPaintedArea(x0, y0, x, y)) return;
  // A clipped line paints exactly the pixels of the whole line that fall inside the painted
  // area, and only those are visited: the steps along within the area's columns (or rows), and
  // of those the pixels within its rows (or columns).
  const LineSteps line = LineSteps::of(x - x0, y - y0);
  const bool xMajor = line.xMajor;
  const StepRange steps =
      xMajor ? stepsWithin(line, x0, 0, width_) : stepsWithin(line, y0, top_, bottom_);
  if (steps.first > steps.last) return;
  const int64_t otherLo = xMajor ? top_ : 0, otherHi = xMajor ? bottom_ : width_;
  int64_t major = (xMajor ? x0 : y0) + line.majorSign * steps.first;
  int64_t other = (xMajor ? y0 : x0) + line.minorSign * line.across(steps.first).offset;
  LineStepper stepper(line, steps.first);
  for (int64_t i = steps.first; i <= steps.last; ++i) {
    if (other >= otherLo && other < otherHi)
      put(px_ + (xMajor ? index(static_cast<int>(major), static_cast<int>(other))
                        : index(static_cast<int>(other), static_cast<int>(major))));
    major += line.majorSign;
    other += line.minorSign * int64_t{stepper.next()};
  }
}

void Surface::rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const BoxFigure box{BoxFigure::Shape::Rectangle, x1, y1, x2, y2, brushWord()};
  int64_t left = x1, top = y1, right = x2, bottom = y2;
  normalise(left, top, right, bottom);
  record(box, penWord(), clipped(left, top, right, bottom));
  paintBox(box, penWord());
}

void Surface::paintBox(const BoxFigure& box, uint32_t penWord) {
  int64_t x1 = box.x1, y1 = box.y1, x2 = box.x2, y2 = box.y2;
  normalise(x1, y1, x2, y2);
  withPuts(penWord, box.brush, [&](auto pen, auto brush) {
    if (box.shape == BoxFigure::Shape::Rectangle) {
      paintRectangle(x1, y1, x2, y2, pen, brush);
    } else {
      paintEllipse(x1, y1, x2, y2, pen, brush);
    }
  });
}

template <class Put>
void Surface::paintRectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, Put pen, Put brush) {
  if (x2 <= x1 || y2 <= y1) return;
  for (int64_t y = std::max<int64_t>(y1, top_); y < std::min<int64_t>(y2, bottom_); ++y) {
    if (y == y1 || y == y2 - 1) {
      fillSpan(y, x1, x2 - 1, pen);
    } else {
      fillSpan(y, x1, x1, pen);
      fillSpan(y, x1 + 1, x2 - 2, brush);
      fillSpan(y, x2 - 1, x2 - 1, pen);
    }
  }
}

void Surface::ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const BoxFigure box{BoxFigure::Shape::Ellipse, x1, y1, x2, y2, brushWord()};
  int64_t left = x1, top = y1, right = x2, bottom = y2;
  normalise(left, top, right, bottom);
  record(box, penWord(), clipped(left, top, right, bottom));
  paintBox(box, penWord());
}

template <class Put>
void Surface::paintEllipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2, Put pen, Put brush) {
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

  for (int64_t y = std::max<int64_t>(y1, top_); y < std::min<int64_t>(y2, bottom_); ++y) {
    const int64_t r = y - y1;
    const Span row = spanOfRow(r);
    if (row.from > row.to) continue;
    // Inside pixels have all four neighbours in the ellipse; the rest of the span is outline.
    const Span above = spanOfRow(r - 1), below = spanOfRow(r + 1);
    const int64_t inFrom = std::max({row.from + 1, above.from, below.from});
    const int64_t inTo = std::min({row.to - 1, above.to, below.to});
    if (inFrom > inTo) {
      fillSpan(y, row.from, row.to, pen);
    } else {
      fillSpan(y, row.from, inFrom - 1, pen);
      fillSpan(y, inFrom, inTo, brush);
      fillSpan(y, inTo + 1, row.to, pen);
    }
  }
}

void Surface::fillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const FillFigure fill{x1, y1, x2, y2};
  record(fill, brushWord(), clipped(x1, y1, x2, y2));
  withPut(brushWord(), [&](auto put) { paintFill(fill, put); });
}

template <class Put>
void Surface::paintFill(const FillFigure& fill, Put put) {
  for (int64_t y = std::max<int64_t>(fill.y1, top_); y < std::min<int64_t>(fill.y2, bottom_); ++y)
    fillSpan(y, fill.x1, int64_t{fill.x2} - 1, put);
}

void Surface::paintPolylineFigure(const SurfaceLog& log, const PolylineFigure& p, uint32_t word) {
  const int32_t* xs = log.xs(p);
  const int32_t* ys = log.ys(p);
  const PixelSet* within = mode_.within;
  if (!within || within->all())
    return withPut(word, [&](auto put) { paintPolyline(xs, ys, p.count, put); });
  // Only the lines that may reach the set: a long chain far from it costs a test per line.
  // Lines are tested in groups first, which passes over most of a chain in a few tests.
  const PointBounds* groups = log.groups(p);
  withPut(word, [&](auto put) {
    for (int first = 1; first < p.count; first += SurfaceLog::kGroupLines, ++groups) {
      if (!within->mayTouch(groups->minX, groups->minY, groups->maxX, groups->maxY)) continue;
      const int last = std::min(first + SurfaceLog::kGroupLines, p.count);  // lines first .. last-1
      for (int i = first; i < last; ++i) {
        if (within->mayTouch(xs[i - 1], ys[i - 1], xs[i], ys[i]))
          paintLineBetween(xs[i - 1], ys[i - 1], xs[i], ys[i], put);
      }
    }
  });
}

namespace {
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;
}  // namespace

// Paints one recorded figure as it was painted, in the current mode.
void Surface::paintFigure(const SurfaceLog& log, const SurfaceLog::Figure& f) {
  std::visit(Overloaded{
                 [&](const LineFigure& l) {
                   withPut(f.color,
                           [&](auto put) { paintLineBetween(l.x0, l.y0, l.x1, l.y1, put); });
                 },
                 [&](const PolylineFigure& p) { paintPolylineFigure(log, p, f.color); },
                 [&](const BoxFigure& b) { paintBox(b, f.color); },
                 [&](const FillFigure& fill) {
                   withPut(f.color, [&](auto put) { paintFill(fill, put); });
                 },
             },
             f.shape);
}

// While it lives, the surface replays figures: it records nothing, and its mode and pen
// position are given back afterwards.
class Surface::Replay {
 public:
  explicit Replay(Surface& s) : s_(s), mode_(s.mode_), pen_(s.penPos_), into_(s.recordInto_) {
    s.recordInto_ = nullptr;
  }
  ~Replay() {
    s_.recordInto_ = into_;
    s_.mode_ = mode_;
    s_.penPos_ = pen_;
  }
  Replay(const Replay&) = delete;
  Replay& operator=(const Replay&) = delete;

 private:
  Surface& s_;
  const Mode mode_;
  const PenPosition pen_;
  SurfaceLog* const into_;
};

void Surface::markFigures(const SurfaceLog& log, size_t from, size_t to, PixelSet& set) {
  const Replay replay(*this);
  mode_ = {Mode::Kind::Mark, &set, nullptr, nullptr, nullptr, 0};
  for (size_t i = from; i < to && !set.all(); ++i) paintFigure(log, log.figure(i));
}

PixelRect Surface::markChangedLines(const SurfaceLog& log, size_t i, const SurfaceLog& other,
                                    size_t j, PixelSet& set) {
  const Replay replay(*this);
  mode_ = {Mode::Kind::Mark, &set, nullptr, nullptr, nullptr, 0};
  const auto& f = std::get<PolylineFigure>(log.figure(i).shape);
  const auto& g = std::get<PolylineFigure>(other.figure(j).shape);
  const int32_t *xs = log.xs(f), *ys = log.ys(f), *otherXs = other.xs(g), *otherYs = other.ys(g);
  int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  for (int k = 1; k < f.count && !set.all(); ++k) {
    if (xs[k - 1] == otherXs[k - 1] && ys[k - 1] == otherYs[k - 1] && xs[k] == otherXs[k] &&
        ys[k] == otherYs[k])
      continue;
    paintLineBetween(xs[k - 1], ys[k - 1], xs[k], ys[k], MarkPut{&set, px_});
    left = std::min<int64_t>({left, xs[k - 1], xs[k]});
    right = std::max<int64_t>({right, xs[k - 1], xs[k]});
    top = std::min<int64_t>({top, ys[k - 1], ys[k]});
    bottom = std::max<int64_t>({bottom, ys[k - 1], ys[k]});
  }
  if (left > right) return {};
  return clipped(left, top, right + 1, bottom + 1);
}

void Surface::repaintWithin(const SurfaceLog& log, const PixelSet& set,
                            const uint64_t* silverMask) {
  if (set.empty()) return;
  const Replay replay(*this);
  for (size_t i = 0; i < log.size(); ++i) {
    const SurfaceLog::Figure& f = log.figure(i);
    const PixelRect& b = f.bounds;
    if (!set.mayTouch(b.left, b.top, int64_t{b.right} - 1, int64_t{b.bottom} - 1)) continue;
    mode_ = {Mode::Kind::Paint,
             nullptr,
             nullptr,
             set.all() ? nullptr : &set,
             f.overMask ? silverMask : nullptr,
             f.color};
    paintFigure(log, f);
  }
}

void Surface::fillFromMask(const uint64_t* mask, uint32_t on, uint32_t off, const PixelSet* set) {
  if (set && !set->all()) {
    for (const uint32_t i : set->members()) px_[i] = maskPixel(mask, i, on, off);
    return;
  }
  const size_t n = static_cast<size_t>(width_) * height_;
  const MaskExpansion expansion(on, off);
  inTwoHalves(n, worthTwoThreads(n),
              [&](size_t from, size_t to) { expansion.fill(px_ + from, mask, from, to); });
}

void Surface::overlayMask(const uint64_t* silverMask, uint32_t silverWord) {
  if (!log_ || !log_->known()) {
    const size_t n = static_cast<size_t>(width_) * height_;
    for (size_t i = 0; i < n; ++i) px_[i] = maskPixel(silverMask, i, silverWord, px_[i]);
    if (log_) log_->forget();
    return;
  }
  // Pixels no figure touched still show the kept picture; each figure is painted again in
  // silver over it, and recorded so.
  const Replay replay(*this);
  mode_ = {Mode::Kind::Paint, nullptr, nullptr, nullptr, silverMask, silverWord};
  const size_t figures = log_->size();
  for (size_t i = 0; i < figures && log_->known(); ++i) {
    SurfaceLog::Figure f = log_->figure(i);
    paintFigure(*log_, f);
    f.overMask = true;
    f.color = silverWord;
    if (auto* box = std::get_if<BoxFigure>(&f.shape)) box->brush = silverWord;
    if (const auto* p = std::get_if<PolylineFigure>(&f.shape)) {
      // The pool may move as it grows: copy the points out first.
      const int count = p->count;
      overlayPoints_.assign(log_->xs(*p), log_->xs(*p) + 2 * static_cast<size_t>(count));
      log_->addPolyline(overlayPoints_.data(), overlayPoints_.data() + count, count, silverWord,
                        true, f.bounds);
    } else {
      log_->add(f);
    }
  }
}

void Surface::fillMasked(const uint64_t* bits, uint32_t word) {
  if (log_) log_->forget();
  const size_t n = static_cast<size_t>(width_) * height_;
  for (size_t w = 0; w < (n + 63) / 64; ++w) {
    uint64_t b = bits[w];
    while (b) {
      px_[w * 64 + static_cast<size_t>(std::countr_zero(b))] = word;
      b &= b - 1;
    }
  }
}

void Surface::copyWithin(const Surface& source, const PixelSet& set) {
  if (set.all() || source.width_ != set.width() || source.height_ != set.height())
    return copyFrom(source, source.width_, source.height_);
  const size_t w = static_cast<size_t>(source.width_);
  if (width_ == source.width_ && height_ >= source.height_) {
    for (const uint32_t i : set.members()) px_[i] = source.px_[i];
    return;
  }
  for (const uint32_t i : set.members()) {
    const size_t x = i % w, y = i / w;
    if (x < static_cast<size_t>(width_) && y < static_cast<size_t>(height_))
      px_[y * static_cast<size_t>(width_) + x] = source.px_[i];
  }
}

void Surface::copyFrom(const Surface& source, int w, int h) {
  w = std::min({w, source.width_, width_});
  h = std::min({h, source.height_, height_});
  if (w <= 0 || h <= 0) return;
  if (log_) log_->forget();
  const size_t rows = static_cast<size_t>(h);
  inTwoHalves(rows, worthTwoThreads(rows * static_cast<size_t>(w)), [&](size_t from, size_t to) {
    for (size_t y = from; y < to; ++y)
      std::copy_n(source.px_ + y * source.width_, w, px_ + y * width_);
  });
}

void Surface::overlay(const Surface& source, Rgb color) {
  if (source.width_ != width_ || source.height_ != height_) return;
  if (log_) log_->forget();
  const uint32_t word = pixelWord(color);
  const size_t n = static_cast<size_t>(width_) * height_;
  for (size_t i = 0; i < n; ++i)
    if (source.px_[i] == word) px_[i] = word;
}

}  // namespace sorine
