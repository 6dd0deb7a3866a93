// libFuzzer target for the recovery copy's side file reader. Each input is taken as a side file
// going with a small drawing of three shapes; its last 8 bytes are sealed as the writer seals
// them, so that inputs reach the checks beyond the digest (an input as given is also read, and is
// refused unless its own digest is right). Every input must be refused with a message naming the
// file, or decode into a state that keeps every range, fits the drawing (misfit) and writes back
// to the same bytes. An accepted state is also restored into an editor, whose frame must draw
// within its buffers (AddressSanitizer watches). The reader throws nothing: any exception is a
// finding.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "editor/Editor.h"
#include "files/DrawingFile.h"
#include "files/RecoveryFolder.h"
#include "files/RecoveryStateFile.h"
#include "files/SafeFile.h"
#include "recovery/RecoveryRestore.h"
#include "state_fuzzer_drawing.h"

namespace {

constexpr const char* kFileName = "fuzz.state";

struct Fixture {
  sorine::DrawingContents drawing = sorine::fuzzing::smallDrawing();
  std::vector<uint8_t> drawingBytes =
      sorine::encodeDrawing(drawing.Width, drawing.Height, drawing.Heads, drawing.Slots);
  uint64_t digest = sorine::drawingDigest(drawingBytes);
  std::string folder;
  sorine::CopyPaths paths;

  Fixture() {
    char pattern[] = "/tmp/sorine-state-fuzz-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    folder = pattern;
    paths = {folder + "/copy.srn", folder + "/copy.state", folder + "/copy.lock"};
    sorine::writeFileSafely(paths.drawing, drawingBytes);
  }
};

Fixture& fixture() {
  static Fixture f;  // made once for the whole run
  return f;
}

bool keepsTheRanges(const sorine::RecoveryState& s) {
  using namespace sorine;
  return s.Shapes == 3 && isCanvasSide(s.Width) && isCanvasSide(s.Height) && s.Mode >= 0 &&
         s.Mode <= 1 && s.Adding >= 0 && s.Adding <= 1 && s.Selected >= -1 && s.Selected < 3 &&
         s.SelPoint >= -1 && s.SelPoint < kMaxNodes && s.CurrentNode >= -1 &&
         s.CurrentNode < kMaxNodes && s.ChoiceIndex >= -1 && s.ChoiceIndex < s.ChoiceCount &&
         s.LaidCount >= -1 && s.LaidCount <= kMaxNodes && s.BCount >= 0 && s.BCount <= kMaxNodes &&
         s.ChoiceText.size() <= kMaxChoiceTextBytes;
}

void check(std::span<const uint8_t> input) {
  Fixture& f = fixture();
  const auto decoded = sorine::decodeRecoveryState(input, &f.drawing, f.digest, kFileName);
  if (!decoded) {
    if (decoded.outcome().message().find(kFileName) == std::string::npos) __builtin_trap();
    return;
  }
  const sorine::RecoveryState& s = decoded.value();
  if (!keepsTheRanges(s) || !sorine::misfit(s, &f.drawing).empty()) __builtin_trap();
  const std::vector<uint8_t> again = sorine::encodeRecoveryState(s, f.digest);
  if (std::vector<uint8_t>(input.begin(), input.end()) != again) __builtin_trap();

  // Restored into an editor: the drawing, the state and a frame.
  sorine::writeFileSafely(f.paths.state, again, sorine::SaveTarget::PrivateFile);
  const auto editor = sorine::Editor::create();
  if (!sorine::restoreCopy(*editor, f.paths)) __builtin_trap();
  if (editor->buffer.nodeCount() != s.BCount || editor->pointer.selPoint() != s.SelPoint)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  check(input);
  if (size >= 8) {  // sealed for the small drawing
    std::vector<uint8_t> sealed(input.begin(), input.end());
    const uint64_t d = sorine::drawingDigest(input.first(size - 8), fixture().digest);
    for (int i = 0; i < 8; ++i) sealed[size - 8 + i] = static_cast<uint8_t>(d >> (8 * i));
    check(sealed);
  }
  return 0;
}
