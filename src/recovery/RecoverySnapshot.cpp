#include "recovery/RecoverySnapshot.h"

#include <algorithm>
#include <charconv>

namespace sorine {

namespace {

// A label's decimal number; `none` for an empty or other text.
int32_t labelNumber(const std::string& text, int32_t none) {
  int32_t n = none;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  return error == std::errc() && end == text.data() + text.size() ? n : none;
}

// The node whose markers show, as a copy keeps it: one of the selected shape's nodes that the
// buffer holds as the store does, or -1. Any other value is left from an earlier selection or
// buffer, and no frame draws its markers before a press or a pick sets it again.
int32_t markedNode(const EditorParts& e) {
  const int32_t n = e.pointer.selPoint();
  const auto nodes = e.drawing.nodes(e.controls.selectedShape());  // none without a selection
  if (n < 0 || n >= static_cast<int32_t>(nodes.size())) return -1;
  return e.buffer.BItem[static_cast<size_t>(n)] == nodes[static_cast<size_t>(n)] ? n : -1;
}

}  // namespace

RecoveryState sideStateOf(const EditorParts& e) {
  const Controls& c = e.controls;
  RecoveryState s;
  s.Shapes = clampShapeCount(c.ListBox1.count());
  s.Width = std::clamp(e.canvas.imageWidth(), kMinCanvasSide, kMaxCanvasSide);
  s.Height = std::clamp(e.canvas.imageHeight(), kMinCanvasSide, kMaxCanvasSide);
  s.Mode = c.addMode() ? 1 : 0;
  s.Adding = e.pointer.adding() ? 1 : 0;
  s.Selected = std::clamp(c.selectedShape(), -1, s.Shapes - 1);
  s.SelPoint = markedNode(e);
  s.CurrentNode = c.currentNode();
  s.ChoiceCount = clampNodeCount(static_cast<int32_t>(c.Choice.items().size()));
  s.ChoiceIndex = std::clamp(c.Choice.itemIndex(), -1, s.ChoiceCount - 1);
  s.LaidCount = std::clamp(labelNumber(c.laidCountText(), -1), -1, kMaxNodes);
  s.BCount = e.buffer.nodeCount();
  s.ChoiceText = c.Choice.text().substr(0, kMaxChoiceTextBytes);
  s.BItem = e.buffer.BItem;
  return s;
}

RecoverySnapshots::DrawingKey RecoverySnapshots::keyOf(const EditorParts& e) {
  return {e.drawing.revision(), e.controls.ListBox1.count(), e.canvas.imageWidth(),
          e.canvas.imageHeight()};
}

bool RecoverySnapshots::changed(const EditorParts& e) const {
  if (e.pointer.pressed()) return false;
  return !taken_ || keyOf(e) != key_ || sideStateOf(e) != side_;
}

RecoverySnapshot RecoverySnapshots::take(const EditorParts& e) {
  const DrawingKey key = keyOf(e);
  if (!taken_ || key != key_) {
    const int shapes = clampShapeCount(key.shapes);
    if (shapes == 0) {
      drawing_.reset();
    } else {
      auto part = std::make_shared<DrawingPart>();
      part->Width = e.canvas.imageWidth();
      part->Height = e.canvas.imageHeight();
      part->Heads.reserve(static_cast<size_t>(shapes));
      part->Slots.reserve(static_cast<size_t>(shapes));
      for (int i = 0; i < shapes; ++i) {
        part->Heads.push_back(e.drawing.head(i));
        part->Slots.push_back(e.drawing.records(i));
      }
      drawing_ = std::move(part);
    }
  }
  taken_ = true;
  key_ = key;
  side_ = sideStateOf(e);
  return {drawing_, side_};
}

}  // namespace sorine
