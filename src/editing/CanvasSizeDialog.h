#pragma once
// The canvas size dialog's logic: presets, custom sizes and applying a size.

#include <string>

#include "model/Editor.h"

namespace sorine {

inline constexpr const char* kNeedSizeMessage = "サイズを入力して下さい。";
inline constexpr int kCustomSizeItem = 4;
inline constexpr const char* kSizeRangeMessage = "幅と高さは1から10000までの整数で入力して下さい。";

// The user moved the preset selection to another item: presets fill both texts, "カスタム"
// keeps them.
void RadioGroup1Click(Editor& e, int itemIndex);
// "決定". Returns true when the dialog should close (the size was applied). A custom size with
// an empty text, or a size out of range, shows a message and returns false; a text that is not
// an integer throws Error (the width is converted and applied before the height is looked at).
bool SizeButton1Click(Editor& e);

}  // namespace sorine
