// The drawing file's bytes: exact layout, round trip and the reader's refusals.

#include "files/DrawingFile.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "files/FilesFixture.h"

namespace sorine::test {
namespace {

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
  const auto decoded = decodeDrawing(encode(d, 640, 400), "a.srn");
  ASSERT_TRUE(decoded) << decoded.outcome().message();
  const DrawingContents& back = decoded.value();
  EXPECT_EQ(back.Width, 640);
  EXPECT_EQ(back.Height, 400);
  EXPECT_EQ(back.lastIndex(), 4);
  EXPECT_EQ(back.Heads, d.heads);
  EXPECT_TRUE(back.Slots == d.slots);
  EXPECT_EQ(encode(drawingOf({3, 0, 50, 1, 49}), 640, 400),
            encodeDrawing(back.Width, back.Height, back.Heads, back.Slots));
}

// The store's slots 0 .. shapes - 1 give the bytes of the same records passed as plain data.
TEST(DrawingFile, EncodingTheStoreWritesTheSlotsItIsAskedFor) {
  const SmallDrawing d = drawingOf({3, 0, 50, 1, 49});
  Drawing drawing;
  for (int i = 0; i < 5; ++i)
    drawing.setShape(i, std::span(d.slots[i]).first(d.heads[i].Count), d.heads[i].Reserved);
  for (int shapes : {0, 1, 3, 5}) {
    const auto heads = std::span(d.heads).first(shapes);
    const auto slots = std::span(d.slots).first(shapes);
    EXPECT_EQ(encodeDrawing(640, 400, drawing, shapes), encodeDrawing(640, 400, heads, slots))
        << shapes;
  }
}

TEST(DrawingFile, ReaderIgnoresIdentifiersColoursAndTrailingBytes) {
  std::vector<uint8_t> bytes = encode(drawingOf({2, 4}));
  for (size_t i : {0, 1, 4, 5, 6, 9, 12, 24, 28, 33}) bytes[i] ^= 0x5A;  // not "SRN"/"ZERO"
  bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
  const auto back = decodeDrawing(bytes, "odd.srn");
  ASSERT_TRUE(back) << back.outcome().message();
  EXPECT_EQ(back.value().Heads, drawingOf({2, 4}).heads);
  EXPECT_TRUE(back.value().Slots == drawingOf({2, 4}).slots);
}

TEST(DrawingFile, LargestDrawingRoundTrips) {
  const SmallDrawing d = drawingOf(std::vector<int>(kMaxShapes, kMaxNodes));
  const std::vector<uint8_t> bytes = encode(d, kMaxCanvasSide, kMinCanvasSide);
  EXPECT_EQ(bytes.size(), 40u + 8u * 1000u + 32u * 50000u);
  const auto back = decodeDrawing(bytes, "big.srn");
  ASSERT_TRUE(back) << back.outcome().message();
  EXPECT_EQ(back.value().lastIndex(), 999);
  EXPECT_TRUE(back.value().Slots == d.slots);
}

TEST(DrawingFile, MalformedFilesAreRefusedWithTheFileAndTheReason) {
  for (const Malformed& m : malformedFiles()) {
    SCOPED_TRACE(m.name);
    const auto decoded = decodeDrawing(m.bytes, "/some/dir/bad.srn");
    EXPECT_FALSE(decoded) << "accepted";
    const std::string message = decoded.outcome().message();
    EXPECT_EQ(message.rfind("「/some/dir/bad.srn」を開けません。", 0), 0u) << message;
    EXPECT_NE(message.find(m.reason), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace sorine::test
