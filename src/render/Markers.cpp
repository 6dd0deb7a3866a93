/*
 * Draws the anchor and handles of a node by setting the painter's pen and brush and then issuing
 * boxes, ellipses and lines. The colours are painter state that outlasts each call, so the order
 * of the setters decides how a marker looks and what the caller is left with.
 */
#include "render/Markers.h"

#include "render/CurveSampling.h"

namespace sorine {

namespace {

// Circles at both handles and a line from the anchor to each, in the pen colour.
void handleCirclesAndLines(Painter& s, const TBItem& node) {
  circleMarker(s, node.H0X, node.H0Y);
  circleMarker(s, node.H1X, node.H1Y);
  s.line(node.X, node.Y, node.H0X, node.H0Y);
  s.line(node.X, node.Y, node.H1X, node.H1Y);
}

}  // namespace

void squareMarker(Painter& s, int64_t x, int64_t y) {
  // The offsets are taken in 64 bits, before the narrowing to int32. Right and bottom are
  // exclusive: x = 10 paints columns 8 to 11.
  s.rectangle(clampToPixel(x - 2), clampToPixel(y - 2), clampToPixel(x + 2), clampToPixel(y + 2));
}

void circleMarker(Painter& s, int64_t x, int64_t y) {
  s.ellipse(clampToPixel(x - 2), clampToPixel(y - 2), clampToPixel(x + 2), clampToPixel(y + 2));
}

void DrawHandle1(Painter& s, const TBItem& laid) {
  s.setPenColor(kFuchsia);
  squareMarker(s, laid.X, laid.Y);
  handleCirclesAndLines(s, laid);
}

void DrawHandle2(Painter& s, const TBItem& node) {
  s.setPenColor(kFuchsia);
  // The circles come before the pen turns black, and are filled with the brush the caller left.
  handleCirclesAndLines(s, node);
  s.setPenColor(kBlack);
  s.setBrushColor(kBlack);
  squareMarker(s, node.X, node.Y);
  s.setBrushColor(kWhite);
}

void drawHandleCircles(Painter& s, const TBItem& node, bool h0Hit, bool h1Hit) {
  s.setPenColor(kFuchsia);
  s.setBrushColor(h0Hit ? kFuchsia : kWhite);
  circleMarker(s, node.H0X, node.H0Y);
  s.setBrushColor(h1Hit ? kFuchsia : kWhite);
  circleMarker(s, node.H1X, node.H1Y);
}

}  // namespace sorine
