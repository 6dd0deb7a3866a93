#include "render/FigureReplay.h"

#include <algorithm>
#include <variant>

#include "render/BoxRaster.h"
#include "render/LineRaster.h"
#include "render/PixelMask.h"

namespace sorine {

namespace {

// Paints silver where the kept picture has it, nothing elsewhere.
struct MaskPut {
  uint32_t* px;
  const uint64_t* mask;
  uint32_t word;
  void operator()(size_t i) const { px[i] = maskPixel(mask, i, word, px[i]); }
  void span(size_t i, size_t n) const {
    for (size_t k = 0; k < n; ++k) (*this)(i + k);
  }
};

// Paints as `put` does, on the pixels of a set only.
template <class Put>
struct WithinPut {
  Put put;
  const PixelSet* set;
  void operator()(size_t i) const {
    if (set->contains(i)) put(i);
  }
  void span(size_t i, size_t n) const {
    for (size_t k = 0; k < n; ++k) (*this)(i + k);
  }
};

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

// Adds each pixel to a set whose tiles already hold it.
struct MemberPut {
  PixelSet* set;
  void operator()(size_t i) const { set->addMember(i); }
};

// Paints nothing; adds each pixel to a set. A line lying inside the surface gives the set its
// area once, by pieces, rather than pixel by pixel.
struct MarkPut {
  PixelSet* set;
  void operator()(size_t i) const { set->add(i); }
  void span(size_t i, size_t n) const {
    for (size_t k = 0; k < n; ++k) set->add(i + k);
  }
  MemberPut insideLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
    markLineArea(*set, x0, y0, x1, y1);
    return {set};
  }
};

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Figure f of `log` to `pen` (its outline and lines) and `brush` (a box's inside, a fill).
// `lines` draws a polyline's points, so that a caller may pass over lines it need not draw.
template <class Pen, class Brush, class Lines>
void replay(const RasterArea& a, const SurfaceLog& log, const SurfaceLog::Figure& f, Pen pen,
            Brush brush, Lines lines) {
  std::visit(
      Overloaded{
          [&](const LineFigure& l) { rasterLine(a, l.x0, l.y0, l.x1, l.y1, pen); },
          [&](const PolylineFigure& p) { lines(log, p, pen); },
          [&](const BoxFigure& b) {
            if (b.shape == BoxFigure::Shape::Rectangle)
              return rasterRectangle(a, b.x1, b.y1, b.x2, b.y2, pen, brush);
            rasterEllipse(a, b.x1, b.y1, b.x2, b.y2, pen, brush);
          },
          [&](const FillFigure& fill) { rasterFill(a, fill.x1, fill.y1, fill.x2, fill.y2, brush); },
      },
      f.shape);
}

// Every line of a polyline.
auto allLines(const RasterArea& a) {
  return [a](const SurfaceLog& log, const PolylineFigure& p, auto put) {
    rasterPolyline(a, log.xs(p), log.ys(p), p.count, put);
  };
}

// Only the lines that may reach `set`: a long chain far from it costs a test per line, and
// lines are tested in groups first, which passes over most of a chain in a few tests.
auto linesNear(const RasterArea& a, const PixelSet& set) {
  return [a, &set](const SurfaceLog& log, const PolylineFigure& p, auto put) {
    const int32_t* xs = log.xs(p);
    const int32_t* ys = log.ys(p);
    const PointBounds* groups = log.groups(p);
    for (int first = 1; first < p.count; first += SurfaceLog::kGroupLines, ++groups) {
      if (!set.mayTouch(groups->minX, groups->minY, groups->maxX, groups->maxY)) continue;
      const int last = std::min(first + SurfaceLog::kGroupLines, p.count);  // lines first .. last-1
      for (int i = first; i < last; ++i) {
        if (set.mayTouch(xs[i - 1], ys[i - 1], xs[i], ys[i]))
          rasterLine(a, xs[i - 1], ys[i - 1], xs[i], ys[i], put);
      }
    }
  };
}

RasterArea areaOf(const PixelSet& set) {
  return RasterArea::whole(set.width(), set.height());
}

// Figure f on `target`, with puts made by `paintWith(word)`, on the set's pixels only unless
// the set stands for every pixel.
template <class MakePut>
void repaintFigure(Surface& target, const SurfaceLog& log, const SurfaceLog::Figure& f,
                   const PixelSet& set, MakePut paintWith) {
  const RasterArea a = target.area();
  const uint32_t brush =
      std::holds_alternative<BoxFigure>(f.shape) ? std::get<BoxFigure>(f.shape).brush : f.color;
  if (set.all()) return replay(a, log, f, paintWith(f.color), paintWith(brush), allLines(a));
  replay(a, log, f, WithinPut<decltype(paintWith(0u))>{paintWith(f.color), &set},
         WithinPut<decltype(paintWith(0u))>{paintWith(brush), &set}, linesNear(a, set));
}

}  // namespace

void markFigures(const SurfaceLog& log, size_t from, size_t to, PixelSet& set) {
  const RasterArea a = areaOf(set);
  const MarkPut mark{&set};
  for (size_t i = from; i < to && !set.all(); ++i)
    replay(a, log, log.figure(i), mark, mark, allLines(a));
}

PixelRect markChangedLines(const SurfaceLog& log, size_t i, const SurfaceLog& other, size_t j,
                           PixelSet& set) {
  const RasterArea a = areaOf(set);
  const auto& f = std::get<PolylineFigure>(log.figure(i).shape);
  const auto& g = std::get<PolylineFigure>(other.figure(j).shape);
  const int32_t *xs = log.xs(f), *ys = log.ys(f), *otherXs = other.xs(g), *otherYs = other.ys(g);
  int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  for (int k = 1; k < f.count && !set.all(); ++k) {
    if (xs[k - 1] == otherXs[k - 1] && ys[k - 1] == otherYs[k - 1] && xs[k] == otherXs[k] &&
        ys[k] == otherYs[k])
      continue;
    rasterLine(a, xs[k - 1], ys[k - 1], xs[k], ys[k], MarkPut{&set});
    left = std::min<int64_t>({left, xs[k - 1], xs[k]});
    right = std::max<int64_t>({right, xs[k - 1], xs[k]});
    top = std::min<int64_t>({top, ys[k - 1], ys[k]});
    bottom = std::max<int64_t>({bottom, ys[k - 1], ys[k]});
  }
  if (left > right) return {};
  return clippedTo(a.width, a.bottom, left, top, right + 1, bottom + 1);
}

void repaintWithin(Surface& target, const SurfaceLog& log, const PixelSet& set,
                   const uint64_t* silverMask) {
  if (set.empty()) return;
  uint32_t* px = target.bits();
  for (size_t i = 0; i < log.size(); ++i) {
    const SurfaceLog::Figure& f = log.figure(i);
    const PixelRect& b = f.bounds;
    if (!set.mayTouch(b.left, b.top, int64_t{b.right} - 1, int64_t{b.bottom} - 1)) continue;
    if (f.overMask) {
      repaintFigure(target, log, f, set, [&](uint32_t word) {
        return MaskPut{px, silverMask, word};
      });
    } else {
      repaintFigure(target, log, f, set, [&](uint32_t word) { return ColorPut{px, word}; });
    }
  }
}

void paintKeptOverFigures(Surface& target, SurfaceLog& log, const uint64_t* silverMask,
                          uint32_t silverWord, std::vector<int32_t>& scratch) {
  const RasterArea a = target.area();
  const MaskPut silver{target.bits(), silverMask, silverWord};
  const size_t figures = log.size();
  for (size_t i = 0; i < figures && log.known(); ++i) {
    SurfaceLog::Figure f = log.figure(i);
    replay(a, log, f, silver, silver, allLines(a));
    f.overMask = true;
    f.color = silverWord;
    if (auto* box = std::get_if<BoxFigure>(&f.shape)) box->brush = silverWord;
    if (const auto* p = std::get_if<PolylineFigure>(&f.shape)) {
      // The pool may move as it grows: copy the points out first.
      const int count = p->count;
      scratch.assign(log.xs(*p), log.xs(*p) + 2 * static_cast<size_t>(count));
      log.addPolyline(scratch.data(), scratch.data() + count, count, silverWord, true, f.bounds);
    } else {
      log.add(f);
    }
  }
}

}  // namespace sorine
