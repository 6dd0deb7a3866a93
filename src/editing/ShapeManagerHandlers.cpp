#include "editing/ShapeManagerHandlers.h"

#include "editing/Markers.h"
#include "model/EditBuffer.h"
#include "render/CurveDrawing.h"
#include "render/Presentation.h"
#include "render/ShapeLayer.h"

namespace sorine {

void Button8Click(Editor& e) {
  clearSurface(e);
  AllBeziePut(e);
  scflash(e);
}

void ListBox1Click(Editor& e, int index) {
  if (index < 0 || index >= e.ListBox1.count()) return;
  e.ListBox1.ItemIndex = index;
  clearAndDrawShapesSilver(e);
  Bezie2(e, index);
  scflash(e);
  BItemPops(e);
  e.Choice.fillNodeNumbers(isShapeIndex(index) ? clampNodeCount(e.ShapeHead[index].Count) : 0);
}

void ChoiceChange(Editor& e, int itemIndex, const std::string& text) {
  e.Choice.Text = text;
  e.Choice.ItemIndex =
      itemIndex >= 0 && itemIndex < static_cast<int>(e.Choice.Items.size()) ? itemIndex : -1;
  const int n = e.Choice.ItemIndex;
  e.setCurrentNode(n);
  clearAndDrawShapesSilver(e);
  Bezie2(e, e.selectedShape());
  BItemPops(e);
  e.SelPoint = n;
  DrawHandle2(e);
  scflash(e);
}

}  // namespace sorine
