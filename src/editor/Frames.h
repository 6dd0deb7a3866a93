#pragma once
// The one place a frame is composed and presented. Every picture the editor shows is: a clear
// step, the stored shapes, the shape being worked on, the editing markers, then the copy of the
// surface onto the image control's picture. Commands say which frame they want; this file owns
// how it is drawn, including the fast path that reuses the kept picture of the stored shapes.

#include "editor/Canvas.h"
#include "editor/Controls.h"
#include "editor/EditorHost.h"
#include "editor/PointerState.h"
#include "model/Drawing.h"
#include "model/EditBuffer.h"

namespace sorine {

struct Frame {
  // What the frame starts from: the surface as it is, the whole surface cleared to white, or
  // only the image control's area (which differs after a canvas size change failed half-way).
  enum class Clear { Nothing, Surface, ImageArea } clear;
  // Every stored slot 0 .. ShapeCount, without squares.
  enum class Stored { None, Silver, Black } stored;
  // The shape being worked on, black with squares at its nodes: the selected stored shape
  // (Bezie2), the buffer with the selected shape's node count (Bezie3), the chain being
  // laid (Puts), or the nodes laid so far without one being dragged (a restored add mode).
  enum class Focus { None, SelectedShape, BufferAsSelected, LaidChain, LaidNodes } focus;
  // Markers of the node being laid (under its chain) or of buffer node SelPoint (on top).
  enum class Markers { None, NodeBeingLaid, SelectedNode } markers;
};

namespace frames {
// Stored shapes in silver under the shape worked on.
constexpr Frame silver(Frame::Focus focus, Frame::Markers markers,
                       Frame::Clear clear = Frame::Clear::Surface) {
  return {clear, Frame::Stored::Silver, focus, markers};
}
// A shape picked or opened: the others silver, it black.
inline constexpr Frame kSelection = silver(Frame::Focus::SelectedShape, Frame::Markers::None);
// A node picked: as kSelection, with the node's markers.
inline constexpr Frame kSelectedNode =
    silver(Frame::Focus::SelectedShape, Frame::Markers::SelectedNode);
// An edit-mode drag step: the buffer drawn as the selected shape, with the node's markers.
inline constexpr Frame kReshaping =
    silver(Frame::Focus::BufferAsSelected, Frame::Markers::SelectedNode);
// An add-mode drag step: the markers of the node being laid under the chain so far.
inline constexpr Frame kLaying = silver(Frame::Focus::LaidChain, Frame::Markers::NodeBeingLaid);
// A corner laid at release: silver and the chain over the drag's last frame, not cleared.
inline constexpr Frame kCornerLaid =
    silver(Frame::Focus::LaidChain, Frame::Markers::None, Frame::Clear::Nothing);
// A shape committed: the image control's area cleared, the others silver, it black.
inline constexpr Frame kCommitted =
    silver(Frame::Focus::SelectedShape, Frame::Markers::None, Frame::Clear::ImageArea);
// Every shape black on white, as exported.
constexpr Frame allBlack(Frame::Clear clear) {
  return {clear, Frame::Stored::Black, Frame::Focus::None, Frame::Markers::None};
}
}  // namespace frames

// Where a frame goes: the canvas it is drawn on and the windows that present it.
struct Screen {
  Canvas& canvas;
  EditorHost& host;
};

// What a frame shows: the store, the edit buffer, the selected shape and node SelPoint.
struct FrameView {
  const Drawing& drawing;
  const EditBuffer& buffer;
  int selected;
  int selPoint;
};

// The parts the editing routines work on: the drawing, the edit buffer, the pointer state and
// the controls, and the screen their frames go to. Not the history (the user action around
// them makes the step) nor the session.
struct EditingParts {
  Drawing& drawing;
  EditBuffer& buffer;
  PointerState& pointer;
  Controls& controls;
  Screen screen;

  // What a frame shows of them as they are now.
  FrameView view() const { return {drawing, buffer, controls.selectedShape(), pointer.selPoint()}; }
};

// The picture of a state as it stands (one restored from a copy, or by undo): the curve being
// laid over the stored shapes, or the selected shape with its node's markers.
Frame frameOfState(const Controls& controls, const EditBuffer& buffer, const PointerState& pointer);

// Draws the frame of `view` on the screen's surface and presents it, with the busy pointer on a
// large canvas unless the frame paints only the pixels it changes.
void showFrame(const FrameView& view, Screen screen, const Frame& frame);
inline void showFrame(const EditingParts& parts, const Frame& frame) {
  showFrame(parts.view(), parts.screen, frame);
}
// Copies the whole surface onto the picture and has the image control repaint it at once.
void scflash(Screen screen);
// Draws both handle circles of buffer node `n` as a press tests them, the picked one filled
// fuchsia (nothing for an index outside the buffer), and leaves the pen black and the brush
// white. Nothing is presented: the circles show with the next frame that presents the surface
// as it stands.
void drawHandlePick(Canvas& c, const EditBuffer& buffer, int n, TPickKind pick);

}  // namespace sorine
