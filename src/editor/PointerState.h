#pragma once
// Where the pointer work stands between events. It changes only through the named steps below,
// so the flags stay flags and a press keeps its place until the next one.

#include <cstdint>

namespace sorine {

// What the last edit-mode press hit.
enum TPickKind : int32_t { pkNone = 0, pkAnchor = 1, pkH0 = 2, pkH1 = 3 };

class PointerState {
 public:
  // An add operation has been armed (the add button or the menu) and not yet ended.
  bool adding() const { return Adding; }
  void setAdding(bool armed) { Adding = armed; }

  // A pointer button went down on the image and has not come up yet.
  bool pressed() const { return Pressed; }
  // A press whose place the drag that follows needs (laying a node).
  void pressAt(int32_t x, int32_t y) {
    PressX = x, PressY = y;
    Pressed = true;
  }
  // A press whose place is not kept (reshaping works from the pointer itself).
  void press() { Pressed = true; }
  void release() { Pressed = false; }
  int32_t pressX() const { return PressX; }
  int32_t pressY() const { return PressY; }

  // The pointer reflected through the press point, as the last drag step worked it out.
  void setMirror(int32_t x, int32_t y) { MirrorX = x, MirrorY = y; }
  int32_t mirrorX() const { return MirrorX; }
  int32_t mirrorY() const { return MirrorY; }

  // The node whose markers are drawn; -1, or any value that is no node index, draws none.
  int32_t selPoint() const { return SelPoint; }
  void selectPoint(int32_t n) { SelPoint = n; }

  // What the last edit-mode press hit, which the drag steps move.
  TPickKind pickKind() const { return PickKind; }
  void pick(TPickKind kind) { PickKind = kind; }

  friend bool operator==(const PointerState&, const PointerState&) = default;

 private:
  bool Adding = false;
  bool Pressed = false;
  int32_t PressX = 0, PressY = 0;
  int32_t MirrorX = 0, MirrorY = 0;
  int32_t SelPoint = -1;
  TPickKind PickKind = pkNone;
};

}  // namespace sorine
