#pragma once
// Where the pointer work stands between events.

#include <cstdint>

namespace sorine {

// What the last edit-mode press hit.
enum TPickKind : int32_t { pkNone = 0, pkAnchor = 1, pkH0 = 2, pkH1 = 3 };

struct PointerState {
  int32_t Adding = 0;   // an add operation has been armed
  int32_t Pressed = 0;  // a pointer button went down on the image and has not come up yet
  int32_t PressX = 0, PressY = 0;
  int32_t MirrorX = 0, MirrorY = 0;  // the pointer reflected through the press point
  int32_t SelPoint = -1;             // node whose markers are drawn; -1 none
  TPickKind PickKind = pkNone;
};

}  // namespace sorine
