#pragma once
// A full store for benchmarks: 1000 shapes of 49 nodes scattered over an 800 x 600 canvas.

#include <memory>
#include <random>

#include "model/Editor.h"

namespace sorine::bench {

inline std::unique_ptr<Editor> fullStoreEditor(int width = 800, int height = 600) {
  auto e = Editor::create();
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> x(0, width - 1), y(0, height - 1), d(-40, 40);
  for (int s = 0; s < kMaxShapes; ++s) {
    for (int i = 0; i < 49; ++i) {
      TBItem& n = e->Shapes[s][i];
      n.X = x(rng), n.Y = y(rng);
      const int dx = d(rng), dy = d(rng);
      n.H0X = n.X - dx, n.H0Y = n.Y - dy, n.H1X = n.X + dx, n.H1Y = n.Y + dy;
    }
    e->ShapeHead[s].Count = 49;
    e->ListBox1.Items.push_back(ShapeList::nameOf(s));
  }
  e->ShapeCount = kMaxShapes - 1;
  e->storeChanged();
  e->setImage1Width(width);
  e->setImage1Height(height);
  e->DrawBitmap = Surface(width, height);
  return e;
}

}  // namespace sorine::bench
