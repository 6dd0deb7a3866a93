#pragma once
// A record of the figures painted on a surface, by their geometry only. Painting a figure
// again from the record, with the surface taking its pixels from a source (see PixelSource),
// touches exactly the pixels the figure touched: that is how a frame undoes the previous one
// and how the picture takes over only the pixels that changed, at a cost that follows those
// pixels rather than the canvas.
//
// The record has a fixed capacity, reserved once. A figure that does not fit marks the record
// as overflowed: its readers then treat the whole surface as changed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sorine {

struct PixelRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // columns left .. right - 1, rows top .. bottom - 1
  bool empty() const { return right <= left || bottom <= top; }
};

class SurfaceLog {
 public:
  enum class Kind : uint8_t { Line, Polyline, Rectangle, Ellipse, FillRect };
  struct Figure {
    Kind kind;
    int32_t a, b, c, d;  // line: from (a, b) to (c, d); boxes: (a, b) .. (c, d); polyline: first
                         // point and count in the point pool (a, b)
    PixelRect bounds;    // the pixels it may touch, clipped to the surface
  };

  // Readers: each keeps its own place in the record.
  enum Reader { kRestore = 0, kPresent = 1, kReaders = 2 };

  SurfaceLog() {
    figures_.reserve(kMaxFigures);
    points_.reserve(kMaxPoints);
  }

  // Whether everything changed for this reader since it last caught up.
  bool overflowed(Reader r) const { return overflowed_[r]; }
  // Everything changed, for every reader.
  void markAllChanged() {
    for (bool& o : overflowed_) o = true;
    trim();
  }
  // The figures this reader has not seen yet.
  size_t from(Reader r) const { return cursor_[r]; }
  size_t end() const { return figures_.size(); }
  const Figure& figure(size_t i) const { return figures_[i]; }
  const int32_t* xs(const Figure& f) const { return points_.data() + f.a; }
  const int32_t* ys(const Figure& f) const { return points_.data() + f.a + f.b; }
  // The figures from `index` on count as unseen again for this reader (their pixels changed
  // once more).
  void rewind(Reader r, size_t index) { cursor_[r] = std::min(cursor_[r], index); }
  // Everything changed for this reader.
  void markChanged(Reader r) { overflowed_[r] = true; }
  // The reader has seen everything up to now.
  void caughtUp(Reader r) {
    cursor_[r] = figures_.size();
    overflowed_[r] = false;
    trim();
  }

  void add(const Figure& f) {
    if (figures_.size() >= kMaxFigures) return markAllChanged();
    figures_.push_back(f);
  }
  void addPolyline(const int32_t* xs, const int32_t* ys, int count, const PixelRect& bounds) {
    if (figures_.size() >= kMaxFigures || points_.size() + 2 * static_cast<size_t>(count) > kMaxPoints)
      return markAllChanged();
    const int32_t first = static_cast<int32_t>(points_.size());
    points_.insert(points_.end(), xs, xs + count);
    points_.insert(points_.end(), ys, ys + count);
    figures_.push_back({Kind::Polyline, first, count, 0, 0, bounds});
  }

 private:
  // Enough for the frames of a drag step many times over: two chains of 50 nodes with their
  // squares, the markers, and the figures that undo the previous frame.
  static constexpr size_t kMaxFigures = 4096;
  static constexpr size_t kMaxPoints = 64 * 1024;

  // Forgets the figures every reader has seen (or that an overflow makes moot).
  void trim() {
    size_t seen = figures_.size();
    for (int r = 0; r < kReaders; ++r)
      if (!overflowed_[r]) seen = std::min(seen, cursor_[r]);
    if (seen == 0) return;
    size_t firstPoint = points_.size();
    for (size_t i = seen; i < figures_.size(); ++i) {
      if (figures_[i].kind == Kind::Polyline) {
        firstPoint = static_cast<size_t>(figures_[i].a);
        break;
      }
    }
    figures_.erase(figures_.begin(), figures_.begin() + static_cast<ptrdiff_t>(seen));
    points_.erase(points_.begin(), points_.begin() + static_cast<ptrdiff_t>(firstPoint));
    for (Figure& f : figures_)
      if (f.kind == Kind::Polyline) f.a -= static_cast<int32_t>(firstPoint);
    for (size_t& c : cursor_) c = c > seen ? c - seen : 0;
  }

  std::vector<Figure> figures_;
  std::vector<int32_t> points_;
  size_t cursor_[kReaders] = {0, 0};
  bool overflowed_[kReaders] = {true, true};
};

}  // namespace sorine
