#pragma once
// Every stored shape is drawn in one colour on white, so its pixels do not depend on drawing
// order. A drag changes only the selected shape, so which pixels the other shapes cover is kept
// here, one bit a pixel, while they, the selection and the canvas size stay the same. A frame
// then undoes only what the previous frames drew over that picture (the figures its surface
// recorded) and draws the selected shape, instead of drawing the whole store.
//
// The kept picture is renewed whenever its key changes: the selected slot, ShapeCount, the
// surface size or the drawing's revision outside the selected slot, which every write to
// another slot increases.

#include <cstdint>
#include <vector>

#include "model/Drawing.h"
#include "render/Surface.h"

namespace sorine {

class ShapeLayer {
 public:
  // Paints on `target` exactly what clearing it and then AllBezieG paint. `target` records
  // its figures from now on.
  void clearAndDrawSilver(Surface& target, const Drawing& drawing, int selected);
  // Paints silver over `target` exactly where AllBezieG would, without clearing; returns false,
  // painting nothing, when the kept picture is not that of `target`'s shapes.
  bool overlaySilver(Surface& target, const Drawing& drawing, int selected);

 private:
  struct Key {
    int selected = -1, shapeCount = -1, width = -1, height = -1;
    uint64_t revision = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  static Key keyOf(const Surface& target, const Drawing& drawing, int selected);
  // Clears `target`, draws every shape but the selected one and keeps which pixels they cover.
  void renew(Surface& target, const Drawing& drawing, const Key& key);
  // Takes each pixel that `target` changed since it last showed the kept picture from `source`.
  void repaintChanged(Surface& target, const PixelSource& source);

  std::vector<uint64_t> covered_;  // bit i: pixel i is silver in the kept picture
  Key key_;
  bool valid_ = false;
};

}  // namespace sorine
