#pragma once
// The largest drawing the store holds, for benchmarks: 1000 shapes of 49 nodes spread over an
// 800 x 600 canvas, handles within 40 pixels of their anchor, ShapeCount at 999 as after the
// 1000th commit, the last shape selected and in the edit buffer.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/Editor.h"

namespace sorine::bench {

inline constexpr int kWidth = 800, kHeight = 600;
inline constexpr int kNodesPerShape = kMaxAddNodes;  // the most the add path lays
inline constexpr int kSegmentsPerStore = kMaxShapes * (kNodesPerShape - 1);

// A fixed pseudo-random sequence (splitmix64), the same on every run.
class Sequence {
 public:
  int32_t below(int32_t n) { return static_cast<int32_t>(next() % static_cast<uint64_t>(n)); }
  int32_t around(int32_t v, int32_t reach, int32_t limit) {
    return std::clamp(v + below(2 * reach + 1) - reach, 0, limit - 1);
  }

 private:
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t state_ = 20240601;
};

// How the shapes of a full store lie: every shape's nodes anywhere on the canvas, or each
// shape inside a 200 x 200 box of its own, the boxes spread over the canvas (as in real
// drawings).
enum class Spread { WholeCanvas, LocalShapes };

// Fills the store, the shape list and the buffer of `e` for a canvas of width x height.
inline void fillFullStore(Editor& e, int width = kWidth, int height = kHeight,
                          Spread spread = Spread::WholeCanvas) {
  Sequence random;
  std::vector<TBItem> nodes(kNodesPerShape);
  for (int s = 0; s < kMaxShapes; ++s) {
    int left = 0, top = 0, w = width, h = height;
    if (spread == Spread::LocalShapes) {
      w = std::min(width, 200), h = std::min(height, 200);
      left = random.below(width - w + 1), top = random.below(height - h + 1);
    }
    for (TBItem& n : nodes) {
      n.X = left + random.below(w);
      n.Y = top + random.below(h);
      n.H0X = random.around(n.X, 40, width);
      n.H0Y = random.around(n.Y, 40, height);
      n.H1X = random.around(n.X, 40, width);
      n.H1Y = random.around(n.Y, 40, height);
    }
    e.drawing.setShape(s, nodes);
  }
  e.drawing.setShapeCount(kMaxShapes - 1);
  e.controls.ListBox1.fill(kMaxShapes);
  e.controls.ListBox1.select(kMaxShapes - 1);
  e.buffer.BItem = e.drawing.records(kMaxShapes - 1);
}

// A new editor with the full store on a canvas of width x height.
inline std::unique_ptr<Editor> fullStoreEditor(int width = kWidth, int height = kHeight,
                                               Spread spread = Spread::WholeCanvas) {
  auto editor = Editor::create();
  Editor& e = *editor;
  fillFullStore(e, width, height, spread);
  e.canvas.takeSurface(Surface(width, height));
  e.canvas.setImage1Width(width);
  e.canvas.setImage1Height(height);
  return editor;
}

}  // namespace sorine::bench
