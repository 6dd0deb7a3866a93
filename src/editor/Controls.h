#pragma once
// State that the windows' controls show and the routines read back: the mode buttons, the shape
// list and its selection, the node selector, the shape manager's labels and the two dialogs'
// controls. The windows mirror it; they never keep a value of their own.

#include <cstdint>
#include <string>
#include <vector>

#include "model/Capacity.h"

namespace sorine {

// The pointer mode: which of the two grouped mode buttons is down. Exactly one always is.
enum class Mode { Edit /* SpeedButton4 down */, Add /* SpeedButton5 down */ };

// The shape list shown by the shape manager: entry i names store slot i ("Bezie" + (i + 1)), at
// most kMaxShapes entries; its selection, -1 or an entry, is the selected shape of every routine.
class ShapeList {
 public:
  const std::vector<std::string>& items() const { return Items; }
  int count() const { return static_cast<int>(Items.size()); }
  int ItemIndex() const { return selected_; }

  // Appends the entry for the next slot; nothing when the list is full.
  void append() {
    if (count() < kMaxShapes) Items.push_back(nameOf(count()));
  }
  // Entries for slots 0 .. n - 1, no selection.
  void fill(int n);
  // Selects an entry; anything else selects none.
  void select(int index) { selected_ = index >= 0 && index < count() ? index : -1; }

  static std::string nameOf(int slot) { return "Bezie" + std::to_string(slot + 1); }

  friend bool operator==(const ShapeList&, const ShapeList&) = default;

 private:
  std::vector<std::string> Items;
  int selected_ = -1;
};

inline void ShapeList::fill(int n) {
  Items.clear();
  for (int k = 0; k < n && k < kMaxShapes; ++k) Items.push_back(nameOf(k));
  selected_ = -1;
}

// The node selector: a list of node numbers "0" .. Count - 1, the selected entry (-1 for none)
// and the text its box shows, which the user may also type into.
class NodeSelector {
 public:
  const std::vector<std::string>& items() const { return Items; }
  // The selected entry, or -1.
  int itemIndex() const { return ItemIndex; }
  const std::string& text() const { return Text; }

  // Lists "0" .. count - 1 with no entry selected; the box keeps its text.
  void fillNodeNumbers(int count) {
    Items.clear();
    for (int i = 0; i < count; ++i) Items.push_back(std::to_string(i));
    ItemIndex = -1;
  }
  // The user picked entry `itemIndex` (-1: typed) with `text` in the box.
  void choose(int itemIndex, const std::string& text) {
    Text = text;
    ItemIndex = itemIndex >= 0 && itemIndex < static_cast<int>(Items.size()) ? itemIndex : -1;
  }

  friend bool operator==(const NodeSelector&, const NodeSelector&) = default;

 private:
  std::vector<std::string> Items;
  int ItemIndex = -1;
  std::string Text = "0";
};

// The canvas size dialog's controls, which keep their state from one opening to the next.
struct SizeDialogControls {
  int ItemIndex = 0;  // 0 "320x320", 1 "640x400", 2 "640x480", 3 "800x600", 4 "カスタム"
  std::string Edit1 = "320", Edit2 = "320";

  friend bool operator==(const SizeDialogControls&, const SizeDialogControls&) = default;
};

// The exit dialog's radio group, which keeps its choice from one showing to the next.
struct ExitDialogControls {
  int ItemIndex = 0;  // 0 "ソリネ形式データーを保存", 1 "出力結果をBitMap画像に保存"

  friend bool operator==(const ExitDialogControls&, const ExitDialogControls&) = default;
};

// The shape manager's labels of the pointer's place and of the nodes laid show numbers the
// routines give; they change only through the named steps below.
class Controls {
 public:
  Mode mode = Mode::Edit;
  ShapeList ListBox1;        // the shape list; its selection is the selected shape
  NodeSelector Choice;       // the node selector
  std::string Label1 = "0";  // current node index, decimal, or any text typed into the selector
  SizeDialogControls Form3;
  ExitDialogControls Form5;

  // The pointer's x and y (Label5, Label7): empty until the pointer first moves on the image.
  const std::string& pointerXText() const { return Label5; }
  const std::string& pointerYText() const { return Label7; }
  void showPointerAt(int32_t x, int32_t y) {
    Label5 = std::to_string(x);
    Label7 = std::to_string(y);
  }
  // The node count of the curve being laid (Label9): empty when none is counted.
  const std::string& laidCountText() const { return Label9; }
  void showLaidCount(int n) { Label9 = std::to_string(n); }
  void clearLaidCount() { Label9.clear(); }
  // The count shown as an earlier state showed it, from laidCountText().
  void restoreLaidCount(const std::string& shown) { Label9 = shown; }

  bool addMode() const { return mode == Mode::Add; }
  int selectedShape() const { return ListBox1.ItemIndex(); }
  // The current node index as the editing code reads it back from Label1: a buffer index
  // 0 .. kMaxNodes - 1, or -1 for anything else (a typed text that is no such number).
  int currentNode() const;
  void setCurrentNode(int n) { Label1 = std::to_string(n); }

  friend bool operator==(const Controls&, const Controls&) = default;

 private:
  std::string Label5, Label7;
  std::string Label9;
};

}  // namespace sorine
