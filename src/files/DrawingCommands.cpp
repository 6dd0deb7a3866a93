#include "files/DrawingCommands.h"

#include <algorithm>
#include <span>

#include "files/DrawingFile.h"
#include "files/FileNames.h"
#include "files/SafeFile.h"
#include "model/EditBuffer.h"
#include "render/CurveDrawing.h"
#include "render/Presentation.h"

namespace sorine {

namespace {

constexpr const char* kExt = "srn";
constexpr const char* kFilter = "ソリネデータファイル（*.srn）|*.srn";

// Steps that cannot fail: the contents have been checked in full.
void takeOver(Editor& e, const DrawingContents& d) {
  const int last = d.lastIndex();
  Surface fresh(d.Width, d.Height);  // made first: the one step that allocates much

  e.host().showImageWindow();
  e.setImage1Width(d.Width);
  e.setImage1Height(d.Height);
  e.DrawBitmap = std::move(fresh);

  for (int i = 0; i < kMaxShapes; ++i) {
    if (i <= last) {
      e.ShapeHead[i] = d.Heads[i];
      std::copy_n(d.Slots[i].begin(), d.Heads[i].Count, e.Shapes[i].begin());
    } else {
      // Emptied so that no shape of an earlier drawing is drawn from the slot after the last.
      e.ShapeHead[i] = TShapeHead{};
      e.Shapes[i] = NodeArray{};
    }
  }

  e.storeChanged();

  e.ListBox1.Items.clear();
  for (int k = 0; k <= last; ++k) e.ListBox1.Items.push_back(ShapeList::nameOf(k));
  e.ListBox1.ItemIndex = last;

  const int c = e.ShapeHead[last].Count;
  std::copy_n(e.Shapes[last].begin(), c, e.BItem.begin());
  e.BCount = c;
  e.Choice.fillNodeNumbers(c);
  // A file of 1000 shapes fills the store; the next commit is then refused as the list is full.
  e.ShapeCount = std::min(last + 1, kMaxShapes - 1);

  e.mode = Mode::Edit;
  e.Adding = 0;
  e.Pressed = 0;
  e.SelPoint = -1;

  clearSurface(e);
  AllBezieG(e);
  Bezie2(e, e.selectedShape());
  BItemPops(e);
  scflash(e);
}

}  // namespace

FileDialogSettings drawingSaveDialog() {
  return {"曲線データの保存", kExt, "NewFile.srn", kFilter};
}

FileDialogSettings drawingOpenDialog() {
  return {"曲線データを開く", kExt, "*.srn", kFilter};
}

void dsave(Editor& e) {
  const int n = std::min(e.ListBox1.count(), kMaxShapes);
  const auto name = e.host().askSaveFileName(drawingSaveDialog());
  if (!name) return;
  writeFileSafely(withDefaultExtension(*name, kExt),
                  encodeDrawing(e.Image1Width, e.Image1Height,
                                std::span(e.ShapeHead.data(), static_cast<size_t>(n)),
                                std::span(e.Shapes.data(), static_cast<size_t>(n))));
}

void saveCommand(Editor& e) {
  if (e.ListBox1.count() == 0) {
    e.host().showMessage(kNothingToSaveMessage);
    return;
  }
  dsave(e);
}

void dload(Editor& e) {
  const auto name = e.host().askOpenFileName(drawingOpenDialog());
  if (!name) return;
  const std::string path = openNameWithDefaultExtension(*name, kExt);
  const DrawingContents contents = decodeDrawing(readFileStart(path, kMaxDrawingFileBytes), path);
  takeOver(e, contents);
}

}  // namespace sorine
