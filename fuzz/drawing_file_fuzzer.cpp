// libFuzzer target for the drawing file reader. Every input must either be refused, with a
// message naming the file, or decode into contents that keep the reader's checks and that write
// back to the same bytes. The reader throws nothing: any exception is a finding.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "files/DrawingFile.h"

namespace {

constexpr const char* kFileName = "fuzz.srn";

bool keepsTheChecks(const sorine::DrawingContents& d) {
  if (d.Heads.empty() || d.Heads.size() > sorine::kMaxShapes) return false;
  if (d.Slots.size() != d.Heads.size()) return false;
  if (!sorine::isCanvasSide(d.Width) || !sorine::isCanvasSide(d.Height)) return false;
  for (const sorine::TShapeHead& h : d.Heads)
    if (h.Count < 0 || h.Count > sorine::kMaxNodes) return false;
  return true;
}

// The written file matches the input up to its last node record, except the header bytes the
// reader ignores (identifier, name, padding and colours).
bool writesBackTheSameBytes(const sorine::DrawingContents& d, std::span<const uint8_t> input) {
  const auto again = sorine::encodeDrawing(d.Width, d.Height, d.Heads, d.Slots);
  if (again.size() > input.size()) return false;
  for (size_t i = 0; i < again.size(); ++i) {
    const bool ignored = i < 16 || (i >= 24 && i < 36);
    if (!ignored && again[i] != input[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  const sorine::Result<sorine::DrawingContents> decoded = sorine::decodeDrawing(input, kFileName);
  if (!decoded) {
    if (decoded.outcome().message().find(kFileName) == std::string::npos) __builtin_trap();
    return 0;
  }
  if (!keepsTheChecks(decoded.value()) || !writesBackTheSameBytes(decoded.value(), input))
    __builtin_trap();
  return 0;
}
