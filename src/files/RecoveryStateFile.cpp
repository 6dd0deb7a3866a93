/*
 * Turns the editor's state into the bytes of a side file and back, with no file access of its own.
 * Encoding writes the fixed fields, the text and the node buffer, then appends a digest seeded
 * with the drawing's digest. Decoding runs in two stages: parse() settles everything the bytes
 * alone can show, then misfit() compares the result with the drawing, relying on the ranges
 * parse() has checked. Both directions must keep the same field order, and a refusal at either
 * stage comes back as a Result holding the message.
 */
#include "files/RecoveryStateFile.h"

#include <string_view>

#include "files/ByteReader.h"
#include "files/ByteWriter.h"
#include "files/DrawingFile.h"
#include "files/ReadRefusals.h"
#include "model/Capacity.h"

namespace sorine {

namespace {

constexpr std::string_view kMagic = "SRNSTATE";
constexpr uint32_t kFormat = 2;
// Magic, format, twelve int32 fields and the text length: 8 + 4 + 48 + 4 = 64, so the text starts
// at byte 64.
constexpr size_t kFixedBytes = 8 + 4 + 12 * 4 + 4;  // up to the text's length
constexpr size_t kBufferBytes = kMaxNodes * kNodeBytes;
constexpr size_t kDigestBytes = 8;

// Carries a finished message out of the nested checks; decodeRecoveryState() catches it and turns
// it into a refused Result.
struct Refused {
  std::string message;
};

// Both bounds are inclusive. The int64_t parameters let the unsigned text length pass through
// without turning negative.
void checkRange(const std::string& fileName, const char* what, int64_t v, int64_t lo, int64_t hi) {
  if (v < lo || v > hi) throw Refused{cannotOpen(fileName, outsideRange(what, v, lo, hi))};
}

[[noreturn]] void refuse(const std::string& fileName, const std::string& reason) {
  throw Refused{cannotOpen(fileName, reason)};
}

// The digest at the end of a side file of `size` bytes.
uint64_t storedDigest(std::span<const uint8_t> bytes) {
  // Needs at least kDigestBytes bytes, or the subtraction wraps; parse() calls this only after the
  // exact length check.
  ByteReader in(bytes, bytes.size() - kDigestBytes);
  const uint64_t low = in.u32();
  return low | (static_cast<uint64_t>(in.u32()) << 32);
}

RecoveryState parse(std::span<const uint8_t> bytes, uint64_t drawingDigest,
                    const std::string& fileName) {
  // Must come first: the magic comparison and the thirteen reads below take these 64 bytes for
  // granted.
  if (bytes.size() < kFixedBytes) refuse(fileName, "回復用の情報が途中で終わっています。");
  if (std::string_view(reinterpret_cast<const char*>(bytes.data()), kMagic.size()) != kMagic)
    refuse(fileName, "回復用の情報ではありません。");
  ByteReader in(bytes, kMagic.size());
  if (in.u32() != kFormat) refuse(fileName, "この版では読めない回復用の情報です。");

  RecoveryState s;
  s.Shapes = in.i32();
  s.Width = in.i32();
  s.Height = in.i32();
  s.Mode = in.i32();
  s.Adding = in.i32();
  s.Selected = in.i32();
  s.SelPoint = in.i32();
  s.CurrentNode = in.i32();
  s.ChoiceCount = in.i32();
  s.ChoiceIndex = in.i32();
  s.LaidCount = in.i32();
  s.BCount = in.i32();
  const uint32_t textBytes = in.u32();

  checkRange(fileName, "形状の数", s.Shapes, 0, kMaxShapes);
  checkRange(fileName, "キャンバスの幅", s.Width, kMinCanvasSide, kMaxCanvasSide);
  checkRange(fileName, "キャンバスの高さ", s.Height, kMinCanvasSide, kMaxCanvasSide);
  checkRange(fileName, "モード", s.Mode, 0, 1);
  checkRange(fileName, "追加の状態", s.Adding, 0, 1);
  // The upper bound depends on Shapes, checked above. With 0 shapes the range is -1 to -1, so only
  // "no selection" passes.
  checkRange(fileName, "選択中の形状", s.Selected, -1, s.Shapes - 1);
  checkRange(fileName, "選択ポイント", s.SelPoint, -1, kMaxNodes - 1);
  checkRange(fileName, "現在のポイント", s.CurrentNode, -1, kMaxNodes - 1);
  checkRange(fileName, "ポイント番号の数", s.ChoiceCount, 0, kMaxNodes);
  checkRange(fileName, "選択中のポイント番号", s.ChoiceIndex, -1, s.ChoiceCount - 1);
  checkRange(fileName, "追加中のポイント数", s.LaidCount, -1, kMaxNodes);
  checkRange(fileName, "編集中のポイント数", s.BCount, 0, kMaxNodes);
  checkRange(fileName, "ポイント番号の文字数", textBytes, 0, kMaxChoiceTextBytes);
  // The text length is already at most kMaxChoiceTextBytes, so the sum cannot overflow. Equality
  // refuses trailing bytes as well as missing ones.
  if (bytes.size() != kFixedBytes + textBytes + kBufferBytes + kDigestBytes)
    refuse(fileName, "回復用の情報の長さが合いません。");
  // The namespace is spelled out because the parameter drawingDigest hides the function of that
  // name.
  if (storedDigest(bytes) !=
      sorine::drawingDigest(bytes.first(bytes.size() - kDigestBytes), drawingDigest))
    refuse(fileName, "回復用の情報が図面と合わないか、壊れています。");

  // Copies straight from the bytes without moving the reader, hence the skip before the node
  // records.
  s.ChoiceText.assign(reinterpret_cast<const char*>(bytes.data()) + in.position(), textBytes);
  in.skip(textBytes);
  for (TBItem& node : s.BItem) node = readNodeRecord(in);
  return s;
}

}  // namespace

std::vector<uint8_t> encodeRecoveryState(const RecoveryState& s, uint64_t drawingDigest) {
  // Cuts by bytes, so that the reader's length limit holds; a multibyte character at the limit may
  // be split.
  const std::string_view text = std::string_view(s.ChoiceText).substr(0, kMaxChoiceTextBytes);
  ByteWriter out;
  out.reserve(kFixedBytes + text.size() + kBufferBytes + kDigestBytes);
  out.text(kMagic);
  out.u32(kFormat);
  out.i32(s.Shapes);
  // This order must match the reads in parse(). Values are written unchecked, and one out of range
  // makes the file refused on reading.
  for (const int32_t v : {s.Width, s.Height, s.Mode, s.Adding, s.Selected, s.SelPoint,
                          s.CurrentNode, s.ChoiceCount, s.ChoiceIndex, s.LaidCount, s.BCount})
    out.i32(v);
  out.u32(static_cast<uint32_t>(text.size()));
  out.text(text);
  for (const TBItem& node : s.BItem) writeNodeRecord(out, node);
  std::vector<uint8_t> bytes = out.take();
  // Taken before the tail is appended, since the digest does not cover itself.
  const uint64_t digest = sorine::drawingDigest(bytes, drawingDigest);
  ByteWriter end;
  end.u32(static_cast<uint32_t>(digest));
  end.u32(static_cast<uint32_t>(digest >> 32));
  const std::vector<uint8_t> tail = end.take();
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

Result<RecoveryState> decodeRecoveryState(std::span<const uint8_t> bytes,
                                          const DrawingContents* drawing, uint64_t drawingDigest,
                                          const std::string& fileName) {
  try {
    RecoveryState s = parse(bytes, drawingDigest, fileName);
    // Has to follow parse(): misfit() uses Selected and SelPoint as indexes.
    if (const std::string reason = misfit(s, drawing); !reason.empty()) refuse(fileName, reason);
    return s;
  } catch (const Refused& refused) {
    return Result<RecoveryState>::refused(refused.message);
  }
}

std::string misfit(const RecoveryState& s, const DrawingContents* d) {
  // Without a drawing, Shapes must be 0, which the range check turns into Selected -1; d is then
  // not dereferenced below.
  const int32_t shapes = d ? static_cast<int32_t>(d->Heads.size()) : 0;
  if (s.Shapes != shapes)
    return "形状の数 " + std::to_string(s.Shapes) + " が図面の " + std::to_string(shapes) +
           " と合いません。";
  if (d && (s.Width != d->Width || s.Height != d->Height))
    return "キャンバスの大きさ " + std::to_string(s.Width) + " × " + std::to_string(s.Height) +
           " が図面の " + std::to_string(d->Width) + " × " + std::to_string(d->Height) +
           " と合いません。";
  // Selected is -1 or a shape of the drawing (its range).
  const int32_t nodes = s.Selected >= 0 ? d->Heads[static_cast<size_t>(s.Selected)].Count : 0;
  if (s.ChoiceCount != nodes)
    return "ポイント番号の数 " + std::to_string(s.ChoiceCount) + " が選択中の形状のポイント数 " +
           std::to_string(nodes) + " と合いません。";
  if (s.SelPoint == -1) return {};
  // For a selected shape of 4 nodes, 0 to 3 pass and 4 is refused. Without a selection nodes is 0,
  // so any node is refused here, before Selected serves as an index.
  if (s.SelPoint >= nodes)
    return "選択ポイント " + std::to_string(s.SelPoint) + " は選択中の形状にありません。";
  if (s.BItem[static_cast<size_t>(s.SelPoint)] !=
      d->Slots[static_cast<size_t>(s.Selected)][static_cast<size_t>(s.SelPoint)])
    return "選択ポイント " + std::to_string(s.SelPoint) + " が図面の曲線の上にありません。";
  return {};
}

uint64_t drawingDigest(std::span<const uint8_t> bytes, uint64_t from) {
  // Starting from an earlier result continues it, so digesting A and then B equals digesting A
  // followed by B. Empty input returns `from` unchanged, and the multiplication wraps modulo 2^64.
  uint64_t h = from;
  for (const uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ull;
  return h;
}

}  // namespace sorine
