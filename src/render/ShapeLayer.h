#pragma once
// Every stored shape is drawn in one colour on white, so its pixels do not depend on drawing
// order. A drag changes only the selected shape, so the picture of all the others is kept here
// and reused while the store, the selection and the canvas size stay the same; each drag step
// then draws one shape instead of the whole store.
//
// The layer is rebuilt whenever its key changes: the selected slot, ShapeCount, the surface
// size or Editor::storeRevision, which every write to the store other than a drag step's
// write-back of the selected shape increases.

#include <cstdint>

#include "render/Surface.h"

namespace sorine {

struct Editor;

class ShapeLayer {
 public:
  // Paints on the drawing surface exactly what clearing it and then AllBezieG paint.
  void clearAndDrawSilver(Editor& e);
  // Paints silver over the drawing surface exactly where AllBezieG would, without clearing.
  void overlaySilver(Editor& e);

 private:
  struct Key {
    int selected = -1, shapeCount = -1, width = -1, height = -1;
    uint64_t revision = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  static Key keyOf(const Editor& e);
  void update(Editor& e);

  Surface layer_;  // white, with every slot but the selected one in silver
  Key key_;
  bool valid_ = false;
};

// clearSurface then AllBezieG, through the editor's kept layer unless it asks for full repaints.
void clearAndDrawShapesSilver(Editor& e);
// AllBezieG over the surface as it is, likewise.
void redrawShapesSilver(Editor& e);

}  // namespace sorine
