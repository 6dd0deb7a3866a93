#include "files/DrawingFile.h"

#include <algorithm>

#include "files/ByteReader.h"
#include "files/ByteWriter.h"
#include "model/Error.h"
#include "render/Color.h"

namespace sorine {

namespace {

constexpr size_t kWidthOffset = 16;
constexpr size_t kLastIndexOffset = 36;

void writeNode(ByteWriter& out, const TBItem& n) {
  out.i32(n.X);
  out.i32(n.Y);
  out.i32(n.H0X);
  out.i32(n.H0Y);
  out.i32(n.H1X);
  out.i32(n.H1Y);
  out.i32(n.Kind);
  out.u8(n.Split);
  for (uint8_t b : n.Reserved) out.u8(b);
}

TBItem readNode(ByteReader& in) {
  TBItem n;
  n.X = in.i32();
  n.Y = in.i32();
  n.H0X = in.i32();
  n.H0Y = in.i32();
  n.H1X = in.i32();
  n.H1Y = in.i32();
  n.Kind = in.i32();
  n.Split = in.u8();
  for (uint8_t& b : n.Reserved) b = in.u8();
  return n;
}

[[noreturn]] void refuse(const std::string& fileName, const std::string& reason) {
  throw Error("Cannot open \"" + fileName + "\": " + reason);
}

std::string bytesNeeded(size_t have, size_t need) {
  return " (" + std::to_string(have) + " bytes, " + std::to_string(need) + " needed)";
}

void checkCanvasSide(const std::string& fileName, const char* side, int32_t v) {
  if (!isCanvasSide(v))
    refuse(fileName, std::string("the canvas ") + side + " " + std::to_string(v) + " is outside " +
                         std::to_string(kMinCanvasSide) + " .. " + std::to_string(kMaxCanvasSide));
}

}  // namespace

std::vector<uint8_t> encodeDrawing(int32_t width, int32_t height, std::span<const TShapeHead> heads,
                                   std::span<const NodeArray> slots) {
  ByteWriter out;
  size_t nodes = 0;
  for (const TShapeHead& h : heads) nodes += clampNodeCount(h.Count);
  out.reserve(kDrawHeadBytes + kShapeHeadBytes * heads.size() + kNodeBytes * nodes);

  out.u8(3);
  out.text("SRN");
  out.zeros(2);
  out.u8(4);
  out.text("ZERO");
  out.zeros(5);
  out.i32(width);
  out.i32(height);
  out.u32(kWhite);    // BackColor
  out.u32(kBlack);    // LineColor
  out.u32(kFuchsia);  // MarkColor
  out.i32(static_cast<int32_t>(heads.size()) - 1);

  for (const TShapeHead& h : heads) {
    out.i32(h.Count);
    out.i32(h.Reserved);
  }
  for (size_t i = 0; i < heads.size(); ++i)
    for (int k = 0; k < clampNodeCount(heads[i].Count); ++k) writeNode(out, slots[i][k]);
  return out.take();
}

DrawingContents decodeDrawing(std::span<const uint8_t> bytes, const std::string& fileName) {
  if (bytes.size() < kDrawHeadBytes)
    refuse(fileName, "the file ends inside the header" + bytesNeeded(bytes.size(), kDrawHeadBytes));

  DrawingContents d;
  ByteReader header(bytes, kWidthOffset);
  d.Width = header.i32();
  d.Height = header.i32();
  const int32_t lastIndex = ByteReader(bytes, kLastIndexOffset).i32();
  if (lastIndex == -1) refuse(fileName, "the drawing holds no shapes");
  if (!isShapeIndex(lastIndex))
    refuse(fileName, "the shape count " + std::to_string(static_cast<int64_t>(lastIndex) + 1) +
                         " is outside 1 .. " + std::to_string(kMaxShapes));
  checkCanvasSide(fileName, "width", d.Width);
  checkCanvasSide(fileName, "height", d.Height);

  const size_t shapes = static_cast<size_t>(lastIndex) + 1;
  const size_t directoryEnd = kDrawHeadBytes + kShapeHeadBytes * shapes;
  if (bytes.size() < directoryEnd)
    refuse(fileName,
           "the file ends inside the shape directory" + bytesNeeded(bytes.size(), directoryEnd));

  ByteReader in(bytes, kDrawHeadBytes);
  d.Heads.resize(shapes);
  size_t nodes = 0;
  for (size_t i = 0; i < shapes; ++i) {
    TShapeHead& h = d.Heads[i];
    h.Count = in.i32();
    h.Reserved = in.i32();
    if (h.Count < 0 || h.Count > kMaxNodes)
      refuse(fileName, "shape " + std::to_string(i + 1) + " has " + std::to_string(h.Count) +
                           " nodes, outside 0 .. " + std::to_string(kMaxNodes));
    nodes += static_cast<size_t>(h.Count);
  }
  const size_t end = directoryEnd + kNodeBytes * nodes;
  if (bytes.size() < end)
    refuse(fileName, "the file ends inside the node records" + bytesNeeded(bytes.size(), end));

  d.Slots.resize(shapes);
  for (size_t i = 0; i < shapes; ++i)
    for (int k = 0; k < d.Heads[i].Count; ++k) d.Slots[i][k] = readNode(in);
  return d;
}

}  // namespace sorine
