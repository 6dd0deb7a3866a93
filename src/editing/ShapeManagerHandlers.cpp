#include "editing/ShapeManagerHandlers.h"

#include "editor/Frames.h"

namespace sorine {

void Button8Click(Editor& e) {
  showFrame(e.frameView(), e.screen(), frames::allBlack(Frame::Clear::Surface));
}

void ListBox1Click(Editor& e, int index) {
  if (index < 0 || index >= e.controls.ListBox1.count()) return;
  e.controls.ListBox1.select(index);
  showFrame(e.editing(), frames::kSelection);
  BItemPops(e.drawing, index, e.buffer);
  e.controls.Choice.fillNodeNumbers(e.drawing.count(index));
}

void ChoiceChange(Editor& e, int itemIndex, const std::string& text) {
  Controls& c = e.controls;
  c.Choice.choose(itemIndex, text);
  const int n = c.Choice.itemIndex();
  c.setCurrentNode(n);
  BItemPops(e.drawing, c.selectedShape(), e.buffer);
  e.pointer.selectPoint(n);
  showFrame(e.editing(), frames::kSelectedNode);
}

}  // namespace sorine
