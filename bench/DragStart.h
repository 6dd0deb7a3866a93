#pragma once
// Where the drag benchmarks take hold of the full store: node 20 of shape 500, by its anchor or
// by its second handle.

#include "editing/ShapeManagerHandlers.h"
#include "editor/Editor.h"

namespace sorine::bench {

struct DragStart {
  int x, y;
};

// Selects shape 500 (and node 20, for a handle) and returns the point a drag starts from.
inline DragStart selectDragStart(Editor& e, bool handle) {
  ListBox1Click(e, 500);
  const TBItem& n = e.drawing.records(500)[20];
  if (!handle) return {n.X, n.Y};
  ChoiceChange(e, 20, "20");
  return {n.H1X, n.H1Y};
}

}  // namespace sorine::bench
