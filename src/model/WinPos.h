#pragma once
#include <cstddef>
#include <cstdint>

namespace sorine {

// Window placement record, 24 bytes: top before left, for the main window, the image window and
// the shape manager.
struct TWinPos {
  int32_t Form1Top = 0, Form1Left = 0;
  int32_t Form2Top = 0, Form2Left = 0;
  int32_t Form4Top = 0, Form4Left = 0;
  friend bool operator==(const TWinPos&, const TWinPos&) = default;
};
static_assert(sizeof(TWinPos) == 24);
static_assert(offsetof(TWinPos, Form4Left) == 20);

}  // namespace sorine
