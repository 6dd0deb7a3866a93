#pragma once
// Compares two shape stores in full: ShapeCount, then every slot's directory entry and all its
// records, counted or not.

#include <cstring>
#include <string>
#include <type_traits>

#include "model/Drawing.h"

namespace sorine::test {

// Where the two stores first differ, or "" when they hold the same.
inline std::string storeDifference(const Drawing& a, const Drawing& b) {
  if (a.shapeCount() != b.shapeCount())
    return "ShapeCount " + std::to_string(a.shapeCount()) + " vs " + std::to_string(b.shapeCount());
  // Records without padding compare as bytes: a whole slot at once, the sessions compare the
  // full store after every step.
  static_assert(std::has_unique_object_representations_v<TBItem>);
  for (int slot = 0; slot < kMaxShapes; ++slot) {
    if (a.head(slot) != b.head(slot)) return "directory entry of slot " + std::to_string(slot);
    const auto& ra = a.records(slot);
    const auto& rb = b.records(slot);
    if (std::memcmp(ra.data(), rb.data(), sizeof ra) == 0) continue;
    for (size_t i = 0; i < ra.size(); ++i)
      if (ra[i] != rb[i]) return "slot " + std::to_string(slot) + " record " + std::to_string(i);
  }
  return "";
}

}  // namespace sorine::test
