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
void drawSelectedSilver(Painter& p, const FrameView& v, const Frame& frame) {
  p.setPenColor(kSilver);
  if (v.selected < 0 || v.selected > v.drawing.shapeCount()) return;
  const std::span<const TBItem> stored = v.drawing.nodes(v.selected);
  if (frame.focus == Frame::Focus::BufferAsSelected &&
      std::equal(stored.begin(), stored.end(), v.buffer.BItem.begin()))
    return;
  drawChain(p, stored, false);
}

// What a frame draws over the stored shapes: markers, the shape worked on, markers on top.
void drawFocus(Painter& p, const FrameView& v, const Frame& frame) {
  if (frame.markers == Frame::Markers::NodeBeingLaid) DrawHandle1(p, v.buffer.nodeBeingLaid());
  switch (frame.focus) {
    case Frame::Focus::None:
      break;
    case Frame::Focus::SelectedShape:
      Bezie2(p, v.drawing, v.selected);
      break;
    case Frame::Focus::BufferAsSelected:
      Bezie3(p, v.buffer, v.drawing, v.selected);
      break;
    case Frame::Focus::LaidChain:
      Puts(p, v.buffer);
      break;
    case Frame::Focus::LaidNodes:
      p.setPenColor(kBlack);
      drawChain(p, std::span(v.buffer.BItem).first(static_cast<size_t>(v.buffer.nodeCount())),
                true);
      break;
  }
  if (frame.markers == Frame::Markers::SelectedNode && isNodeIndex(v.selPoint))
    DrawHandle2(p, v.buffer.BItem[v.selPoint]);
}

void clear(Surface& surface, int width, int height) {
  surface.setBrushColor(kWhite);
  surface.fillRect(0, 0, width, height);
}

// Every stored shape drawn afresh, then the focus.
void drawWhole(Canvas& c, const FrameView& v, const Frame& frame) {
  c.drawUnrecorded([&](Surface& s) {
    if (frame.clear == Frame::Clear::Surface) clear(s, s.width(), s.height());
    if (frame.clear == Frame::Clear::ImageArea) clear(s, c.imageWidth(), c.imageHeight());
    if (frame.stored == Frame::Stored::Silver) AllBezieG(s, v.drawing);
    if (frame.stored == Frame::Stored::Black) AllBeziePut(s, v.drawing);
    drawFocus(s, v, frame);
  });
}

using Route = Compositor::Route;

Compositor::Plan planOf(const Canvas& c, const FrameView& v, const Frame& frame) {
  const Compositor::Start start = frame.clear == Frame::Clear::Surface ? Compositor::Start::Cleared
                                  : frame.clear == Frame::Clear::Nothing
                                      ? Compositor::Start::AsItStands
                                      : Compositor::Start::Other;
  return c.planFrame(v.drawing, v.selected, frame.stored == Frame::Stored::Silver, start);
}

void drawFrame(Canvas& c, const FrameView& v, const Frame& frame, Route route) {
  switch (route) {
    case Route::KeptCleared: {
      // The kept picture of the others, then the selected one and the focus, painted where they
      // change the previous frame.
      Painter& p = c.beginFrame(v.drawing, v.selected);
      p.setBrushColor(kWhite);
      drawSelectedSilver(p, v, frame);
      drawFocus(p, v, frame);
      c.finishFrame();
      break;
    }
    case Route::KeptInPlace: {
      // The silver of the others painted over the surface as it is: only where it changed.
      c.paintKeptOver();
      Painter& p = c.painter();
      drawSelectedSilver(p, v, frame);
      drawFocus(p, v, frame);
      break;
    }
    case Route::Whole:
      drawWhole(c, v, frame);
      break;
  }
}

}  // namespace

Frame frameOfState(const Controls& controls, const EditBuffer& buffer,
                   const PointerState& pointer) {
  if (controls.addMode() && buffer.nodeCount() > 0)
    return frames::silver(Frame::Focus::LaidNodes, Frame::Markers::None);
  if (isNodeIndex(pointer.selPoint())) return frames::kSelectedNode;
  return frames::kSelection;
}

void showFrame(const FrameView& view, Screen screen, const Frame& frame) {
  Canvas& c = screen.canvas;
  const Compositor::Plan plan = planOf(c, view, frame);
  // Only a frame that paints the pixels it changes is quick whatever the canvas.
  const LongWork work(screen.host, !plan.changesOnly && isLargeArea(c.DrawBitmap().width(),
                                                                    c.DrawBitmap().height()));
  drawFrame(c, view, frame, plan.route);
  scflash(screen);
}

void scflash(Screen screen) {
  screen.host.presentNow(screen.canvas.copySurfaceToPicture());
}

void drawHandlePick(Canvas& c, const EditBuffer& buffer, int n, TPickKind pick) {
  Painter& p = c.unpresentedPainter();
  if (isNodeIndex(n)) drawHandleCircles(p, buffer.BItem[n], pick == pkH0, pick == pkH1);
  p.setBrushColor(kWhite);
  p.setPenColor(kBlack);
}

}  // namespace sorine
