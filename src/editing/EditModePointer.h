#pragma once
// Reshaping the selected shape: a press picks an anchor of it or a handle of the current node,
// each drag step moves what was picked, writes the buffer back into the store and repaints.

#include <cstdint>

#include "editor/Frames.h"

namespace sorine {

void editModePress(const EditingParts& e, int32_t X, int32_t Y);
void editModeMove(const EditingParts& e, int32_t X, int32_t Y, bool altHeld);
// The release ends the drag of the selected shape; it draws nothing.
void editModeRelease(const Controls& c, PointerState& p);

// Moves `node` as a drag step at (X, Y) by what the press picked; returns false when the pick
// or the node's kind allows no move (nothing changed then).
bool dragStep(TBItem& node, TPickKind pickKind, int32_t X, int32_t Y, bool altHeld);

}  // namespace sorine
