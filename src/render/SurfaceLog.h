#pragma once
// The figures painted on a surface since it last held only its background (white, with the
// kept silver picture of the stored shapes), by geometry and colours. While the record is
// whole, the surface is exactly its background with these figures painted over it in order.
// That lets a frame compare its figures with the previous frame's and recompose only the pixels
// of the figures that differ, at a cost that follows those pixels rather than the canvas.
//
// The record has a fixed capacity, reserved once. A figure that does not fit, or any painting
// that is not a figure (a copy, a whole-surface overlay, a band painted by another thread),
// makes the record unknown until the surface is given its background again.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace sorine {

struct PixelRect {
  int32_t left = 0, top = 0, right = 0,
          bottom = 0;  // columns left .. right - 1, rows top .. bottom - 1
  bool empty() const { return right <= left || bottom <= top; }
};

class SurfaceLog {
 public:
  enum class Kind : uint8_t { Line, Polyline, Rectangle, Ellipse, FillRect };
  struct Figure {
    Kind kind;
    bool overMask;  // painted in silver where the kept picture has silver, instead of in colours
    int32_t a, b, c, d;   // line: from (a, b) to (c, d); boxes: (a, b) .. (c, d); polyline: first
                          // point and count in the point pool (a, b)
    uint32_t pen, brush;  // 0xFFRRGGBB words
    PixelRect bounds;     // the pixels it may touch, clipped to the surface
  };

  SurfaceLog() {
    figures_.reserve(kMaxFigures);
    points_.reserve(kMaxPoints);
  }

  // Whether the surface is its background with exactly these figures over it.
  bool known() const { return known_; }
  // The surface now holds only its background.
  void startFromBackground() {
    clearFigures();
    known_ = true;
  }
  // The surface changed in a way the record does not describe.
  void forget() {
    clearFigures();
    known_ = false;
  }

  size_t size() const { return figures_.size(); }
  const Figure& figure(size_t i) const { return figures_[i]; }
  const int32_t* xs(const Figure& f) const { return points_.data() + f.a; }
  const int32_t* ys(const Figure& f) const { return points_.data() + f.a + f.b; }

  void add(const Figure& f) {
    if (!known_) return;
    if (figures_.size() >= kMaxFigures) return forget();
    figures_.push_back(f);
  }
  void addPolyline(const int32_t* xs, const int32_t* ys, int count, uint32_t pen, bool overMask,
                   const PixelRect& bounds) {
    if (!known_) return;
    if (figures_.size() >= kMaxFigures ||
        points_.size() + 2 * static_cast<size_t>(count) > kMaxPoints)
      return forget();
    const int32_t first = static_cast<int32_t>(points_.size());
    points_.insert(points_.end(), xs, xs + count);
    points_.insert(points_.end(), ys, ys + count);
    figures_.push_back({Kind::Polyline, overMask, first, count, 0, 0, pen, 0, bounds});
  }

  // Whether figure i of this record and figure j of `other` paint the same pixels alike.
  bool sameFigure(size_t i, const SurfaceLog& other, size_t j) const {
    const Figure& f = figures_[i];
    const Figure& g = other.figures_[j];
    if (f.kind != g.kind || f.overMask != g.overMask || f.pen != g.pen) return false;
    if (f.kind == Kind::Polyline) {
      return f.b == g.b && std::memcmp(xs(f), other.xs(g), 2 * sizeof(int32_t) * f.b) == 0;
    }
    const bool brushMatters = f.kind != Kind::Line;
    return f.a == g.a && f.b == g.b && f.c == g.c && f.d == g.d &&
           (!brushMatters || f.brush == g.brush);
  }

  void swap(SurfaceLog& other) {
    figures_.swap(other.figures_);
    points_.swap(other.points_);
    std::swap(known_, other.known_);
  }

 private:
  // Enough for several frames of a drag: chains of 50 nodes in two colours with their squares,
  // the markers, and the silver repainted over a frame left in place.
  static constexpr size_t kMaxFigures = 4096;
  static constexpr size_t kMaxPoints = 256 * 1024;

  void clearFigures() {
    figures_.clear();
    points_.clear();
  }

  std::vector<Figure> figures_;
  std::vector<int32_t> points_;
  bool known_ = false;
};

}  // namespace sorine
