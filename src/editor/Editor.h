#pragma once
// The editor: every piece of drawing data and editor state, owned by one object that lives as
// long as the program, in parts with one job each. Routines take the parts they use: one part,
// the host, the screen a frame goes to (Screen), what a frame shows (FrameView), the parts the
// editing routines work on (EditingParts), or the state without the windows and the history
// (EditorParts). Only the commands that stand for a user action, which the windows call, take
// the whole editor (scripts/count-editor-routines.sh lists them).

#include <memory>
#include <string>

#include "editor/Canvas.h"
#include "editor/Controls.h"
#include "editor/EditorHost.h"
#include "editor/Frames.h"
#include "editor/History.h"
#include "editor/PointerState.h"
#include "model/Drawing.h"
#include "model/EditBuffer.h"
#include "model/WinPos.h"

namespace sorine {

// What the program keeps from its start to its end outside the drawing.
struct Session {
  TWinPos WinPos;        // the windows' placement record
  std::string StartDir;  // the working directory at start-up, restored at the end

  friend bool operator==(const Session&, const Session&) = default;
};

// Every part of the editor's state. Editors compare by it, part by part, so that a part added
// here is compared too; the windows around an editor do not count.
struct EditorParts {
  Drawing drawing;       // Shapes, ShapeHead, ShapeCount
  EditBuffer buffer;     // BItem, BCount
  PointerState pointer;  // Adding, Pressed, PressX/Y, MirrorX/Y, SelPoint, PickKind
  Controls controls;     // mode, ListBox1, Choice, the labels, the dialogs' controls
  Canvas canvas;         // DrawBitmap, the image control and its picture, the kept pictures
  Session session;       // WinPos, StartDir

  // What a frame shows of them.
  FrameView frameView() const {
    return {drawing, buffer, controls.selectedShape(), pointer.selPoint()};
  }

  friend bool operator==(const EditorParts&, const EditorParts&) = default;
};

struct Editor : EditorParts {
  // Allocate on the heap: the store alone is 1.6 MB.
  static std::unique_ptr<Editor> create() { return std::make_unique<Editor>(); }

  // The windows around the core; a quiet stand-in until they attach.
  EditorHost& host() { return attachedHost ? *attachedHost : quietHost; }
  EditorHost* attachedHost = nullptr;

  // The parts a routine is given: the screen frames go to, and what the editing routines work
  // on.
  Screen screen() { return {canvas, host()}; }
  EditingParts editing() { return {drawing, buffer, pointer, controls, screen()}; }

  // The steps undo and redo take back and bring back: how the state came about, not part of it.
  History history;

 private:
  EditorHost quietHost;
};

}  // namespace sorine
