#include "files/DrawingFile.h"

#include <algorithm>
#include <iterator>

#include "files/ByteReader.h"
#include "files/ByteWriter.h"
#include "files/ReadRefusals.h"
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

// A refused file, named with the reason.
struct Refused {
  std::string message;
};
[[noreturn]] void refuse(const std::string& fileName, const std::string& reason) {
  throw Refused{cannotOpen(fileName, reason)};
}

// "ファイルが<where>の途中で終わっています（39バイト、40バイト必要）。"
std::string endsInside(const char* where, size_t have, size_t need) {
  return std::string("ファイルが") + where + "の途中で終わっています（" + std::to_string(have) +
         "バイト、" + std::to_string(need) + "バイト必要）。";
}

void checkCanvasSide(const std::string& fileName, const char* side, int32_t v) {
  if (!isCanvasSide(v))
    refuse(fileName,
           outsideRange(std::string("キャンバスの") + side, v, kMinCanvasSide, kMaxCanvasSide));
}

// Header, directory and node records of `shapes` slots; headOf(i) gives slot i's directory
// entry, nodeOf(i, k) its node k.
template <class HeadOf, class NodeOf>
std::vector<uint8_t> encode(int32_t width, int32_t height, size_t shapes, HeadOf headOf,
                            NodeOf nodeOf) {
  ByteWriter out;
  size_t nodes = 0;
  for (size_t i = 0; i < shapes; ++i) nodes += clampNodeCount(headOf(i).Count);
  out.reserve(kDrawHeadBytes + kShapeHeadBytes * shapes + kNodeBytes * nodes);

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
  out.i32(static_cast<int32_t>(shapes) - 1);

  for (size_t i = 0; i < shapes; ++i) {
    out.i32(headOf(i).Count);
    out.i32(headOf(i).Reserved);
  }
  for (size_t i = 0; i < shapes; ++i)
    for (int k = 0; k < clampNodeCount(headOf(i).Count); ++k) writeNode(out, nodeOf(i, k));
  return out.take();
}

}  // namespace

std::vector<uint8_t> encodeDrawing(int32_t width, int32_t height, std::span<const TShapeHead> heads,
                                   std::span<const NodeArray> slots) {
  return encode(
      width, height, heads.size(), [&](size_t i) -> const TShapeHead& { return heads[i]; },
      [&](size_t i, int k) -> const TBItem& { return slots[i][k]; });
}

std::vector<uint8_t> encodeDrawing(int32_t width, int32_t height, const Drawing& drawing,
                                   int shapes) {
  return encode(
      width, height, static_cast<size_t>(clampShapeCount(shapes)),
      [&](size_t i) -> const TShapeHead& { return drawing.head(static_cast<int>(i)); },
      [&](size_t i, int k) -> const TBItem& { return drawing.records(static_cast<int>(i))[k]; });
}

namespace {

DrawingContents parse(std::span<const uint8_t> bytes, const std::string& fileName) {
  if (bytes.size() < kDrawHeadBytes)
    refuse(fileName, endsInside("ヘッダー", bytes.size(), kDrawHeadBytes));

  DrawingContents d;
  ByteReader header(bytes, kWidthOffset);
  d.Width = header.i32();
  d.Height = header.i32();
  const int32_t lastIndex = ByteReader(bytes, kLastIndexOffset).i32();
  if (lastIndex == -1) refuse(fileName, "形状が一つもありません。");
  if (!isShapeIndex(lastIndex))
    refuse(fileName, outsideRange("形状の数", static_cast<int64_t>(lastIndex) + 1, 1, kMaxShapes));
  checkCanvasSide(fileName, "幅", d.Width);
  checkCanvasSide(fileName, "高さ", d.Height);

  const size_t shapes = static_cast<size_t>(lastIndex) + 1;
  const size_t directoryEnd = kDrawHeadBytes + kShapeHeadBytes * shapes;
  if (bytes.size() < directoryEnd)
    refuse(fileName, endsInside("形状一覧", bytes.size(), directoryEnd));

  ByteReader in(bytes, kDrawHeadBytes);
  d.Heads.resize(shapes);
  size_t nodes = 0;
  for (size_t i = 0; i < shapes; ++i) {
    TShapeHead& h = d.Heads[i];
    h.Count = in.i32();
    h.Reserved = in.i32();
    if (h.Count < 0 || h.Count > kMaxNodes)
      refuse(fileName, outsideRange("形状 " + std::to_string(i + 1) + " のポイント数", h.Count, 0,
                                    kMaxNodes));
    nodes += static_cast<size_t>(h.Count);
  }
  const size_t end = directoryEnd + kNodeBytes * nodes;
  if (bytes.size() < end) refuse(fileName, endsInside("ポイントデータ", bytes.size(), end));

  d.Slots.resize(shapes);
  for (size_t i = 0; i < shapes; ++i)
    for (int k = 0; k < d.Heads[i].Count; ++k) d.Slots[i][k] = readNode(in);
  return d;
}

}  // namespace

bool startsAsDrawing(std::span<const uint8_t> bytes) {
  constexpr uint8_t kMagic[] = {3, 'S', 'R', 'N'};
  const size_t n = std::min(bytes.size(), std::size(kMagic));
  return std::equal(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(n), kMagic);
}

Result<DrawingContents> decodeDrawing(std::span<const uint8_t> bytes, const std::string& fileName) {
  try {
    return parse(bytes, fileName);
  } catch (const Refused& refused) {
    // The reader takes any identifier; only the reason given for a refusal looks at it, so that
    // a picture or a text opened by mistake is not reported as a drawing with odd numbers.
    if (!startsAsDrawing(bytes))
      return Result<DrawingContents>::refused(cannotOpen(fileName, kNotADrawingReason));
    return Result<DrawingContents>::refused(refused.message);
  }
}

void storeContents(const DrawingContents& d, Drawing& drawing) {
  const int last = d.lastIndex();
  // Slots after the last are emptied so that no shape of an earlier drawing is drawn from them.
  drawing.clear();
  for (int i = 0; i <= last; ++i)
    drawing.setShape(i, std::span(d.Slots[i]).first(static_cast<size_t>(d.Heads[i].Count)),
                     d.Heads[i].Reserved);
  // A file of 1000 shapes fills the store; the next commit is then refused as the list is full.
  drawing.setShapeCount(last + 1);
}

void writeNodeRecord(ByteWriter& out, const TBItem& node) {
  writeNode(out, node);
}

TBItem readNodeRecord(ByteReader& in) {
  return readNode(in);
}

}  // namespace sorine
