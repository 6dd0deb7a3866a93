#pragma once
// Every stored shape is drawn in one colour on white, so its pixels do not depend on drawing
// order. A drag changes only the selected shape, so the picture of all the others is kept here
// and reused while they, the selection and the canvas size stay the same; each drag step then
// draws one shape instead of the whole store.
//
// The layer is rebuilt whenever its key changes: the selected slot, ShapeCount, the surface
// size or the drawing's revision outside the selected slot, which every write to another slot
// increases.

#include <cstdint>

#include "model/Drawing.h"
#include "render/Surface.h"

namespace sorine {

class ShapeLayer {
 public:
  // Paints on `target` exactly what clearing it and then AllBezieG paint.
  void clearAndDrawSilver(Surface& target, const Drawing& drawing, int selected, Surface& scratch);
  // Paints silver over `target` exactly where AllBezieG would, without clearing.
  void overlaySilver(Surface& target, const Drawing& drawing, int selected, Surface& scratch);

 private:
  struct Key {
    int selected = -1, shapeCount = -1, width = -1, height = -1;
    uint64_t revision = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  void update(const Surface& target, const Drawing& drawing, int selected, Surface& scratch);

  Surface layer_;  // white, with every slot but the selected one in silver
  Key key_;
  bool valid_ = false;
};

}  // namespace sorine
