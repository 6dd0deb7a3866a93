// libFuzzer target for the paste: whatever the clipboard holds, the paste either stores one shape
// a shape can hold or is refused with a message and changes nothing. The first byte says which
// forms the rest fills (our own records, SVG, text; a form left out is absent); the bytes go to
// each form given. Accepted records must write back to the same bytes, and accepted path data
// must read back from its own path data as the same nodes where the SVG writer's floats hold
// the coordinates exactly.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "editing/ShapeListCommands.h"
#include "editor/Editor.h"
#include "files/PathDataReader.h"
#include "files/ShapeClipboard.h"
#include "files/SvgFile.h"

namespace {

using namespace sorine;

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  __builtin_trap();
}

class ClipboardHost : public EditorHost {
 public:
  explicit ClipboardHost(ClipboardForms forms) : forms_(std::move(forms)) {}
  ClipboardForms clipboardForms() override { return forms_; }

 private:
  ClipboardForms forms_;
};

bool exactInFloat(const TBItem& n) {
  constexpr int32_t kExact = 1 << 24;  // every integer up to here is a float
  for (const int32_t v : {n.X, n.Y, n.H0X, n.H0Y, n.H1X, n.H1Y})
    if (v < -kExact || v > kExact) return false;
  return true;
}

void checkShape(const ClipboardForms& forms, const ClipboardShape& shape) {
  if (shape.head.Count < 0 || shape.head.Count > kMaxNodes ||
      shape.nodes.size() != static_cast<size_t>(shape.head.Count))
    finding("a shape a slot cannot hold");
  if (forms.shape) {
    if (encodeShapeRecords(shape.head, shape.nodes) != *forms.shape)
      finding("the records do not write back to the same bytes");
    return;
  }
  for (const TBItem& n : shape.nodes)
    if (!exactInFloat(n)) return;
  const auto again = readPathData(svgPathData(shape.nodes));
  if (!again || again.value() != shape.nodes) finding("the path data does not read back");
}

void checkPaste(const ClipboardForms& forms, const Result<ClipboardShape>& shape) {
  ClipboardHost host(forms);
  // One editor for the whole run, emptied before each paste: making one takes longer than the
  // paste.
  static const auto e = Editor::create();
  e->drawing.clear();
  e->controls.ListBox1.fill(0);
  e->attachedHost = &host;
  const Outcome outcome = N2Click(*e);
  e->attachedHost = nullptr;
  if (outcome.isDone() != static_cast<bool>(shape)) finding("the paste and the reader disagree");
  if (!outcome) {
    if (outcome.message().empty()) finding("a refusal without a message");
    if (e->controls.ListBox1.count() != 0 || e->drawing.count(0) != 0)
      finding("a refused paste changed the drawing");
    return;
  }
  const auto stored = e->drawing.nodes(0);
  if (e->controls.ListBox1.count() != 1 || e->controls.selectedShape() != 0 ||
      !std::equal(stored.begin(), stored.end(), shape.value().nodes.begin(),
                  shape.value().nodes.end()))
    finding("the pasted shape is not the one read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  ClipboardForms forms;
  if (data[0] & 1) forms.shape = bytes;
  if (data[0] & 2) forms.svg = bytes;
  if (data[0] & 4) forms.text = bytes;
  const auto shape = shapeFromClipboard(forms);
  if (shape) checkShape(forms, shape.value());
  if (!shape && shape.outcome().message().empty()) finding("a refusal without a message");
  if (data[0] & 8) checkPaste(forms, shape);  // now and then through the editor's command
  return 0;
}
