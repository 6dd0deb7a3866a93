// libFuzzer target for the editor's whole file path. The input is written as a drawing file and
// opened with the editor's own load. A refused file must be refused with a message naming it and
// leave the editor as it was. An accepted file is exported (the file must hold the picture shown),
// saved (the bytes must be the input's, but for the header bytes the reader ignores) and opened
// again from what was saved (saving that gives the same bytes). Then its anchors and handles are
// dragged at the file's own coordinates, as the bytes after the last node record (which the
// reader ignores) direct: no other shape may change, a save must read back as the editor's
// drawing, and the picture the editor keeps between frames must match a full repaint.
//
// Canvas sides above kMaxFuzzSide are folded into 1 .. kMaxFuzzSide before the file is written,
// so that one input costs a few hundred kilobytes of pixels, not the 800 MB of the largest
// canvas: the pixels of a large canvas cost time and find nothing a small one does not.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "editing/PointerHandlers.h"
#include "editing/ShapeManagerHandlers.h"
#include "editor/Editor.h"
#include "filecommands/BitmapExport.h"
#include "filecommands/DrawingCommands.h"
#include "files/BmpFile.h"
#include "files/DrawingFile.h"
#include "files/SafeFile.h"
#include "model/Error.h"

namespace {

using namespace sorine;

constexpr int32_t kMaxFuzzSide = 320;
constexpr size_t kMaxDrags = 8;
constexpr size_t kDragBytes = 6;

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  __builtin_trap();
}
void require(bool ok, const char* what) {
  if (!ok) finding(what);
}

// A folder of the run's own, on a memory file system where there is one, removed at exit.
class Scratch {
 public:
  Scratch() {
    std::error_code ec;
    const bool shm =
        std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0;
    std::string pattern =
        (shm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) /
        "sorine-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) finding("no scratch folder");
    dir_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string file(const char* name) const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

// Writes the input as it is, with plain calls: the code under test does not prepare its input.
void writePlain(const std::string& path, std::span<const uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) finding("cannot write the input file");
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) finding("cannot write the input file");
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

int32_t i32At(std::span<const uint8_t> b, size_t at) {
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                              static_cast<uint32_t>(b[at + 3]) << 24);
}
void putI32(std::vector<uint8_t>& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// A host whose image window is shown, so that the export runs as in the editor.
class ShownHost : public EditorHost {
 public:
  bool imageWindowVisible() const override { return true; }
};

// The header bytes the reader ignores: identifier, name, padding and colours.
bool ignoredByTheReader(size_t i) {
  return i < 16 || (i >= 24 && i < 36);
}

size_t usedLength(const DrawingContents& d) {
  size_t nodes = 0;
  for (const TShapeHead& h : d.Heads) nodes += static_cast<size_t>(h.Count);
  return kDrawHeadBytes + kShapeHeadBytes * d.Heads.size() + kNodeBytes * nodes;
}

bool sameDrawing(const Drawing& a, const Drawing& b, int shapes, int except = -1) {
  for (int i = 0; i < shapes; ++i)
    if (i != except && (a.head(i) != b.head(i) || a.records(i) != b.records(i))) return false;
  return true;
}

// One drag: the shape and node it starts at, what it presses, how far and in how many steps.
struct Drag {
  int shape, node;
  int kind;  // 0 anchor, 1 incoming handle, 2 outgoing handle
  bool alt;
  int steps;
  int dx, dy;
};

std::vector<Drag> dragsFrom(std::span<const uint8_t> script, int shapes) {
  std::vector<Drag> drags;
  for (size_t at = 0; at + kDragBytes <= script.size() && drags.size() < kMaxDrags;
       at += kDragBytes) {
    const uint8_t* b = script.data() + at;
    drags.push_back({(b[0] | b[1] << 8) % shapes, b[2], (b[3] & 3) % 3, (b[3] & 4) != 0,
                     1 + (b[3] >> 3 & 3), static_cast<int8_t>(b[4]), static_cast<int8_t>(b[5])});
  }
  if (drags.empty()) drags.push_back({shapes - 1, 0, 0, false, 2, 3, -2});
  return drags;
}

void drag(Editor& e, const Drag& d) {
  ListBox1Click(e, d.shape);
  const int count = e.drawing.count(d.shape);
  if (count == 0) return;
  const int node = d.node % count;
  ChoiceChange(e, node, std::to_string(node));  // the current node, whose handles are marked
  const TBItem& n = e.drawing.records(d.shape)[node];
  const int32_t x = d.kind == 0 ? n.X : d.kind == 1 ? n.H0X : n.H1X;
  const int32_t y = d.kind == 0 ? n.Y : d.kind == 1 ? n.H0Y : n.H1Y;
  // A node of a file may lie at the ends of the int32 range: the pointer stays within it.
  const auto beside = [](int32_t v, int by) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} + by, INT32_MIN, INT32_MAX));
  };
  Image1MouseDown(e, x, y);
  for (int k = 1; k <= d.steps; ++k)
    Image1MouseMove(e, beside(x, d.dx * k / d.steps), beside(y, d.dy * k / d.steps), d.alt);
  Image1MouseUp(e, beside(x, d.dx), beside(y, d.dy));
}

