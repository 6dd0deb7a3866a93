// libFuzzer target for the incremental frames. The input is a session of user actions (pointer
// presses, moves and releases in both modes, commits, cancels, selections, the node selector,
// size changes, the export picture, undo and redo, shapes deleted, cut, copied and pasted),
// replayed on two editors: one that repaints everything at every step and one that keeps the
// picture of the other shapes between steps. Every picture presented, the picture each
// presentation leaves in a window that repaints only the areas it is told of, and the surface
// must be the same in both, pixel for pixel; and the part of the picture the fast editor holds
// for its window, whose view changes now and then between and during actions, must be that part
// of the reference's picture.
//
// The first two bytes choose the canvas: narrow and odd sizes around the 16-pixel tile are the
// common case, with now and then one of up to 320 pixels a side. Coordinates come mostly from
// around the canvas, sometimes from far outside it and from the ends of the int32 range.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editing/CanvasSizeDialog.h"
#include "editing/HistoryCommands.h"
#include "editing/ModeCommands.h"
#include "editing/PointerHandlers.h"
#include "editing/ShapeListCommands.h"
#include "editing/ShapeManagerHandlers.h"
#include "editor/Editor.h"
#include "filecommands/BitmapExport.h"

namespace {

using namespace sorine;

constexpr size_t kMaxActions = 400;

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  __builtin_trap();
}

// The whole picture of a canvas, row after row.
std::vector<uint32_t> wholePicture(const Canvas& c) {
  PictureRows rows = c.pictureRows();
  std::vector<uint32_t> whole;
  whole.reserve(static_cast<size_t>(rows.width()) * static_cast<size_t>(rows.height()));
  for (int y = 0; y < rows.height(); ++y) {
    const uint32_t* row = rows.row(y);
    whole.insert(whole.end(), row, row + rows.width());
  }
  return whole;
}

// Whether the part of the picture `c` holds for its window is that part of `whole`.
bool heldPartIs(const Canvas& c, const std::vector<uint32_t>& whole) {
  const Surface& held = c.heldPicture();
  const PixelRect at = c.heldArea();
  const auto width = static_cast<size_t>(c.imageWidth());
  for (int y = at.top; y < at.bottom; ++y)
    if (!std::equal(held.bits() + static_cast<size_t>(y - at.top) * held.width(),
                    held.bits() + static_cast<size_t>(y - at.top + 1) * held.width(),
                    whole.begin() + static_cast<ptrdiff_t>(y * width + at.left)))
      return false;
  return true;
}

// Keeps what a window would show: the areas each presentation names, copied from the picture.
// The fast editor's window may come to show another part of the picture while a presentation
// repaints it.
class WindowHost : public EditorHost {
 public:
  explicit WindowHost(Editor& e, bool forgetful = false) : e_(e), forgetful(forgetful) {}
  void presentNow(std::span<const PixelRect> changed) override {
    const std::vector<uint32_t> picture = wholePicture(e_.canvas);
    const size_t w = static_cast<size_t>(e_.canvas.imageWidth());
    if (shownWidth_ != w || shown_.size() != picture.size())
      shown_.assign(picture.size(), 0), shownWidth_ = w;
    for (const PixelRect& r : changed)
      for (int y = r.top; y < r.bottom; ++y)
        std::copy(picture.begin() + static_cast<ptrdiff_t>(y * w + r.left),
                  picture.begin() + static_cast<ptrdiff_t>(y * w + r.right),
                  shown_.begin() + static_cast<ptrdiff_t>(y * w + r.left));
    if (shown_ != picture) finding("a presentation left out a changed area");
    presented.push_back(picture);
    if (viewDuringPresentation) {
      e_.canvas.showPictureArea(*viewDuringPresentation);
      viewDuringPresentation.reset();
    }
    // Nothing kept: the next frame is drawn and presented whole.
    if (forgetful) e_.canvas.forgetKeptPictures();
  }
  bool imageWindowVisible() const override { return true; }
  void putOnClipboard(const ClipboardForms& forms) override { clipboard_ = forms; }
  ClipboardForms clipboardForms() override { return clipboard_; }

  std::vector<std::vector<uint32_t>> presented;  // the pictures of the current action
  const bool forgetful;                          // the reference: every frame drawn whole
  std::optional<PixelRect> viewDuringPresentation;

 private:
  Editor& e_;
  std::vector<uint32_t> shown_;
  size_t shownWidth_ = 0;
  ClipboardForms clipboard_;  // each editor's own; the same actions put the same there
};

// Reads the session's bytes; zeros once they run out.
class Bytes {
 public:
  explicit Bytes(std::span<const uint8_t> b) : b_(b) {}
  bool done() const { return at_ >= b_.size(); }
  uint8_t next() { return at_ < b_.size() ? b_[at_++] : 0; }

 private:
  std::span<const uint8_t> b_;
  size_t at_ = 0;
};

