#include "filecommands/DrawingCommands.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <vector>

#include "editor/Frames.h"
#include "editor/LongWork.h"
#include "editor/Steps.h"
#include "files/DrawingFile.h"
#include "files/FileNames.h"
#include "files/SafeFile.h"
#include "model/Error.h"
#include "model/Quoted.h"

namespace sorine {

namespace {

constexpr const char* kExt = "srn";
constexpr const char* kFilter = "ソリネデータファイル（*.srn）|*.srn";

// Rebuilds the editor from contents checked in full: canvas size, a new white surface, the
// store, the shape list, the buffer, edit mode.
void takeOver(EditorParts& e, const DrawingContents& d) {
  const int last = d.lastIndex();
  e.canvas.resize(d.Width, d.Height);
  storeContents(d, e.drawing);

  Controls& controls = e.controls;
  controls.ListBox1.fill(last + 1);
  controls.ListBox1.select(last);

  const int count = e.drawing.count(last);
  BItemPops(e.drawing, last, e.buffer);
  e.buffer.setNodeCount(count);
  controls.Choice.fillNodeNumbers(count);

  controls.mode = Mode::Edit;
  e.pointer.setAdding(false);
  e.pointer.release();
  e.pointer.selectPoint(-1);
}

// The drawing opened and, for the windows, its first frame drawn, on a copy of the editor's
// state: everything the file and its canvas need is made there, while the editor stays as it
// was. Throws std::bad_alloc when the memory is lacking.
std::unique_ptr<EditorParts> openedAside(const EditorParts& e, const DrawingContents& d,
                                         bool withFrame) {
  auto next = std::make_unique<EditorParts>();  // on the heap: the store alone is 1.6 MB
  next->drawing = e.drawing;  // its write revisions go on from the editor's (takeNewer)
  next->buffer = e.buffer;
  next->pointer = e.pointer;
  next->controls = e.controls;
  if (!e.canvas.hasImageControl()) next->canvas.withoutImageControl();
  next->canvas.holdAs(e.canvas);  // the picture of the window's size, not the canvas's
  takeOver(*next, d);
  EditorHost noWindow;  // presented to no window yet
  if (withFrame) showFrame(next->frameView(), {next->canvas, noWindow}, frames::kSelection);
  return next;
}

static_assert(std::is_nothrow_move_assignable_v<EditBuffer> &&
              std::is_nothrow_move_assignable_v<PointerState> &&
              std::is_nothrow_move_assignable_v<Controls> &&
              std::is_nothrow_move_assignable_v<Canvas>);

// The editor takes the state made aside; nothing here can fail.
void takeState(EditorParts& e, EditorParts&& next) noexcept {
  e.drawing.takeNewer(next.drawing);
  e.buffer = std::move(next.buffer);
  e.pointer = std::move(next.pointer);
  e.controls = std::move(next.controls);
  e.canvas = std::move(next.canvas);
}

// Checks and opens the bytes of the file `name` into the editor; with the windows (nullptr:
// none), also draws its first frame, shows the image window and presents the picture whole. On
// a lack of memory the editor is as it was and the message says which file could not be opened.
Outcome openInto(EditorParts& e, EditorHost* windows, std::span<const uint8_t> bytes,
                 const std::string& name) {
  std::optional<LongWork> work;
  std::unique_ptr<EditorParts> next;
  try {
    const auto contents = decodeDrawing(bytes, name);
    if (!contents) return contents.outcome();
    const DrawingContents& d = contents.value();
    if (windows) work.emplace(*windows, isLargeArea(d.Width, d.Height));
    next = openedAside(e, d, windows != nullptr);
  } catch (const std::bad_alloc&) {
    throw outOfMemoryOpening(name);
  }
  takeState(e, std::move(*next));
  if (windows) {
    windows->showImageWindow();
    const PixelRect whole{0, 0, e.canvas.imageWidth(), e.canvas.imageHeight()};
    windows->presentNow(std::span(&whole, 1));
  }
  return Outcome::done();
}

// The same for the file at `path`, read first.
Outcome openInto(EditorParts& e, EditorHost* windows, const std::string& path) {
  std::vector<uint8_t> bytes;
  try {
    bytes = readFileStart(path, kMaxDrawingFileBytes);
  } catch (const std::bad_alloc&) {
    throw outOfMemoryOpening(path);
  }
  return openInto(e, windows, bytes, path);
}

}  // namespace

Error outOfMemoryOpening(const std::string& name) {
  return Error(inQuotes(name) + "を開くにはメモリーが足りません。");
}

FileDialogSettings drawingSaveDialog() {
  return {"曲線データの保存", kExt, "NewFile.srn", kFilter};
}

FileDialogSettings drawingOpenDialog() {
  return {"曲線データを開く", kExt, "*.srn", kFilter};
}

void saveDrawing(const EditorParts& e, const std::string& path) {
  writeFileSafely(path, encodeDrawing(e.canvas.imageWidth(), e.canvas.imageHeight(), e.drawing,
                                      e.controls.ListBox1.count()));
}

Outcome loadDrawing(EditorParts& e, const std::string& path) {
  return openInto(e, nullptr, path);
}

Outcome loadDrawingBytes(EditorParts& e, std::span<const uint8_t> bytes, const std::string& name) {
  return openInto(e, nullptr, bytes, name);
}

Outcome openDrawing(EditorParts& e, EditorHost& windows, const std::string& path) {
  return openInto(e, &windows, path);
}

Outcome openDrawingBytes(EditorParts& e, EditorHost& windows, std::span<const uint8_t> bytes,
                         const std::string& name) {
  return openInto(e, &windows, bytes, name);
}

Outcome openNamed(Editor& e, const std::string& name) {
  const StepScope step(e.history, e, steps::kOpen);
  return openDrawing(e, e.host(), openNameWithDefaultExtension(name, kExt));
}

Outcome loadNamed(EditorParts& e, const std::string& name) {
  return loadDrawing(e, openNameWithDefaultExtension(name, kExt));
}

void dsave(const EditorParts& e, EditorHost& windows) {
  const auto name = windows.askSaveFileName(drawingSaveDialog());
  if (name) saveDrawing(e, withDefaultExtension(*name, kExt));
}

Outcome saveCommand(Editor& e) {
  if (e.controls.ListBox1.count() == 0) return Outcome::refused(kNothingToSaveMessage);
  dsave(e, e.host());
  return Outcome::done();
}

Outcome dload(Editor& e) {
  const auto name = e.host().askOpenFileName(drawingOpenDialog());
  if (!name) return Outcome::done();
  return openNamed(e, *name);
}

}  // namespace sorine
