#pragma once
// Laying a curve node by node: a press places the anchor, dragging pulls out the handles, the
// release counts the node (a release within 2 pixels of its press makes a corner node).

#include <cstdint>

#include "editor/Frames.h"

namespace sorine {

// The press only keeps its place; the drag steps and the release lay the node.
void addModePress(PointerState& p, int32_t X, int32_t Y);
void addModeMove(const EditingParts& e, int32_t X, int32_t Y);
void addModeRelease(const EditingParts& e, int32_t X, int32_t Y);

}  // namespace sorine
