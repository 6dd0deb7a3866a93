#include "editor/Frames.h"

#include <algorithm>

#include "render/CurveDrawing.h"
#include "render/Markers.h"

namespace sorine {

namespace {

void clear(Surface& surface, int width, int height) {
  surface.setBrushColor(kWhite);
  surface.fillRect(0, 0, width, height);
}

// The clear step and the stored shapes. A silver frame that starts from the whole surface or
// from nothing reuses the kept picture of every shape but the selected one.
void drawBackground(Editor& e, const Frame& frame) {
  Canvas& c = e.canvas;
  Surface& s = c.DrawBitmap;
  const int selected = e.controls.selectedShape();
  const bool kept = frame.stored == Frame::Stored::Silver && !c.fullRepaint &&
                    frame.clear != Frame::Clear::ImageArea;
  if (kept && frame.clear == Frame::Clear::Surface) {
    c.shapeLayer.clearAndDrawSilver(s, e.drawing, selected);
    return;
  }
  if (kept && c.shapeLayer.overlaySilver(s, e.drawing, selected)) return;
  if (frame.clear == Frame::Clear::Surface) clear(s, s.width(), s.height());
  if (frame.clear == Frame::Clear::ImageArea) clear(s, c.imageWidth(), c.imageHeight());
  if (frame.stored == Frame::Stored::Silver) AllBezieG(s, e.drawing);
  if (frame.stored == Frame::Stored::Black) AllBeziePut(s, e.drawing);
}

}  // namespace

void showFrame(Editor& e, const Frame& frame) {
  Surface& s = e.canvas.DrawBitmap;
  drawBackground(e, frame);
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
  }
  if (frame.markers == Frame::Markers::SelectedNode && isNodeIndex(e.pointer.SelPoint))
    DrawHandle2(s, e.buffer.BItem[e.pointer.SelPoint]);
  scflash(e);
}

void scflash(Editor& e) {
  e.host().presentNow(e.canvas.copySurfaceToPicture());
}

}  // namespace sorine
