#pragma once
// What an edit-mode press hits, as pure tests on plain nodes. The press tests the handles of the
// current node first and the anchors of the selected stored shape second, so an anchor within
// reach beats any handle.

#include <cstdint>
#include <span>

#include "editor/Editor.h"

namespace sorine {

// How far off a press may land, in pixels on each axis.
inline constexpr int kAnchorReach = 2;
inline constexpr int kHandleReach = 3;

// Whether (px, py) lies at most `reach` pixels from (x, y) on each axis.
constexpr bool withinReach(int64_t x, int64_t y, int64_t px, int64_t py, int reach) {
  return x - reach <= px && px <= x + reach && y - reach <= py && py <= y + reach;
}

// The first of `nodes` whose anchor is within kAnchorReach of (X, Y), or -1.
int anchorAt(std::span<const TBItem> nodes, int32_t X, int32_t Y);
// The handle of `node` within kHandleReach of (X, Y), the incoming one first; pkNone for none.
TPickKind handleAt(const TBItem& node, int32_t X, int32_t Y);

// The first anchor of the selected stored shape within reach. On a hit the index goes to Label1
// and PickKind becomes pkAnchor; returns the index, or -1 (nothing changes).
int PickPoint1(Editor& e, int32_t X, int32_t Y);
// Tests the incoming, then the outgoing handle of the current node, sets PickKind and draws both
// handle circles, the hit one filled fuchsia. Leaves the pen black and the brush white. An index
// outside the buffer hits nothing and draws nothing.
void PickHandle(Editor& e, int32_t X, int32_t Y);

}  // namespace sorine
