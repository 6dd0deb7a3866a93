#include "editing/Markers.h"

#include "render/CurveSampling.h"

namespace sorine {

namespace {

int32_t clampToInt32(int64_t v) {
  return truncToPixel(static_cast<long double>(v));
}

}  // namespace

void squareMarker(Surface& s, int64_t x, int64_t y) {
  s.rectangle(clampToInt32(x - 2), clampToInt32(y - 2), clampToInt32(x + 2), clampToInt32(y + 2));
}

void circleMarker(Surface& s, int64_t x, int64_t y) {
  s.ellipse(clampToInt32(x - 2), clampToInt32(y - 2), clampToInt32(x + 2), clampToInt32(y + 2));
}

void DrawHandle1(Editor& e, int32_t X, int32_t Y) {
  e.MirrorX = clampToInt32(2 * int64_t{e.PressX} - X);
  e.MirrorY = clampToInt32(2 * int64_t{e.PressY} - Y);
  Surface& s = e.DrawBitmap;
  s.setPenColor(kFuchsia);
  squareMarker(s, e.PressX, e.PressY);
  circleMarker(s, e.MirrorX, e.MirrorY);
  circleMarker(s, X, Y);
  s.moveTo(e.PressX, e.PressY);
  s.lineTo(e.MirrorX, e.MirrorY);
  s.moveTo(e.PressX, e.PressY);
  s.lineTo(X, Y);
}

void DrawHandle2(Editor& e) {
  if (!isNodeIndex(e.SelPoint)) return;
  const TBItem& node = e.BItem[e.SelPoint];
  Surface& s = e.DrawBitmap;
  s.setPenColor(kFuchsia);
  circleMarker(s, node.H0X, node.H0Y);
  circleMarker(s, node.H1X, node.H1Y);
  s.moveTo(node.X, node.Y);
  s.lineTo(node.H0X, node.H0Y);
  s.moveTo(node.X, node.Y);
  s.lineTo(node.H1X, node.H1Y);
  s.setPenColor(kBlack);
  s.setBrushColor(kBlack);
  squareMarker(s, node.X, node.Y);
  s.setBrushColor(kWhite);
}

}  // namespace sorine
