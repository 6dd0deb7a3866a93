#pragma once
// The exit dialog's "実行" button: one last save before the program ends.

#include "editor/Editor.h"
#include "model/Result.h"

namespace sorine {

inline constexpr int kExitSaveDrawingItem = 0;   // "ソリネ形式データーを保存"
inline constexpr int kExitExportBitmapItem = 1;  // "出力結果をBitMap画像に保存"

// Button1Click of the exit dialog, before it closes: with at least one shape listed, saves the
// drawing (dsave) or exports the bitmap (bsave) as Form5.ItemIndex chooses; with none, does
// nothing. A cancelled file dialog is no error. A write failure throws Error and an export refused
// because the image window is hidden comes back refused: either way the window keeps the dialog
// open instead of closing it, so that another choice can be made.
Outcome exitButton1Click(Editor& e);

}  // namespace sorine
