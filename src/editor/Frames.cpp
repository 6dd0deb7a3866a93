#include "editor/Frames.h"

#include <algorithm>

#include "editor/LongWork.h"
#include "render/CurveDrawing.h"
#include "render/Markers.h"

namespace sorine {

namespace {

// The selected slot in silver, where AllBezieG draws it (slots 0 .. ShapeCount), unless the
// frame draws the same nodes in black over it anyway: every pixel of a silver segment is painted
// black by the same segment later, so it cannot show.
void drawSelectedSilver(Editor& e, const Frame& frame, int selected) {
  Surface& s = e.canvas.DrawBitmap;
  s.setPenColor(kSilver);
  if (selected < 0 || selected > e.drawing.shapeCount()) return;
  const std::span<const TBItem> stored = e.drawing.nodes(selected);
  if (frame.focus == Frame::Focus::BufferAsSelected &&
      std::equal(stored.begin(), stored.end(), e.buffer.BItem.begin()))
    return;
  drawChain(s, stored, false);
}

// What a frame draws over the stored shapes: markers, the shape worked on, markers on top.
void drawFocus(Editor& e, const Frame& frame) {
  Surface& s = e.canvas.DrawBitmap;
  if (frame.markers == Frame::Markers::NodeBeingLaid) DrawHandle1(s, e.buffer.nodeBeingLaid());
  switch (frame.focus) {
    case Frame::Focus::None:
      break;
    case Frame::Focus::SelectedShape:
      Bezie2(s, e.drawing, e.controls.selectedShape());
      break;
    case Frame::Focus::BufferAsSelected:
      Bezie3(s, e.buffer, e.drawing, e.controls.selectedShape());
      break;
    case Frame::Focus::LaidChain:
      Puts(s, e.buffer);
      break;
    case Frame::Focus::LaidNodes:
      s.setPenColor(kBlack);
      drawChain(s, std::span(e.buffer.BItem).first(static_cast<size_t>(e.buffer.nodeCount())),
                true);
      break;
  }
  if (frame.markers == Frame::Markers::SelectedNode && isNodeIndex(e.pointer.selPoint()))
    DrawHandle2(s, e.buffer.BItem[e.pointer.selPoint()]);
}

void clear(Surface& surface, int width, int height) {
  surface.setBrushColor(kWhite);
  surface.fillRect(0, 0, width, height);
}

// Every stored shape drawn afresh, then the focus.
void drawWhole(Editor& e, const Frame& frame) {
  Canvas& c = e.canvas;
  Surface& s = c.DrawBitmap;
  if (frame.clear == Frame::Clear::Surface) clear(s, s.width(), s.height());
  if (frame.clear == Frame::Clear::ImageArea) clear(s, c.imageWidth(), c.imageHeight());
  if (frame.stored == Frame::Stored::Silver) AllBezieG(s, e.drawing);
  if (frame.stored == Frame::Stored::Black) AllBeziePut(s, e.drawing);
  drawFocus(e, frame);
}

}  // namespace

void showFrame(Editor& e, const Frame& frame) {
  Canvas& c = e.canvas;
  Surface& s = c.DrawBitmap;
  const int selected = e.controls.selectedShape();
  const bool overKept = frame.stored == Frame::Stored::Silver && !c.fullRepaint;
  const bool layerFits = c.shapeLayer.matches(s, e.drawing, selected);
  const bool partial =
      overKept && layerFits && c.surfaceRecorded() && frame.clear != Frame::Clear::ImageArea;
  const LongWork work(e, !partial && isLargeArea(s.width(), s.height()));
  if (overKept && frame.clear == Frame::Clear::Surface) {
    // The surface cleared and every stored shape in silver: the kept picture of the others,
    // then the selected one and the focus, painted where they change the previous frame.
    c.startFrame(e.drawing, selected);
    s.setBrushColor(kWhite);
    drawSelectedSilver(e, frame, selected);
    drawFocus(e, frame);
    c.finishFrame();
  } else if (overKept && frame.clear == Frame::Clear::Nothing && layerFits) {
    // The silver of the others painted over the surface as it is: only where it changed.
    s.overlayMask(c.shapeLayer.silverMask(), ShapeLayer::kSilverWord);
    drawSelectedSilver(e, frame, selected);
    drawFocus(e, frame);
  } else {
    drawWhole(e, frame);
  }
  scflash(e);
}

void scflash(Editor& e) {
  e.host().presentNow(e.canvas.copySurfaceToPicture());
}

}  // namespace sorine
