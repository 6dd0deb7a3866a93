/*
 * Converts a shape between the drawing's node records and the clipboard's three forms. Copying
 * builds all the forms from the same nodes, so they describe one shape. Pasting looks for the
 * program's own records, then SVG, then text, and the first form present decides the result: if it
 * is refused, the paste ends there and no poorer form is tried. SVG is first reduced to its path
 * data, so both foreign forms end in the same path reader.
 */
#include "files/ShapeClipboard.h"

#include <string_view>

#include "files/ByteReader.h"
#include "files/ByteWriter.h"
#include "files/DrawingFile.h"
#include "files/PathDataReader.h"
#include "files/SvgFile.h"
#include "files/SvgPathReader.h"

namespace sorine {

namespace {

constexpr std::string_view kMagic = "SRNSHAPE";
constexpr size_t kHeadBytes = kMagic.size() + kShapeHeadBytes;

Result<ClipboardShape> refused(const std::string& reason) {
  return Result<ClipboardShape>::refused(kCannotPasteText + reason);
}

// The nodes read from path data, as a shape of that many nodes.
Result<ClipboardShape> fromPathData(std::string_view data) {
  auto nodes = readPathData(data);
  if (!nodes) return refused(nodes.outcome().message());
  ClipboardShape shape;
  shape.head.Count = static_cast<int32_t>(nodes.value().size());
  shape.nodes = std::move(nodes.value());
  return shape;
}

Result<ClipboardShape> fromSvg(std::string_view svg) {
  const auto data = svgPathOf(svg);
  if (!data) return refused(data.outcome().message());
  return fromPathData(data.value());
}

// Text that starts as markup is taken for an SVG picture, anything else for path data.
Result<ClipboardShape> fromText(std::string_view text) {
  // Leading blanks are skipped only for this test: "  <svg" gives first = 2 and goes to fromSvg.
  // Blank text gives npos and is left to the path reader.
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && text[first] == '<') return fromSvg(text);
  return fromPathData(text);
}

}  // namespace

// head.Count is written as given and must equal nodes.size(), or decodeShapeRecords refuses the
// bytes for their length.
std::string encodeShapeRecords(const TShapeHead& head, std::span<const TBItem> nodes) {
  ByteWriter out;
  out.text(kMagic);
  out.i32(head.Count);
  out.i32(head.Reserved);
  for (const TBItem& n : nodes) writeNodeRecord(out, n);
  const auto& bytes = out.bytes();
  return std::string(bytes.begin(), bytes.end());
}

Result<ClipboardShape> decodeShapeRecords(std::string_view bytes) {
  constexpr const char* kBroken = "ソリネの形状データが壊れています。";
  if (bytes.size() < kHeadBytes || !bytes.starts_with(kMagic))
    return Result<ClipboardShape>::refused(kBroken);
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  ByteReader in(data, kMagic.size());
  ClipboardShape shape;
  shape.head.Count = in.i32();
  shape.head.Reserved = in.i32();
  const int64_t count = shape.head.Count;
  // The sign is tested first, since a negative count would become huge as uint64_t. The exact
  // length, kHeadBytes + 96 for three nodes, keeps the loop below within the data and refuses
  // trailing bytes.
  if (count < 0 || bytes.size() != kHeadBytes + static_cast<uint64_t>(count) * kNodeBytes)
    return Result<ClipboardShape>::refused(kBroken);
  if (count > kMaxNodes) return Result<ClipboardShape>::refused(tooManyNodesReason(count));
  for (int64_t k = 0; k < count; ++k) shape.nodes.push_back(readNodeRecord(in));
  return shape;
}

ClipboardForms shapeForms(int32_t width, int32_t height, const Drawing& drawing, int slot) {
  const std::span<const TBItem> nodes = drawing.nodes(slot);
  return {encodeShapeRecords(drawing.head(slot), nodes), encodeShapeSvg(width, height, nodes, slot),
          svgPathData(nodes)};
}

Result<ClipboardShape> shapeFromClipboard(const ClipboardForms& forms) {
  if (forms.shape) {
    auto shape = decodeShapeRecords(*forms.shape);
    // The decoder's reason stands alone, so refused() puts the clipboard text before it.
    if (!shape) return refused(shape.outcome().message());
    return shape;
  }
  if (forms.svg) return fromSvg(*forms.svg);
  if (forms.text) return fromText(*forms.text);
  return Result<ClipboardShape>::refused(kNothingToPasteMessage);
}

}  // namespace sorine
