// libFuzzer target for the drawing file reader. Every input must either be refused with Error or
// decode into contents that keep the reader's checks and that write back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <span>

#include "files/DrawingFile.h"
#include "model/Error.h"

namespace {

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
  sorine::DrawingContents d;
  try {
    d = sorine::decodeDrawing(input, "fuzz.srn");
  } catch (const sorine::Error&) {
    return 0;
  }
  if (!keepsTheChecks(d) || !writesBackTheSameBytes(d, input)) __builtin_trap();
  return 0;
}
