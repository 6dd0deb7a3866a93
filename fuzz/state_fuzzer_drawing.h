#pragma once
// The drawing the side file fuzzer's inputs go with, shared with the program that makes its
// seeds.

#include "files/DrawingFile.h"

namespace sorine::fuzzing {

// Three shapes of 3, 1 and 5 nodes on a 64 x 48 canvas.
inline DrawingContents smallDrawing() {
  DrawingContents d;
  d.Width = 64;
  d.Height = 48;
  const int32_t counts[] = {3, 1, 5};
  for (int s = 0; s < 3; ++s) {
    d.Heads.push_back({counts[s], 0});
    d.Slots.push_back({});
    for (int i = 0; i < counts[s]; ++i) {
      TBItem& n = d.Slots.back()[static_cast<size_t>(i)];
      n.X = 5 + 10 * i, n.Y = 5 + 12 * s;
      n.H0X = n.X - 3, n.H0Y = n.Y + 2, n.H1X = n.X + 3, n.H1Y = n.Y - 2;
      n.Kind = i % 4;
    }
  }
  return d;
}

}  // namespace sorine::fuzzing
