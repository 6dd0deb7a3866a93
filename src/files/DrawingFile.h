#pragma once
// The drawing file (".srn"): a 40-byte header, one 8-byte directory entry per shape, then each
// shape's 32-byte node records in slot order, all little-endian.
//
// Header: Magic (length byte 3, "SRN"), 2 zero bytes, Name (length byte 4, "ZERO"), 5 zero bytes,
// Width, Height, BackColor, LineColor, MarkColor, LastIndex (shapes - 1), each an int32. Readers
// use only Width, Height and LastIndex.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/Capacity.h"
#include "model/Drawing.h"
#include "model/Node.h"
#include "model/Result.h"

namespace sorine {

class ByteReader;
class ByteWriter;

inline constexpr size_t kDrawHeadBytes = 40;
inline constexpr size_t kShapeHeadBytes = 8;
inline constexpr size_t kNodeBytes = 32;
// The longest file the reader can use: 1000 shapes of 50 nodes. Anything after it is ignored.
inline constexpr size_t kMaxDrawingFileBytes =
    kDrawHeadBytes + kMaxShapes * (kShapeHeadBytes + kMaxNodes * kNodeBytes);

// A drawing as a file holds it, checked: 1 to 1000 shapes, each Count 0 .. 50, canvas sides
// within isCanvasSide().
struct DrawingContents {
  int32_t Width = 0, Height = 0;
  std::vector<TShapeHead> Heads;  // one per shape, as stored (Reserved included)
  std::vector<NodeArray> Slots;   // as many as Heads; nodes at and above Count are zero

  int32_t lastIndex() const { return static_cast<int32_t>(Heads.size()) - 1; }
};

// The file's bytes for a drawing of heads.size() shapes; slot i contributes its first
// heads[i].Count nodes (kept within 0 .. 50). Every record is written field by field.
// Precondition: slots.size() == heads.size() <= kMaxShapes.
std::vector<uint8_t> encodeDrawing(int32_t width, int32_t height, std::span<const TShapeHead> heads,
                                   std::span<const NodeArray> slots);
// The file's bytes for the drawing's slots 0 .. shapes - 1 (shapes at most kMaxShapes).
std::vector<uint8_t> encodeDrawing(int32_t width, int32_t height, const Drawing& drawing,
                                   int shapes);

// The reason given for refusing a file that does not start as a drawing file does.
inline constexpr const char* kNotADrawingReason = "ソリネデータファイルではありません。";

// Whether the bytes begin with the drawing header's identifier (length byte 3, "SRN"), as far as
// there are bytes.
bool startsAsDrawing(std::span<const uint8_t> bytes);

// Parses and checks a whole file. Refuses it, with a message naming `fileName` and the reason,
// when the file is too short for what its header and directory describe, holds no shape (LastIndex
// -1) or more than 1000, a Count outside 0 .. 50, or a canvas side outside 1 .. 10000; the reason
// is kNotADrawingReason when the file does not start as a drawing does (startsAsDrawing). Bytes
// after the last node record are ignored; Magic, Name and the colours are not checked, so a file
// is accepted or refused alike whatever its identifier.
Result<DrawingContents> decodeDrawing(std::span<const uint8_t> bytes, const std::string& fileName);

// The drawing holds the contents' shapes in slots 0 .. LastIndex, with their directory entries'
// reserved words, every later slot empty, and ShapeCount LastIndex + 1.
void storeContents(const DrawingContents& d, Drawing& drawing);

// One node record as the file holds it, field by field (kNodeBytes); the reader's caller checks
// the length first.
void writeNodeRecord(ByteWriter& out, const TBItem& node);
TBItem readNodeRecord(ByteReader& in);

}  // namespace sorine
