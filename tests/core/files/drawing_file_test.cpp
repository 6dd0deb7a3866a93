// The drawing file's bytes: exact layout, round trip and the reader's refusals.

#include "files/DrawingFile.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "files/FilesFixture.h"
#include "model/Error.h"

namespace sorine {
namespace {

using testing::putI32;
using testing::sampleNode;

struct SmallDrawing {
  std::vector<TShapeHead> heads;
  std::vector<NodeArray> slots;
};

// `counts.size()` shapes of sample nodes, each with a distinct Reserved value.
SmallDrawing drawingOf(const std::vector<int>& counts) {
  SmallDrawing d;
  for (size_t i = 0; i < counts.size(); ++i) {
    d.heads.push_back({counts[i], static_cast<int32_t>(0x11110000 + i)});
    NodeArray nodes{};
    for (int k = 0; k < counts[i]; ++k) nodes[k] = sampleNode(static_cast<int>(i) * 100 + k);
    d.slots.push_back(nodes);
  }
  return d;
}

std::vector<uint8_t> encode(const SmallDrawing& d, int32_t w = 320, int32_t h = 320) {
  return encodeDrawing(w, h, d.heads, d.slots);
}

TEST(DrawingFile, OneThreeNodeShapeOn320Is144BytesWithTheDocumentedHeader) {
  SmallDrawing d = drawingOf({3});
  d.heads[0].Reserved = 0;
  d.slots[0][0] = TBItem{1, -2, 0x01020304, 4, 5, 6, nkNone, 1, {7, 8, 9}};
  const std::vector<uint8_t> bytes = encode(d);

  ASSERT_EQ(bytes.size(), 144u);
  const std::vector<uint8_t> header = {0x03, 0x53, 0x52, 0x4E, 0x00, 0x00, 0x04, 0x5A, 0x45, 0x52,
                                       0x4F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x01, 0x00, 0x00,
                                       0x40, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,
                                       0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40), header);
  const std::vector<uint8_t> directory = {0x03, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 40, bytes.begin() + 48), directory);
  const std::vector<uint8_t> firstNode = {0x01, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02,
                                          0x01, 4, 0, 0, 0,    5,    0,    0,    0,    6,    0,
                                          0,    0, 3, 0, 0,    0,    1,    7,    8,    9};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 48, bytes.begin() + 80), firstNode);
}

TEST(DrawingFile, DecodeGivesBackEveryRecordOfWhatWasEncoded) {
  const SmallDrawing d = drawingOf({3, 0, 50, 1, 49});
  const DrawingContents back = decodeDrawing(encode(d, 640, 400), "a.srn");
  EXPECT_EQ(back.Width, 640);
  EXPECT_EQ(back.Height, 400);
  EXPECT_EQ(back.lastIndex(), 4);
  EXPECT_EQ(back.Heads, d.heads);
  EXPECT_TRUE(back.Slots == d.slots);
  EXPECT_EQ(encode(drawingOf({3, 0, 50, 1, 49}), 640, 400),
            encodeDrawing(back.Width, back.Height, back.Heads, back.Slots));
}

TEST(DrawingFile, ReaderIgnoresIdentifiersColoursAndTrailingBytes) {
  std::vector<uint8_t> bytes = encode(drawingOf({2, 4}));
  for (size_t i : {0, 1, 4, 5, 6, 9, 12, 24, 28, 33}) bytes[i] ^= 0x5A;  // not "SRN"/"ZERO"
  bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
  const DrawingContents back = decodeDrawing(bytes, "odd.srn");
  EXPECT_EQ(back.Heads, drawingOf({2, 4}).heads);
  EXPECT_TRUE(back.Slots == drawingOf({2, 4}).slots);
}

TEST(DrawingFile, LargestDrawingRoundTrips) {
  const SmallDrawing d = drawingOf(std::vector<int>(kMaxShapes, kMaxNodes));
  const std::vector<uint8_t> bytes = encode(d, kMaxCanvasSide, kMinCanvasSide);
  EXPECT_EQ(bytes.size(), 40u + 8u * 1000u + 32u * 50000u);
  const DrawingContents back = decodeDrawing(bytes, "big.srn");
  EXPECT_EQ(back.lastIndex(), 999);
  EXPECT_TRUE(back.Slots == d.slots);
}

struct Malformed {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* reason;  // part of the message
};

std::vector<Malformed> malformedFiles() {
  const std::vector<uint8_t> good = encode(drawingOf({3, 2}));  // 40 + 16 + 160 bytes
  auto patched = [&](size_t offset, int32_t v) {
    std::vector<uint8_t> b = good;
    putI32(b, offset, v);
    return b;
  };
  auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
  return {
      {"empty", {}, "ends inside the header (0 bytes, 40 needed)"},
      {"shorter than the header", cut(39), "ends inside the header (39 bytes, 40 needed)"},
      {"cut in the directory", cut(52), "ends inside the shape directory (52 bytes, 56 needed)"},
      {"directory missing", cut(40), "ends inside the shape directory (40 bytes, 56 needed)"},
      {"cut in the node records", cut(215), "ends inside the node records (215 bytes, 216 needed)"},
      {"node records missing", cut(56), "ends inside the node records (56 bytes, 216 needed)"},
      {"LastIndex -1", patched(36, -1), "holds no shapes"},
      {"LastIndex -2", patched(36, -2), "shape count -1 is outside 1 .. 1000"},
      {"LastIndex 1000", patched(36, 1000), "shape count 1001 is outside 1 .. 1000"},
      {"LastIndex huge", patched(36, INT32_MAX), "shape count 2147483648 is outside 1 .. 1000"},
      {"LastIndex most negative", patched(36, INT32_MIN), "is outside 1 .. 1000"},
      {"Count 51", patched(48, 51), "shape 2 has 51 nodes, outside 0 .. 50"},
      {"Count negative", patched(40, -1), "shape 1 has -1 nodes, outside 0 .. 50"},
      {"Count huge", patched(40, INT32_MAX), "shape 1 has 2147483647 nodes"},
      {"width 0", patched(16, 0), "canvas width 0 is outside 1 .. 10000"},
      {"width negative", patched(16, -320), "canvas width -320 is outside"},
      {"width huge", patched(16, 10001), "canvas width 10001 is outside"},
      {"height 0", patched(20, 0), "canvas height 0 is outside"},
      {"height negative", patched(20, INT32_MIN), "canvas height -2147483648 is outside"},
      {"height huge", patched(20, 1 << 20), "canvas height 1048576 is outside"},
  };
}

TEST(DrawingFile, MalformedFilesAreRefusedWithTheFileAndTheReason) {
  for (const Malformed& m : malformedFiles()) {
    SCOPED_TRACE(m.name);
    try {
      decodeDrawing(m.bytes, "/some/dir/bad.srn");
      ADD_FAILURE() << "accepted";
    } catch (const Error& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("\"/some/dir/bad.srn\""), std::string::npos) << message;
      EXPECT_NE(message.find(m.reason), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace sorine
