#include "recovery/RecoveryRestore.h"

#include <sys/stat.h>

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "editor/Frames.h"
#include "editor/LongWork.h"
#include "filecommands/DrawingCommands.h"
#include "files/DrawingFile.h"
#include "files/RecoveryStateFile.h"
#include "files/SafeFile.h"
#include "model/Error.h"
#include "model/Quoted.h"

namespace sorine {

namespace {

// Far more than a side file holds: a longer file is refused by its length.
constexpr size_t kMaxStateFileBytes = 1 << 16;

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The side file, or nothing when it is missing or refused, and the refusal's message. It must
// have been written with `drawing` (nullptr: none), whose bytes have `digest`.
std::optional<RecoveryState> readSide(const std::string& path, const DrawingContents* drawing,
                                      uint64_t digest, std::string& refusal) {
  try {
    const auto side =
        decodeRecoveryState(readPrivateFileStart(path, kMaxStateFileBytes), drawing, digest, path);
    if (side) return side.value();
    refusal = side.outcome().message();
  } catch (const Error& error) {
    refusal = error.what();
  }
  return std::nullopt;
}

// A drawing with no shape: a white canvas of the side file's size and an empty store, as at
// start after the size dialog.
void takeEmptyDrawing(EditorParts& e, EditorHost& windows, const RecoveryState& side) {
  Surface fresh(side.Width, side.Height);  // made first: the one step that allocates much
  const LongWork work(windows, isLargeArea(side.Width, side.Height));
  windows.showImageWindow();
  e.canvas.setImage1Width(side.Width);
  e.canvas.setImage1Height(side.Height);
  e.canvas.takeSurface(std::move(fresh));
  e.drawing.clear();
  e.controls.ListBox1.fill(0);
  e.pointer.release();
}

void takeSide(Controls& c, PointerState& pointer, EditBuffer& buffer, const RecoveryState& side) {
  c.mode = side.Mode == 1 ? Mode::Add : Mode::Edit;
  c.ListBox1.select(side.Selected);
  c.Choice.fillNodeNumbers(side.ChoiceCount);
  c.Choice.choose(side.ChoiceIndex, side.ChoiceText);  // the index is one of the entries or -1
  c.setCurrentNode(side.CurrentNode);
  if (side.LaidCount < 0) {
    c.clearLaidCount();
  } else {
    c.showLaidCount(side.LaidCount);
  }
  pointer.setAdding(side.Adding != 0);
  pointer.selectPoint(side.SelPoint);
  buffer.BItem = side.BItem;
  buffer.setNodeCount(side.BCount);
}

// The copy's drawing file, read with the checks of a private file.
std::vector<uint8_t> readDrawing(const std::string& path) {
  try {
    return readPrivateFileStart(path, kMaxDrawingFileBytes);
  } catch (const std::bad_alloc&) {
    throw outOfMemoryOpening(path);
  }
}

// A copy with no drawing file: its side file alone, for a drawing with no shape.
Outcome restoreWithoutDrawing(EditorParts& e, EditorHost& windows, const CopyPaths& copy) {
  std::string refusal;
  const std::optional<RecoveryState> side =
      readSide(copy.state, nullptr, kNoDrawingDigest, refusal);
  if (!side) return Outcome::refused(refusal);  // also one written with a drawing now gone
  takeEmptyDrawing(e, windows, *side);
  takeSide(e.controls, e.pointer, e.buffer, *side);
  return Outcome::done();
}

}  // namespace

Outcome restoreCopy(Editor& e, const CopyPaths& copy) {
  if (!exists(copy.drawing)) {
    if (const Outcome restored = restoreWithoutDrawing(e, e.host(), copy); !restored)
      return restored;
    showFrame(e.editing(), frameOfState(e.controls, e.buffer, e.pointer));
    e.history.clear();  // the work restored starts a history of its own
    return Outcome::done();
  }
  const std::vector<uint8_t> bytes = readDrawing(copy.drawing);
  const auto contents = decodeDrawing(bytes, copy.drawing);
  if (!contents) return contents.outcome();
  // A side file that is missing, refused or not written with this drawing (the program ended
  // between the two writes) is left out: the drawing alone is opened.
  std::string refusal;
  const std::optional<RecoveryState> side =
      readSide(copy.state, &contents.value(), drawingDigest(bytes), refusal);
  if (const Outcome opened = openDrawingBytes(e, e.host(), bytes, copy.drawing); !opened)
    return opened;
  if (side) takeSide(e.controls, e.pointer, e.buffer, *side);
  showFrame(e.editing(), frameOfState(e.controls, e.buffer, e.pointer));
  e.history.clear();  // the work restored starts a history of its own
  return Outcome::done();
}

}  // namespace sorine
