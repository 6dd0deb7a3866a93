#pragma once
// What an edit-mode press hits. The press tests the handles of the current node first and the
// anchors of the selected stored shape second, so an anchor within reach beats any handle.

#include <cstdint>

#include "model/Editor.h"

namespace sorine {

// The first anchor of the selected stored shape at most 2 pixels off on each axis. On a hit the
// index goes to Label1 and PickKind becomes pkAnchor; returns the index, or -1 (nothing changes).
int PickPoint1(Editor& e, int32_t X, int32_t Y);
// Tests the incoming, then the outgoing handle of the current node (at most 3 pixels off on each
// axis), sets PickKind and draws both handle circles, the hit one filled fuchsia. Leaves the pen
// black and the brush white. An index outside the buffer hits nothing and draws nothing.
void PickHandle(Editor& e, int32_t X, int32_t Y);

}  // namespace sorine
