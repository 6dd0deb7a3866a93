#pragma once
// The editor: every piece of drawing data and editor state, owned by one object that lives as
// long as the program. Members carry the names the rest of the code and its tests use.

#include <array>
#include <memory>
#include <string>

#include "model/Capacity.h"
#include "model/EditorHost.h"
#include "model/Node.h"
#include "model/ShapeList.h"
#include "model/WinPos.h"
#include "render/ShapeLayer.h"
#include "render/Surface.h"

namespace sorine {

// What the last edit-mode press hit.
enum PickKindValue : int32_t { pkNone = 0, pkAnchor = 1, pkH0 = 2, pkH1 = 3 };

// The canvas size dialog's controls, which keep their state from one opening to the next.
struct SizeDialogControls {
  int ItemIndex = 0;  // 0 "320x320", 1 "640x400", 2 "640x480", 3 "800x600", 4 "カスタム"
  std::string Edit1 = "320", Edit2 = "320";
};

// The exit dialog's radio group, which keeps its choice from one showing to the next.
struct ExitDialogControls {
  int ItemIndex = 0;  // 0 "ソリネ形式データーを保存", 1 "出力結果をBitMap画像に保存"
};

// The pointer mode: which of the two grouped mode buttons is down. Exactly one always is.
enum class Mode { Edit /* SpeedButton4 down */, Add /* SpeedButton5 down */ };

using NodeArray = std::array<TBItem, kMaxNodes>;

struct Editor {
  // Allocate on the heap: the store alone is 1.6 MB.
  static std::unique_ptr<Editor> create() { return std::make_unique<Editor>(); }

  // Drawing data.
  std::array<NodeArray, kMaxShapes> Shapes{};
  std::array<TShapeHead, kMaxShapes> ShapeHead{};
  int32_t ShapeCount = 0;  // the slot the next commit fills; never above kMaxShapes - 1
  NodeArray BItem{};       // the edit buffer
  int32_t BCount = 0;

  // Editor state.
  int32_t Adding = 0;   // an add operation has been armed
  int32_t Pressed = 0;  // a pointer button went down on the image and has not come up yet
  int32_t PressX = 0, PressY = 0;
  int32_t MirrorX = 0, MirrorY = 0;
  int32_t SelPoint = -1;  // node whose markers are drawn; -1 none
  int32_t PickKind = pkNone;
  TWinPos WinPos;
  std::string StartDir;
  Surface DrawBitmap;  // the off-screen drawing surface; 0 x 0 until the canvas gets a size

  // State the windows show and the routines read back.
  Mode mode = Mode::Edit;
  ShapeList ListBox1;          // the shape list; its selection is the selected shape
  NodeSelector Choice;         // the node selector
  std::string Label1 = "0";    // current node index, decimal
  std::string Label5, Label7;  // pointer x and y
  std::string Label9;          // node count of the curve being laid

  SizeDialogControls Form3;
  ExitDialogControls Form5;

  // Increased by every write to the store other than a drag step's write-back of the selected
  // shape (see ShapeLayer). Code that writes Shapes or ShapeHead directly calls storeChanged().
  uint64_t storeRevision = 0;
  void storeChanged() { ++storeRevision; }
  // Pictures of the stored shapes kept between drag steps; fullRepaint draws every step from
  // scratch instead (the reference the faster path is checked against).
  ShapeLayer shapeLayer;
  Surface drawingScratch;  // where a second thread draws half of a large store
  bool fullRepaint = false;

  // The image control: its size and the picture it shows (always of the control's size).
  int Image1Width = 321, Image1Height = 321;
  Surface Picture{321, 321};

  // The windows around the core; a quiet stand-in until they attach.
  EditorHost& host() { return attachedHost ? *attachedHost : quietHost; }
  EditorHost* attachedHost = nullptr;

  // The current node index as the editing code reads it back from Label1, and as it is written.
  int currentNode() const;
  void setCurrentNode(int n) { Label1 = std::to_string(n); }
  int selectedShape() const { return ListBox1.ItemIndex; }
  bool addMode() const { return mode == Mode::Add; }

  // Gives the image control a new width or height; its picture follows, white until the next
  // presentation.
  void setImage1Width(int w);
  void setImage1Height(int h);

 private:
  EditorHost quietHost;
};

}  // namespace sorine
