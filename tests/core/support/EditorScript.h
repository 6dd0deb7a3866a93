#pragma once
// Drives an editor with a short script of user actions, e.g.
//   "size 320 320; add; down 100 100; move 105 98; up 110 96; ok"
// so a test reads like the sequence a user performs.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "editing/CanvasSizeDialog.h"
#include "editing/HistoryCommands.h"
#include "editing/ModeCommands.h"
#include "editing/PointerHandlers.h"
#include "editing/ShapeListCommands.h"
#include "editing/ShapeManagerHandlers.h"
#include "editor/Editor.h"
#include "filecommands/BitmapExport.h"
#include "filecommands/DrawingCommands.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {

struct ScriptedEditor {
  std::unique_ptr<Editor> editor = Editor::create();
  RecordingHost host;
  Editor& e = *editor;

  // The messages of the refusals the commands came back with, in order.
  std::vector<std::string> refusals;

  ScriptedEditor() {
    e.attachedHost = &host;
    host.afterPresentation = [this] { showPendingView(); };
  }

  // From now on the canvas keeps nothing from one frame to the next: it is copied after each
  // presentation, and a copy keeps nothing, so every frame is drawn and presented whole. Nor
  // does a window show only a part of the picture: the picture is held whole. The reference the
  // kept pictures are checked against.
  void forgetBetweenFrames() {
    showsViews_ = false;
    host.afterPresentation = [this] { e.canvas.forgetKeptPictures(); };
  }

  // A window that comes to show `area` of the picture, as a scroll, a resize, hiding or a
  // change of screen scale make it.
  void showView(const PixelRect& area) {
    if (showsViews_) e.canvas.showPictureArea(area);
  }

  // A zoomed-out window that comes to show `view`; the full-size picture is held for nothing.
  void showZoomedView(const ReducedView& view) {
    if (!showsViews_) return;
    if (!view.empty()) e.canvas.showPictureArea({});
    e.canvas.showReducedView(view);
  }

  void note(const Outcome& outcome) {
    if (!outcome) refusals.push_back(outcome.message());
  }

  // Runs `script`: actions separated by ';'. Pointer actions take X Y; "altmove" holds Alt.
  void run(const std::string& script) {
    std::stringstream actions(script);
    std::string action;
    while (std::getline(actions, action, ';')) {
      std::stringstream words(action);
      std::string verb;
      if (!(words >> verb)) continue;
      int x = 0, y = 0;
      if (verb != "save" && verb != "open" && verb != "undo" && verb != "redo" &&
          !shapeListVerb(verb))
        words >> x >> y;
      if (verb == "size") {  // a custom canvas size through the size dialog
        RadioGroup1Click(e.controls.Form3, kCustomSizeItem);
        e.controls.Form3.Edit1 = std::to_string(x);
        e.controls.Form3.Edit2 = std::to_string(y);
        ASSERT_TRUE(SizeButton1Click(e)) << action;
      } else if (verb == "add") {
        SpeedButton5Click(e);
      } else if (verb == "arm") {
        B1Click(e);
      } else if (verb == "ok") {
        note(SpeedButton9Click(e));
      } else if (verb == "okmenu") {
        note(O1Click(e));
      } else if (verb == "undo") {
        undoClick(e);
      } else if (verb == "redo") {
        redoClick(e);
      } else if (verb == "showall") {
        Button8Click(e);
      } else if (verb == "export") {  // the export picture, shown as the export shows it
        showExportPicture(e.frameView(), e.screen());
      } else if (verb == "no") {
        SpeedButton11Click(e);
      } else if (verb == "discard") {
        N5Click(e);
      } else if (verb == "edit") {
        note(SpeedButton4Click(e));
      } else if (verb == "editmenu") {
        note(P1Click(e));
      } else if (verb == "down") {
        Image1MouseDown(e, x, y);
      } else if (verb == "move") {
        Image1MouseMove(e, x, y, false);
      } else if (verb == "altmove") {
        Image1MouseMove(e, x, y, true);
      } else if (verb == "up") {
        Image1MouseUp(e, x, y);
      } else if (verb == "drag") {  // press at (x, y), move and release at (x2, y2)
        int x2 = 0, y2 = 0;
        words >> x2 >> y2;
        Image1MouseDown(e, x, y);
        Image1MouseMove(e, x2, y2, false);
        Image1MouseUp(e, x2, y2);
      } else if (verb == "click") {
        Image1MouseDown(e, x, y);
        Image1MouseUp(e, x, y);
      } else if (verb == "save" || verb == "open") {  // through the file dialog, named after it
        std::string path;
        std::getline(words >> std::ws, path);
        host.saveAnswer = host.openAnswer = path;
        note(verb == "save" ? saveCommand(e) : dload(e));
      } else if (shapeListVerb(verb)) {
        runShapeListVerb(verb);
      } else if (verb == "select") {  // shape list entry x
        ListBox1Click(e, x);
      } else if (verb == "node") {  // node selector entry x
        ChoiceChange(e, x, std::to_string(x));
      } else if (verb == "nodetext") {  // x typed into the node selector
        ChoiceChange(e, -1, std::to_string(x));
      } else if (verb == "view" || verb == "viewnext") {
        // The window shows columns x .. right - 1 and rows y .. bottom - 1 of the picture: now,
        // or while the next presentation repaints it.
        int right = 0, bottom = 0;
        words >> right >> bottom;
        const PixelRect area{x, y, right, bottom};
        if (verb == "view") showView(area);
        if (verb == "viewnext") pendingView_ = area;
      } else if (verb == "zoomview") {
        // A zoomed-out window: the picture starts at device pixel (x, y) and takes `ratio`
        // device pixels a canvas pixel (below one); the window shows the device pixels of
        // columns left .. left + w - 1 and rows top .. top + h - 1, reduced. An empty area
        // returns to the held part.
        double ratio = 1;
        int64_t left = 0, top = 0;
        int w = 0, h = 0;
        words >> ratio >> left >> top >> w >> h;
        showZoomedView({{x, ratio}, {y, ratio}, {left, top, w, h}});
      } else {
        FAIL() << "unknown action: " << action;
      }
    }
  }

  // The shape list's commands: "delete", "cut", "copy", "paste" (the clipboard is the host's).
  static bool shapeListVerb(const std::string& verb) {
    return verb == "delete" || verb == "cut" || verb == "copy" || verb == "paste";
  }
  void runShapeListVerb(const std::string& verb) {
    if (verb == "delete") Delete1Click(e);
    if (verb == "cut") Cut1Click(e);
    if (verb == "copy") Copy1Click(e);
    if (verb == "paste") note(N2Click(e));
  }

  // Stores `nodes` as the next shape, as the "Ok" command does, and selects it.
  void storeShape(const std::vector<TBItem>& nodes) {
    for (size_t i = 0; i < nodes.size(); ++i) e.buffer.BItem[i] = nodes[i];
    e.buffer.setNodeCount(static_cast<int>(nodes.size()));
    note(SpeedButton9Click(e));
  }

  const TBItem& stored(int shape, int node) const { return e.drawing.records(shape)[node]; }

 private:
  void showPendingView() {
    if (!pendingView_) return;
    const PixelRect area = *pendingView_;
    pendingView_.reset();
    showView(area);
  }

  bool showsViews_ = true;
  std::optional<PixelRect> pendingView_;
};

}  // namespace sorine::test
