#include "filecommands/DrawingCommands.h"

#include <algorithm>

#include "editor/Frames.h"
#include "editor/LongWork.h"
#include "files/DrawingFile.h"
#include "files/FileNames.h"
#include "files/SafeFile.h"

namespace sorine {

namespace {

constexpr const char* kExt = "srn";
constexpr const char* kFilter = "ソリネデータファイル（*.srn）|*.srn";

// Steps that cannot fail: the contents have been checked in full. The image window is shown
// once the new surface is made, when there is one to show.
void takeOver(Editor& e, const DrawingContents& d, bool showWindow) {
  const int last = d.lastIndex();
  Surface fresh(d.Width, d.Height);  // made first: the one step that allocates much

  if (showWindow) e.host().showImageWindow();
  Canvas& c = e.canvas;
  c.setImage1Width(d.Width);
  c.setImage1Height(d.Height);
  c.DrawBitmap = std::move(fresh);

  // Slots after the last are emptied so that no shape of an earlier drawing is drawn from them.
  e.drawing.clear();
  for (int i = 0; i <= last; ++i)
    e.drawing.setShape(i, std::span(d.Slots[i]).first(static_cast<size_t>(d.Heads[i].Count)),
                       d.Heads[i].Reserved);
  // A file of 1000 shapes fills the store; the next commit is then refused as the list is full.
  e.drawing.setShapeCount(last + 1);

  Controls& controls = e.controls;
  controls.ListBox1.fill(last + 1);
  controls.ListBox1.select(last);

  const int count = e.drawing.count(last);
  BItemPops(e.drawing, last, e.buffer);
  e.buffer.setNodeCount(count);
  controls.Choice.fillNodeNumbers(count);

  controls.mode = Mode::Edit;
  e.pointer.Adding = 0;
  e.pointer.Pressed = 0;
  e.pointer.SelPoint = -1;
}

}  // namespace

FileDialogSettings drawingSaveDialog() {
  return {"曲線データの保存", kExt, "NewFile.srn", kFilter};
}

FileDialogSettings drawingOpenDialog() {
  return {"曲線データを開く", kExt, "*.srn", kFilter};
}

void saveDrawing(const Editor& e, const std::string& path) {
  writeFileSafely(path, encodeDrawing(e.canvas.imageWidth(), e.canvas.imageHeight(), e.drawing,
                                      e.controls.ListBox1.count()));
}

Outcome loadDrawing(Editor& e, const std::string& path) {
  return loadDrawingBytes(e, readFileStart(path, kMaxDrawingFileBytes), path);
}

Outcome loadDrawingBytes(Editor& e, std::span<const uint8_t> bytes, const std::string& name) {
  const auto contents = decodeDrawing(bytes, name);
  if (!contents) return contents.outcome();
  takeOver(e, contents.value(), false);
  return Outcome::done();
}

Outcome openDrawing(Editor& e, const std::string& path) {
  const auto contents = decodeDrawing(readFileStart(path, kMaxDrawingFileBytes), path);
  if (!contents) return contents.outcome();
  const LongWork work(e, isLargeArea(contents.value().Width, contents.value().Height));
  takeOver(e, contents.value(), true);
  showFrame(e, frames::kSelection);
  return Outcome::done();
}

Outcome openNamed(Editor& e, const std::string& name) {
  return openDrawing(e, openNameWithDefaultExtension(name, kExt));
}

Outcome loadNamed(Editor& e, const std::string& name) {
  return loadDrawing(e, openNameWithDefaultExtension(name, kExt));
}

void dsave(Editor& e) {
  const auto name = e.host().askSaveFileName(drawingSaveDialog());
  if (name) saveDrawing(e, withDefaultExtension(*name, kExt));
}

Outcome saveCommand(Editor& e) {
  if (e.controls.ListBox1.count() == 0) return Outcome::refused(kNothingToSaveMessage);
  dsave(e);
  return Outcome::done();
}

Outcome dload(Editor& e) {
  const auto name = e.host().askOpenFileName(drawingOpenDialog());
  if (!name) return Outcome::done();
  return openNamed(e, *name);
}

}  // namespace sorine
