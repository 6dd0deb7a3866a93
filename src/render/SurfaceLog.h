#pragma once
// The figures painted on a surface since it last held only its background (white, with the
// kept silver picture of the stored shapes), by geometry and colours. While the record is
// whole, the surface is exactly its background with these figures painted over it in order.
// That lets a frame compare its figures with the previous frame's and recompose only the pixels
// of the figures that differ, at a cost that follows those pixels rather than the canvas.
//
// The record has a fixed capacity, reserved once. A figure that does not fit, or any painting
// the record does not follow (a frame drawn whole, a new surface), makes the record unknown
// until the surface is given its background again.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <variant>
#include <vector>

#include "render/CurveSampling.h"
#include "render/Figures.h"
#include "render/PixelRect.h"

namespace sorine {

class SurfaceLog {
 public:
  struct Figure {
    std::variant<LineFigure, PolylineFigure, BoxFigure, FillFigure> shape;
    uint32_t color;    // the 0xFFRRGGBB word of the pen, or of the brush for a fill
    bool overMask;     // painted in silver where the kept picture has silver, instead of in colours
    PixelRect bounds;  // the pixels it may touch, clipped to the surface
  };

  // A polyline's lines are kept in groups of this many, each with the box around its points, so
  // that a group far from the pixels being painted is passed over in one test.
  static constexpr int kGroupLines = 8;
  static constexpr int groupCount(int points) {
    return points > 1 ? (points - 2) / kGroupLines + 1 : 0;
  }
  // The boxes around the groups of lines of the polyline through `count` points.
  static void groupBoxes(const int32_t* xs, const int32_t* ys, int count, PointBounds* boxes) {
    for (int first = 1, g = 0; first < count; first += kGroupLines, ++g) {
      const int last = std::min(first + kGroupLines, count);  // lines first .. last - 1
      boxes[g] = PointBounds::of(xs + first - 1, ys + first - 1, last - first + 1);
    }
  }

  SurfaceLog() {
    figures_.reserve(kMaxFigures);
    points_.reserve(kMaxPoints);
    groups_.reserve(kMaxGroups);
    samplings_.reserve(kMaxFigures);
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
  const int32_t* xs(const PolylineFigure& p) const { return points_.data() + p.first; }
  const int32_t* ys(const PolylineFigure& p) const { return points_.data() + p.first + p.count; }
  const PointBounds* groups(const PolylineFigure& p) const { return groups_.data() + p.firstGroup; }

  void add(const Figure& f) {
    if (!known_) return;
    if (figures_.size() >= kMaxFigures) return forget();
    figures_.push_back(f);
  }
  // `facts`, when given, tells the polyline's group boxes and the segment it samples; without
  // them the group boxes are worked out here.
  void addPolyline(const int32_t* xs, const int32_t* ys, int count, uint32_t pen, bool overMask,
                   const PixelRect& bounds, const PolylineFacts* facts = nullptr) {
    if (!known_) return;
    const size_t groupsHere = static_cast<size_t>(groupCount(count));
    if (figures_.size() >= kMaxFigures ||
        points_.size() + 2 * static_cast<size_t>(count) > kMaxPoints ||
        groups_.size() + groupsHere > kMaxGroups)
      return forget();
    const int32_t first = static_cast<int32_t>(points_.size());
    const int32_t firstGroup = static_cast<int32_t>(groups_.size());
    points_.insert(points_.end(), xs, xs + count);
    points_.insert(points_.end(), ys, ys + count);
    if (facts && facts->groups) {
      groups_.insert(groups_.end(), facts->groups, facts->groups + groupsHere);
    } else {
      groups_.resize(groups_.size() + groupsHere);
      groupBoxes(xs, ys, count, groups_.data() + firstGroup);
    }
    int32_t sampling = -1;
    if (facts && facts->sampling) {
      sampling = static_cast<int32_t>(samplings_.size());
      samplings_.push_back(*facts->sampling);
    }
    figures_.push_back({PolylineFigure{first, count, firstGroup, sampling}, pen, overMask, bounds});
  }

  // Whether figure i of this record and figure j of `other` paint the same pixels alike.
  bool sameFigure(size_t i, const SurfaceLog& other, size_t j) const {
    const Figure& f = figures_[i];
    const Figure& g = other.figures_[j];
    if (f.shape.index() != g.shape.index() || f.overMask != g.overMask || f.color != g.color)
      return false;
    const auto* p = std::get_if<PolylineFigure>(&f.shape);
    if (!p) return f.shape == g.shape;
    const PolylineFigure& q = std::get<PolylineFigure>(g.shape);
    if (p->count != q.count) return false;
    // The same segment sampled gives the same points.
    if (p->sampling >= 0 && q.sampling >= 0 &&
        samplings_[p->sampling] == other.samplings_[q.sampling])
      return true;
    return std::memcmp(xs(*p), other.xs(q), 2 * sizeof(int32_t) * p->count) == 0;
  }

  // Whether figure i of this record and figure j of `other` are polylines of as many points
  // painted alike, so that line k of one and line k of the other paint the same pixels alike
  // when they join the same points.
  bool samePolylineKind(size_t i, const SurfaceLog& other, size_t j) const {
    const Figure& f = figures_[i];
    const Figure& g = other.figures_[j];
    const auto* p = std::get_if<PolylineFigure>(&f.shape);
    const auto* q = std::get_if<PolylineFigure>(&g.shape);
    return p && q && f.overMask == g.overMask && f.color == g.color && p->count == q->count;
  }

  void swap(SurfaceLog& other) {
    figures_.swap(other.figures_);
    points_.swap(other.points_);
    groups_.swap(other.groups_);
    samplings_.swap(other.samplings_);
    std::swap(known_, other.known_);
  }

 private:
  // Enough for several frames of a drag: chains of 50 nodes in two colours with their squares,
  // the markers, and the silver repainted over a frame left in place.
  static constexpr size_t kMaxFigures = 4096;
  static constexpr size_t kMaxPoints = 256 * 1024;
  static constexpr size_t kMaxGroups = kMaxPoints / 2 / kGroupLines + kMaxFigures;

  void clearFigures() {
    figures_.clear();
    points_.clear();
    groups_.clear();
    samplings_.clear();
  }

  std::vector<Figure> figures_;
  std::vector<int32_t> points_;
  std::vector<PointBounds> groups_;
  std::vector<SegmentPoints> samplings_;
  bool known_ = false;
};

}  // namespace sorine
