#pragma once
// The edit buffer: the nodes of the curve being laid or of the selected shape being reshaped,
// and `BCount`, the nodes laid so far. BCount stays within 0 .. kMaxNodes.

#include <algorithm>
#include <cstdint>

#include "model/Capacity.h"
#include "model/Drawing.h"
#include "model/Node.h"

namespace sorine {

class EditBuffer {
 public:
  NodeArray BItem{};

  int nodeCount() const { return BCount; }
  void setNodeCount(int64_t n) { BCount = clampNodeCount(n); }

  // The record of the node being laid: slot BCount, which stays at 49 or below on the add path
  // (a loaded drawing can leave BCount at 50; the node then goes to slot 49).
  TBItem& nodeBeingLaid() { return BItem[std::min(BCount, kMaxAddNodes)]; }
  const TBItem& nodeBeingLaid() const { return BItem[std::min(BCount, kMaxAddNodes)]; }

  friend bool operator==(const EditBuffer&, const EditBuffer&) = default;

 private:
  int32_t BCount = 0;
};

// Copies the shape in `slot` (its Count nodes) into the buffer; the buffer's later records and
// BCount stay as they were. Copies nothing for a slot outside the store (no selection).
inline void BItemPops(const Drawing& drawing, int slot, EditBuffer& buffer) {
  const auto nodes = drawing.nodes(slot);
  std::copy(nodes.begin(), nodes.end(), buffer.BItem.begin());
}

// Copies the buffer's first Count nodes back into `slot`; the slot's Count never changes.
inline void BItemPushs(Drawing& drawing, int slot, const EditBuffer& buffer) {
  drawing.writeBack(slot, buffer.BItem);
}

}  // namespace sorine
