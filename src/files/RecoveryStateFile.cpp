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
constexpr uint32_t kFormat = 1;
constexpr size_t kFixedBytes = 8 + 4 + 4 + 8 + 11 * 4 + 4;  // up to the text's length
constexpr size_t kBufferBytes = kMaxNodes * kNodeBytes;

struct Refused {
  std::string message;
};

void checkRange(const std::string& fileName, const char* what, int64_t v, int64_t lo, int64_t hi) {
  if (v < lo || v > hi) throw Refused{cannotOpen(fileName, outsideRange(what, v, lo, hi))};
}

[[noreturn]] void refuse(const std::string& fileName, const char* reason) {
  throw Refused{cannotOpen(fileName, reason)};
}

RecoveryState parse(std::span<const uint8_t> bytes, const std::string& fileName) {
  if (bytes.size() < kFixedBytes) refuse(fileName, "回復用の情報が途中で終わっています。");
  if (std::string_view(reinterpret_cast<const char*>(bytes.data()), kMagic.size()) != kMagic)
    refuse(fileName, "回復用の情報ではありません。");
  ByteReader in(bytes, kMagic.size());
  if (in.u32() != kFormat) refuse(fileName, "この版では読めない回復用の情報です。");

  RecoveryState s;
  s.Shapes = in.i32();
  const uint64_t low = in.u32();
  s.DrawingDigest = low | (static_cast<uint64_t>(in.u32()) << 32);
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
  checkRange(fileName, "選択中の形状", s.Selected, -1, s.Shapes - 1);
  checkRange(fileName, "選択ポイント", s.SelPoint, -1, kMaxNodes - 1);
  checkRange(fileName, "現在のポイント", s.CurrentNode, -1, kMaxNodes - 1);
  checkRange(fileName, "ポイント番号の数", s.ChoiceCount, 0, kMaxNodes);
  checkRange(fileName, "選択中のポイント番号", s.ChoiceIndex, -1, s.ChoiceCount - 1);
  checkRange(fileName, "追加中のポイント数", s.LaidCount, -1, kMaxNodes);
  checkRange(fileName, "編集中のポイント数", s.BCount, 0, kMaxNodes);
  checkRange(fileName, "ポイント番号の文字数", textBytes, 0, kMaxChoiceTextBytes);
  if (bytes.size() != kFixedBytes + textBytes + kBufferBytes)
    refuse(fileName, "回復用の情報の長さが合いません。");

  s.ChoiceText.assign(reinterpret_cast<const char*>(bytes.data()) + in.position(), textBytes);
  in.skip(textBytes);
  for (TBItem& node : s.BItem) node = readNodeRecord(in);
  return s;
}

}  // namespace

std::vector<uint8_t> encodeRecoveryState(const RecoveryState& s) {
  const std::string_view text = std::string_view(s.ChoiceText).substr(0, kMaxChoiceTextBytes);
  ByteWriter out;
  out.reserve(kFixedBytes + text.size() + kBufferBytes);
  out.text(kMagic);
  out.u32(kFormat);
  out.i32(s.Shapes);
  out.u32(static_cast<uint32_t>(s.DrawingDigest));
  out.u32(static_cast<uint32_t>(s.DrawingDigest >> 32));
  for (const int32_t v : {s.Width, s.Height, s.Mode, s.Adding, s.Selected, s.SelPoint,
                          s.CurrentNode, s.ChoiceCount, s.ChoiceIndex, s.LaidCount, s.BCount})
    out.i32(v);
  out.u32(static_cast<uint32_t>(text.size()));
  out.text(text);
  for (const TBItem& node : s.BItem) writeNodeRecord(out, node);
  return out.take();
}

Result<RecoveryState> decodeRecoveryState(std::span<const uint8_t> bytes,
                                          const std::string& fileName) {
  try {
    return parse(bytes, fileName);
  } catch (const Refused& refused) {
    return Result<RecoveryState>::refused(refused.message);
  }
}

uint64_t drawingDigest(std::span<const uint8_t> bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (const uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ull;
  return h;
}

}  // namespace sorine
