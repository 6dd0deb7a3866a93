#pragma once
// Saving and opening drawings: the dialogs' settings, the save commands' guard, and the load
// that rebuilds the editor from a file.

#include "model/Editor.h"

namespace sorine {

inline constexpr const char* kNothingToSaveMessage = "データがまだ無いので保存は不可能です。";

// Made anew before every showing: the bitmap export shares the save dialog with its own settings.
FileDialogSettings drawingSaveDialog();
FileDialogSettings drawingOpenDialog();

// Asks for a name (one without an extension gets ".srn") and writes the drawing: the image
// control's size and the shapes the shape list names, at most the store's 1000. Cancelling
// writes nothing. Changes no editor state. A file that cannot be written throws Error and any
// earlier file of that name stays as it was.
void dsave(Editor& e);

// The save button and menu item (SpeedButton3Click, N1Click): with an empty shape list, shows
// kNothingToSaveMessage and opens no dialog; otherwise dsave.
void saveCommand(Editor& e);

// Asks for a drawing file (a name that does not exist and has no extension gets ".srn"), reads
// and checks all of it, then shows the image window and rebuilds the editor from it: canvas
// size, a new white surface, the store (slots above the file's shapes emptied), the shape list
// with the last shape selected and copied into the buffer, the node selector, edit mode, and a
// repaint. Cancelling changes nothing. A file that cannot be read or is refused throws Error
// before anything changes.
void dload(Editor& e);

}  // namespace sorine
