#include "model/EditBuffer.h"

#include <algorithm>

#include "render/CurveDrawing.h"
#include "render/Presentation.h"

namespace sorine {

void BItemPops(Editor& e) {
  const int s = e.selectedShape();
  if (!isShapeIndex(s)) return;
  const int n = clampNodeCount(e.ShapeHead[s].Count);
  std::copy_n(e.Shapes[s].begin(), n, e.BItem.begin());
}

void BItemPushs(Editor& e) {
  const int s = e.selectedShape();
  if (!isShapeIndex(s)) return;
  const int n = clampNodeCount(e.ShapeHead[s].Count);
  std::copy_n(e.BItem.begin(), n, e.Shapes[s].begin());
}

bool BItemSets(Editor& e) {
  if (e.BCount <= 0) return false;
  if (e.ListBox1.count() >= kMaxShapes) {
    e.host().showMessage(kStoreFullMessage);
    return false;
  }
  const int slot = std::clamp(e.ShapeCount, 0, kMaxShapes - 1);
  const int count = clampNodeCount(e.BCount);
  e.ListBox1.Items.push_back(ShapeList::nameOf(slot));
  e.ListBox1.ItemIndex = slot;
  std::copy_n(e.BItem.begin(), count, e.Shapes[slot].begin());
  e.Choice.fillNodeNumbers(count);
  e.ShapeHead[slot].Count = count;
  e.ShapeCount = std::min(slot + 1, kMaxShapes - 1);
  e.storeChanged();

  clearToImageSize(e);
  AllBezieG(e);
  Bezie2(e, e.selectedShape());
  scflash(e);
  return true;
}

}  // namespace sorine
