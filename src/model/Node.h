#pragma once
// The node record and the shape directory entry. Both are held in memory exactly as they are
// stored in a drawing file, so the byte layouts below are part of the file format.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/Capacity.h"

namespace sorine {

// Which handles of a node the pointer may drag.
enum NodeKind : int32_t {
  nkBoth = 0,    // both; Split decides whether the partner follows
  nkH0Only = 1,  // only the incoming handle
  nkH1Only = 2,  // only the outgoing handle
  nkNone = 3,    // neither
};

// One node of a shape, 32 bytes little-endian. Segment j of a shape runs from node j (anchor,
// outgoing handle H1) to node j + 1 (incoming handle H0, anchor).
struct TBItem {
  int32_t X = 0, Y = 0;             // anchor
  int32_t H0X = 0, H0Y = 0;         // incoming handle
  int32_t H1X = 0, H1Y = 0;         // outgoing handle
  int32_t Kind = nkBoth;            // a NodeKind; files may bring any value
  uint8_t Split = 0;                // 0: a smooth nkBoth node's handles move as a pair
  uint8_t Reserved[3] = {0, 0, 0};  // never interpreted; copied, saved and loaded as they are

  friend bool operator==(const TBItem&, const TBItem&) = default;
};

// Directory entry of one shape slot, 8 bytes little-endian.
struct TShapeHead {
  int32_t Count = 0;     // nodes in the slot; 0 for a slot never filled
  int32_t Reserved = 0;  // never set or read by the editor; saved as held

  friend bool operator==(const TShapeHead&, const TShapeHead&) = default;
};

// The records of one store slot, or of the edit buffer.
using NodeArray = std::array<TBItem, kMaxNodes>;

static_assert(sizeof(TBItem) == 32);
static_assert(offsetof(TBItem, X) == 0 && offsetof(TBItem, Y) == 4);
static_assert(offsetof(TBItem, H0X) == 8 && offsetof(TBItem, H0Y) == 12);
static_assert(offsetof(TBItem, H1X) == 16 && offsetof(TBItem, H1Y) == 20);
static_assert(offsetof(TBItem, Kind) == 24 && offsetof(TBItem, Split) == 28);
static_assert(offsetof(TBItem, Reserved) == 29);
static_assert(sizeof(TShapeHead) == 8);
static_assert(offsetof(TShapeHead, Count) == 0 && offsetof(TShapeHead, Reserved) == 4);

}  // namespace sorine
