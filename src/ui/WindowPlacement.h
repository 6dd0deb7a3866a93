#pragma once
// The lasting windows' places: each opens from its record values on the screens there are and,
// at the close, gives the values to write back, in logical pixels (see
// filecommands/ScreenPlacement.h).

#include <cstdint>
#include <vector>

#include "filecommands/ScreenPlacement.h"

class QWidget;

namespace sorine::ui {

// The application's screens, in logical pixels.
std::vector<ScreenArea> screenAreas();

class LastingPlace {
 public:
  // Places the window's frame from its record values. The window must have its final size:
  // a size change while it is first shown would place its client area instead of its frame.
  void open(QWidget& window, int32_t top, int32_t left);
  // The record values (left, top) for the window's place now: its frame's top-left corner.
  ScreenPoint now(const QWidget& window) const;
};

}  // namespace sorine::ui
