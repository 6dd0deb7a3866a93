#include "editing/CanvasSizeDialog.h"

#include "editor/LongWork.h"
#include "editor/Steps.h"

#include <array>
#include <charconv>
#include <new>
#include <optional>
#include <string>

#include "model/Error.h"
#include "model/Quoted.h"

namespace sorine {

namespace {

struct Preset {
  const char* width;
  const char* height;
};
constexpr std::array<Preset, 4> kPresets = {
    {{"320", "320"}, {"640", "400"}, {"640", "480"}, {"800", "600"}}};

// Decimal integer with optional leading blanks and sign; nothing else may follow.
std::optional<int> parseInteger(const std::string& text) {
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return std::nullopt;
  if (text[start] == '+') ++start;
  int value = 0;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

int toInteger(const std::string& text) {
  if (const auto value = parseInteger(text)) return *value;
  throw Error(inQuotes(text) + "は整数ではありません。");
}

}  // namespace

void RadioGroup1Click(SizeDialogControls& d, int itemIndex) {
  d.ItemIndex = itemIndex;
  if (itemIndex < 0 || itemIndex >= static_cast<int>(kPresets.size())) return;  // カスタム
  d.Edit1 = kPresets[itemIndex].width;
  d.Edit2 = kPresets[itemIndex].height;
}

Outcome SizeButton1Click(Editor& e) {
  const SizeDialogControls& d = e.controls.Form3;
  if (d.ItemIndex == kCustomSizeItem && (d.Edit1.empty() || d.Edit2.empty()))
    return Outcome::refused(kNeedSizeMessage);
  // The width is converted and applied before the height is; a height that is no integer
  // leaves the new width in place. A size out of range changes nothing.
  const int width = toInteger(d.Edit1);
  const auto height = parseInteger(d.Edit2);
  if (!isCanvasSide(width) || (height && !isCanvasSide(*height)))
    return Outcome::refused(kSizeRangeMessage);
  Canvas& c = e.canvas;
  const StepScope step(e.history, e, steps::kCanvasSize);
  const LongWork work(e.host(), isLargeArea(width, height ? *height : 0));
  try {
    if (!height) {
      c.setImage1Width(width);
      toInteger(d.Edit2);  // throws
    }
    c.resize(width, *height);
  } catch (const std::bad_alloc&) {
    throw Error("キャンバスを " + std::to_string(width) + " × " +
                std::to_string(height ? *height : c.imageHeight()) +
                " にするにはメモリーが足りません。");
  }
  e.host().showImageWindow();
  return Outcome::done();
}

}  // namespace sorine