int side(uint8_t b) {
  static constexpr int kSides[] = {1, 2, 3, 4, 5, 7, 15, 16, 17, 31, 32, 33, 47, 63, 64, 65};
  return b < 0xF0 ? kSides[b & 15] : 1 + (b & 15) * 20;
}

int32_t coordinate(Bytes& in, int canvasSide) {
  const uint8_t kind = in.next();
  if (kind < 0xF0) return static_cast<int32_t>(in.next() % (canvasSide + 20)) - 10;
  switch (kind & 3) {
    case 0:
      return INT32_MIN + (in.next() & 3);
    case 1:
      return INT32_MAX - (in.next() & 3);
    default:
      return static_cast<int32_t>(in.next() | in.next() << 8) * ((kind & 4) ? -64 : 64);
  }
}

// One action on an editor, as the byte `verb` and the coordinates chose it.
void act(Editor& e, uint8_t verb, int32_t x, int32_t y, int value) {
  switch (verb % 17) {
    case 0:
      Image1MouseDown(e, x, y);
      break;
    case 1:
    case 2:
      Image1MouseMove(e, x, y, verb & 0x80);
      break;
    case 3:
      Image1MouseUp(e, x, y);
      break;
    case 4:
      SpeedButton5Click(e);
      break;
    case 5:
      (verb & 0x40) ? B1Click(e) : void(SpeedButton9Click(e));
      break;
    case 6:
      (verb & 0x40) ? SpeedButton11Click(e) : N5Click(e);
      break;
    case 7:
      (verb & 0x40) ? void(SpeedButton4Click(e)) : void(P1Click(e));
      break;
    case 8:
      ListBox1Click(e, std::min(value, std::max(0, e.controls.ListBox1.count() - 1)));
      break;
    case 9:
      ChoiceChange(e, -1, std::to_string(value - 2));
      break;
    case 10:
      (verb & 0x40) ? Button8Click(e) : void(O1Click(e));
      break;
    case 11:
      showExportPicture(e.frameView(), e.screen());
      break;
    case 12: {
      RadioGroup1Click(e.controls.Form3, kCustomSizeItem);
      e.controls.Form3.Edit1 = std::to_string(side(static_cast<uint8_t>(value)));
      e.controls.Form3.Edit2 = std::to_string(side(static_cast<uint8_t>(value >> 4)));
      static_cast<void>(SizeButton1Click(e));
      break;
    }
    case 13:
      (verb & 0x40) ? undoClick(e) : redoClick(e);
      break;
    case 14:
      (verb & 0x40) ? Cut1Click(e) : Delete1Click(e);
      break;
    case 15:
      (verb & 0x40) ? Copy1Click(e) : void(N2Click(e));
      break;
    default:  // a click: press and release at one point
      Image1MouseDown(e, x, y);
      Image1MouseUp(e, x, y);
      break;
  }
}

void session(std::span<const uint8_t> input) {
  Bytes in(input);
  const int width = side(in.next()), height = side(in.next());
  const auto fast = Editor::create(), reference = Editor::create();
  WindowHost fastHost(*fast), referenceHost(*reference, true);
  fast->attachedHost = &fastHost;
  reference->attachedHost = &referenceHost;
  for (Editor* e : {fast.get(), reference.get()}) {
    RadioGroup1Click(e->controls.Form3, kCustomSizeItem);
    e->controls.Form3.Edit1 = std::to_string(width);
    e->controls.Form3.Edit2 = std::to_string(height);
    static_cast<void>(SizeButton1Click(*e));
  }
  for (size_t k = 0; k < kMaxActions && !in.done(); ++k) {
    const uint8_t verb = in.next();
    const int32_t x = coordinate(in, fast->canvas.imageWidth());
    const int32_t y = coordinate(in, fast->canvas.imageHeight());
    const int value = in.next();
    fastHost.presented.clear();
    referenceHost.presented.clear();
    // Now and then the fast editor's window shows another part of the picture: before the
    // action, or while it presents.
    const auto reach = [](int32_t from, int64_t by) {
      return static_cast<int32_t>(std::min<int64_t>(from + by, INT32_MAX));
    };
    const PixelRect view{x, y, reach(x, value * 3), reach(y, value * 2)};
    if (verb >= 0xE0) fast->canvas.showPictureArea(view);
    if (verb >= 0xC0 && verb < 0xE0) fastHost.viewDuringPresentation = view;
    act(*fast, verb, x, y, value);
    act(*reference, verb, x, y, value);
    fastHost.viewDuringPresentation.reset();
    if (fastHost.presented != referenceHost.presented)
      finding("a presented picture differs from the full repaint");
    if (!(fast->canvas.DrawBitmap() == reference->canvas.DrawBitmap()))
      finding("the surface differs from the full repaint");
    if (!heldPartIs(fast->canvas, wholePicture(reference->canvas)))
      finding("the part held for the window differs from the full repaint");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  session(std::span(data, size));
  return 0;
}
