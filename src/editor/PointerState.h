#pragma once
// Where the pointer work stands between events. It changes only through the named steps below,
// so the flags stay flags and a press keeps its place until the next one.

#include <cstdint>

namespace sorine {

// How far off a press may land at 100 %, in canvas pixels on each axis: on an anchor (and a
// release on its press, which makes a corner) and on a handle.
inline constexpr int kAnchorReach = 2;
inline constexpr int kHandleReach = 3;

// The reach the hit tests use now. A zoomed-out window widens it so that it stays as many screen
// pixels as at 100 % (render/ZoomView.h, reachAtZoom); at 100 % and zoomed in it is the above.
struct HitReach {
  int anchor = kAnchorReach;
  int handle = kHandleReach;
  friend bool operator==(const HitReach&, const HitReach&) = default;
};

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

  // The hit tests' reach, which the image window sets with its zoom.
  const HitReach& reach() const { return Reach; }
  void setReach(const HitReach& reach) { Reach = reach; }

  friend bool operator==(const PointerState&, const PointerState&) = default;

 private:
  bool Adding = false;
  bool Pressed = false;
  int32_t PressX = 0, PressY = 0;
  int32_t MirrorX = 0, MirrorY = 0;
  int32_t SelPoint = -1;
  TPickKind PickKind = pkNone;
  HitReach Reach;
};

}  // namespace sorine
