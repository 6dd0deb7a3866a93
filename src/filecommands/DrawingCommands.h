#pragma once
// Saving and opening drawings: the operations on a path, and the commands that ask for the path
// in a file dialog first.

#include <cstdint>
#include <span>
#include <string>

#include "editor/Editor.h"
#include "model/Error.h"
#include "model/Result.h"

namespace sorine {

inline constexpr const char* kNothingToSaveMessage = "データがまだ無いので保存は不可能です。";

// The error of an open that lacks the memory for the drawing `name`.
Error outOfMemoryOpening(const std::string& name);

// Made anew before every showing: the bitmap export shares the save dialog with its own settings.
FileDialogSettings drawingSaveDialog();
FileDialogSettings drawingOpenDialog();

// Writes the drawing to `path`: the image control's size and the shapes the shape list names.
// Changes no editor state. A file that cannot be written throws Error and any earlier file of
// that name stays as it was.
void saveDrawing(const EditorParts& e, const std::string& path);
// Reads and checks all of `path`, then shows the image window and rebuilds the editor from it:
// canvas size, a new white surface, the store (slots above the file's shapes emptied), the shape
// list with the last shape selected and copied into the buffer, the node selector, edit mode,
// and a repaint. A refused file comes back refused; a file that cannot be read, or one whose
// drawing and canvas need more memory than there is, throws Error; either way nothing has
// changed (all the new state is made before the editor takes it).
Outcome openDrawing(EditorParts& e, EditorHost& windows, const std::string& path);
// openDrawing of a file's bytes read already (a recovery copy, read with checks of its own);
// messages name it `name`.
Outcome openDrawingBytes(EditorParts& e, EditorHost& windows, std::span<const uint8_t> bytes,
                         const std::string& name);
// openDrawing without the image window and the repaint: the editor's state as openDrawing
// leaves it, the surface white.
Outcome loadDrawing(EditorParts& e, const std::string& path);
// loadDrawing of a file's bytes read already (from standard input); messages name it `name`.
Outcome loadDrawingBytes(EditorParts& e, std::span<const uint8_t> bytes, const std::string& name);

// Opens the file the user named, as the open dialog's answer is opened: a name that does not exist
// and has no extension gets ".srn". The same checks, refusals and errors as openDrawing.
Outcome openNamed(Editor& e, const std::string& name);
// The same for loadDrawing.
Outcome loadNamed(EditorParts& e, const std::string& name);

// Asks for a name (one without an extension gets ".srn") and saves the drawing there.
// Cancelling writes nothing.
void dsave(const EditorParts& e, EditorHost& windows);
// The save button and menu item (SpeedButton3Click, N1Click): with an empty shape list, refuses
// with kNothingToSaveMessage and opens no dialog; otherwise dsave.
Outcome saveCommand(Editor& e);
// Asks for a drawing file and opens it (openNamed). Cancelling changes nothing.
Outcome dload(Editor& e);

}  // namespace sorine
