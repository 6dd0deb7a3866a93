#pragma once
// Compares two shape stores in full: ShapeCount, then every slot's directory entry and all its
// records, counted or not.

#include <string>

#include "model/Drawing.h"

namespace sorine::test {

// Where the two stores first differ, or "" when they hold the same.
inline std::string storeDifference(const Drawing& a, const Drawing& b) {
  if (a.shapeCount() != b.shapeCount())
    return "ShapeCount " + std::to_string(a.shapeCount()) + " vs " + std::to_string(b.shapeCount());
  for (int slot = 0; slot < kMaxShapes; ++slot) {
    if (a.head(slot) != b.head(slot)) return "directory entry of slot " + std::to_string(slot);
    for (int i = 0; i < kMaxNodes; ++i)
      if (a.records(slot)[i] != b.records(slot)[i])
        return "slot " + std::to_string(slot) + " record " + std::to_string(i);
  }
  return "";
}

}  // namespace sorine::test
