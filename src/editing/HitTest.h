#pragma once
// What an edit-mode press hits, as pure tests on plain nodes: they return what was hit, and the
// press sets its state and draws from that. The press tests the handles of the current node first
// and the anchors of the selected stored shape second, so an anchor within reach beats any handle.

#include <cstdint>
#include <span>

#include "editor/PointerState.h"
#include "model/Drawing.h"
#include "model/EditBuffer.h"
#include "render/ZoomView.h"

namespace sorine {

// How far off a press may land: kAnchorReach and kHandleReach at 100 % (editor/PointerState.h),
// or the pointer state's reach, which the zoom widens.

// The reach at `zoom`: as many screen pixels as at 100 % when zoomed out (reachAtZoom).
inline HitReach hitReachAt(Zoom zoom) {
  return {reachAtZoom(kAnchorReach, zoom), reachAtZoom(kHandleReach, zoom)};
}

// Whether (px, py) lies at most `reach` pixels from (x, y) on each axis.
constexpr bool withinReach(int64_t x, int64_t y, int64_t px, int64_t py, int reach) {
  return x - reach <= px && px <= x + reach && y - reach <= py && py <= y + reach;
}

// The first of `nodes` whose anchor is within `reach` of (X, Y), or -1.
int anchorAt(std::span<const TBItem> nodes, int32_t X, int32_t Y, int reach = kAnchorReach);
// The handle of `node` within `reach` of (X, Y), the incoming one first; pkNone for none.
TPickKind handleAt(const TBItem& node, int32_t X, int32_t Y, int reach = kHandleReach);

// The first anchor of stored shape `shape` within reach, or -1 (also when `shape` is -1).
int PickPoint1(const Drawing& drawing, int shape, int32_t X, int32_t Y, int reach = kAnchorReach);
// The handle of buffer node `n` within reach, the incoming one first; pkNone for none. An index
// outside the buffer hits nothing.
TPickKind PickHandle(const EditBuffer& buffer, int n, int32_t X, int32_t Y,
                     int reach = kHandleReach);

}  // namespace sorine
