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
void drawSelectedSilver(Painter& p, const Editor& e, const Frame& frame, int selected) {
  p.setPenColor(kSilver);
  if (selected < 0 || selected > e.drawing.shapeCount()) return;
  const std::span<const TBItem> stored = e.drawing.nodes(selected);
  if (frame.focus == Frame::Focus::BufferAsSelected &&
      std::equal(stored.begin(), stored.end(), e.buffer.BItem.begin()))
    return;
  drawChain(p, stored, false);
}

// What a frame draws over the stored shapes: markers, the shape worked on, markers on top.
void drawFocus(Painter& p, const Editor& e, const Frame& frame) {
  if (frame.markers == Frame::Markers::NodeBeingLaid) DrawHandle1(p, e.buffer.nodeBeingLaid());
  switch (frame.focus) {
    case Frame::Focus::None:
      break;
    case Frame::Focus::SelectedShape:
      Bezie2(p, e.drawing, e.controls.selectedShape());
      break;
    case Frame::Focus::BufferAsSelected:
      Bezie3(p, e.buffer, e.drawing, e.controls.selectedShape());
      break;
    case Frame::Focus::LaidChain:
      Puts(p, e.buffer);
      break;
    case Frame::Focus::LaidNodes:
      p.setPenColor(kBlack);
      drawChain(p, std::span(e.buffer.BItem).first(static_cast<size_t>(e.buffer.nodeCount())),
                true);
      break;
  }
  if (frame.markers == Frame::Markers::SelectedNode && isNodeIndex(e.pointer.selPoint()))
    DrawHandle2(p, e.buffer.BItem[e.pointer.selPoint()]);
}

void clear(Surface& surface, int width, int height) {
  surface.setBrushColor(kWhite);
  surface.fillRect(0, 0, width, height);
}

// Every stored shape drawn afresh, then the focus.
void drawWhole(Editor& e, const Frame& frame) {
  Canvas& c = e.canvas;
  c.drawUnrecorded([&](Surface& s) {
    if (frame.clear == Frame::Clear::Surface) clear(s, s.width(), s.height());
    if (frame.clear == Frame::Clear::ImageArea) clear(s, c.imageWidth(), c.imageHeight());
    if (frame.stored == Frame::Stored::Silver) AllBezieG(s, e.drawing);
    if (frame.stored == Frame::Stored::Black) AllBeziePut(s, e.drawing);
    drawFocus(s, e, frame);
  });
}

// How a frame is drawn: over the kept picture of the other shapes, on a cleared surface or over
// the surface as it stands, or whole.
enum class Route { KeptCleared, KeptInPlace, Whole };

Route routeOf(const Frame& frame, bool keptFits) {
  if (frame.stored != Frame::Stored::Silver) return Route::Whole;
  if (frame.clear == Frame::Clear::Surface) return Route::KeptCleared;
  if (frame.clear == Frame::Clear::Nothing && keptFits) return Route::KeptInPlace;
  return Route::Whole;
}

}  // namespace

void showFrame(Editor& e, const Frame& frame) {
  Canvas& c = e.canvas;
  const int selected = e.controls.selectedShape();
  const Route route = routeOf(frame, c.keptFits(e.drawing, selected));
  // Only a frame that paints the pixels it changes is quick whatever the canvas.
  const bool changesOnly = route != Route::Whole && c.canRecompose(e.drawing, selected);
  const LongWork work(e,
                      !changesOnly && isLargeArea(c.DrawBitmap().width(), c.DrawBitmap().height()));
  switch (route) {
    case Route::KeptCleared: {
      // The kept picture of the others, then the selected one and the focus, painted where they
      // change the previous frame.
      Painter& p = c.beginFrame(e.drawing, selected);
      p.setBrushColor(kWhite);
      drawSelectedSilver(p, e, frame, selected);
      drawFocus(p, e, frame);
      c.finishFrame();
      break;
    }
    case Route::KeptInPlace: {
      // The silver of the others painted over the surface as it is: only where it changed.
      c.paintKeptOver();
      Painter& p = c.painter();
      drawSelectedSilver(p, e, frame, selected);
      drawFocus(p, e, frame);
      break;
    }
    case Route::Whole:
      drawWhole(e, frame);
      break;
  }
  scflash(e);
}

void scflash(Editor& e) {
  e.host().presentNow(e.canvas.copySurfaceToPicture());
}

}  // namespace sorine
