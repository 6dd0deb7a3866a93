#pragma once
// Pointer events on the image control. (X, Y) are canvas pixels and are used as they come, also
// outside the image and negative while a button is held. The buttons all act alike; of the
// modifier keys only Alt matters, in edit mode.

#include <cstdint>

#include "editor/Editor.h"

namespace sorine {

void Image1MouseDown(Editor& e, int32_t X, int32_t Y);
void Image1MouseMove(Editor& e, int32_t X, int32_t Y, bool altHeld);
void Image1MouseUp(Editor& e, int32_t X, int32_t Y);

}  // namespace sorine
