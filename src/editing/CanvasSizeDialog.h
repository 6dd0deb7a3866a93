#pragma once
// The canvas size dialog's logic: presets, custom sizes and applying a size.

#include <string>

#include "editor/Editor.h"
#include "model/Capacity.h"
#include "model/ConstantText.h"
#include "model/Result.h"

namespace sorine {

inline constexpr const char* kNeedSizeMessage = "サイズを入力して下さい。";
inline constexpr int kCustomSizeItem = 4;
inline constexpr auto kSizeRangeText = ConstantText("幅と高さは") + decimal<kMinCanvasSide>() +
                                       "から" + decimal<kMaxCanvasSide>() +
                                       "までの整数で入力して下さい。";
inline constexpr const char* kSizeRangeMessage = kSizeRangeText.c_str();

// The user moved the preset selection to another item: presets fill both texts, "カスタム"
// keeps them.
void RadioGroup1Click(SizeDialogControls& d, int itemIndex);
// "決定". Done when the size was applied (the dialog then closes). A custom size with an empty
// text, or a size out of range, is refused with its message; a text that is not an integer
// throws Error (the width is converted and applied before the height is looked at). A size the
// memory cannot hold throws Error and changes nothing.
Outcome SizeButton1Click(Editor& e);

}  // namespace sorine