std::vector<uint8_t> savedBytes(const Editor& e, const std::string& path) {
  saveDrawing(e, path);
  return readWholeFile(path);
}

void session(std::span<const uint8_t> input) {
  // The file: the input with its canvas sides folded.
  std::vector<uint8_t> bytes(input.begin(), input.end());
  if (bytes.size() >= 24) {
    for (const size_t at : {size_t{16}, size_t{20}}) {
      const int32_t side = i32At(bytes, at);
      if (side > kMaxFuzzSide && side <= kMaxCanvasSide)
        putI32(bytes, at, 1 + (side - 1) % kMaxFuzzSide);
    }
  }
  const std::string in = scratch().file("in.srn");
  writePlain(in, bytes);

  ShownHost host;
  const auto editor = Editor::create();
  Editor& e = *editor;
  e.attachedHost = &host;
  const Outcome opened = openDrawing(e, e.host(), in);
  if (!opened) {
    require(opened.message().find(in) != std::string::npos,
            "a refusal that does not name the file");
    require(e.controls.ListBox1.count() == 0 && e.drawing.shapeCount() == 0 &&
                e.canvas.DrawBitmap().width() == 0,
            "a refused file changed the editor");
    return;
  }
  const auto decoded = decodeDrawing(bytes, in);
  require(static_cast<bool>(decoded), "the load took a file the reader refuses");
  const DrawingContents& d = decoded.value();
  const int shapes = static_cast<int>(d.Heads.size());
  require(e.controls.ListBox1.count() == shapes && e.controls.selectedShape() == shapes - 1,
          "the shape list is not the file's");
  require(e.canvas.imageWidth() == d.Width && e.canvas.imageHeight() == d.Height,
          "the canvas is not the file's size");

  // Export: the file holds the picture shown.
  const std::string bmp = scratch().file("out.bmp");
  exportBitmap(e.frameView(), e.screen(), bmp);
  require(readWholeFile(bmp) == encodeBmp(e.canvas.pictureRows()),
          "the exported file is not the picture");

  // Save: the input's bytes come back, up to the last node record.
  const std::string saved = scratch().file("saved.srn");
  const std::vector<uint8_t> first = savedBytes(e, saved);
  require(first.size() == usedLength(d), "the save has another length");
  for (size_t i = 0; i < first.size(); ++i)
    if (!ignoredByTheReader(i) && first[i] != bytes[i]) finding("the save changed a byte");

  // Open what was saved: it saves to the same bytes.
  const auto again = Editor::create();
  again->attachedHost = &host;
  require(static_cast<bool>(openDrawing(*again, again->host(), saved)),
          "the saved file was refused");
  require(sameDrawing(again->drawing, e.drawing, shapes), "the reopened drawing differs");
  require(savedBytes(*again, scratch().file("again.srn")) == first, "a second save differs");

  // Drags at the file's own coordinates.
  for (const Drag& dr : dragsFrom(std::span(bytes).subspan(usedLength(d)), shapes)) {
    const auto before = std::make_unique<Drawing>(e.drawing);
    drag(e, dr);
    require(sameDrawing(e.drawing, *before, shapes, dr.shape), "a drag changed another shape");
  }
  const std::vector<uint8_t> edited = savedBytes(e, saved);
  const auto back = decodeDrawing(edited, saved);
  require(static_cast<bool>(back), "an edited drawing saved to a file the reader refuses");
  for (int i = 0; i < shapes; ++i) {
    const TShapeHead& h = back.value().Heads[i];
    require(h == e.drawing.head(i), "a shape's entry did not come back");
    require(std::equal(back.value().Slots[i].begin(), back.value().Slots[i].begin() + h.Count,
                       e.drawing.records(i).begin()),
            "a shape's nodes did not come back");
  }

  // The picture kept between frames is the one a full repaint gives: a copy of the editor keeps
  // nothing, so its frame is drawn whole.
  const int selected = e.controls.selectedShape();
  const auto reference = std::make_unique<Editor>(e);
  ListBox1Click(e, selected);
  ListBox1Click(*reference, selected);
  PictureRows kept = e.canvas.pictureRows(), whole = reference->canvas.pictureRows();
  for (int y = 0; y < kept.height(); ++y) {
    const uint32_t* row = kept.row(y);
    require(std::equal(row, row + kept.width(), whole.row(y)), "the kept picture differs");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    session(std::span(data, size));
  } catch (const std::exception& error) {
    // The files are regular and writable and the inputs at most the largest drawing: nothing
    // here may fail.
    std::fprintf(stderr, "finding: %s\n", error.what());
    __builtin_trap();
  }
  return 0;
}
