#pragma once
// Bringing a recovery copy back into the editor.

#include "editor/Editor.h"
#include "files/RecoveryFolder.h"
#include "model/Result.h"

namespace sorine {

// Rebuilds the editor from a copy: its drawing file with the same checks and the same state
// rules as opening a drawing file, then the buffer, the mode, the selected shape and node from
// its side file, and a repaint. A copy without a drawing file (no shape had been stored) gets a
// new white canvas of the side file's size, as the size dialog gives one. When the side file is
// missing, refused, not written with this drawing (the program ended between the two writes) or
// does not fit it (misfit), the drawing file alone is opened. The files are read as private files:
// a link, anything but a regular file or another user's file is refused (RefusedFile). A copy
// that cannot be opened comes back refused, or throws Error when a file cannot be read or memory
// is lacking; either way nothing has changed.
Outcome restoreCopy(Editor& e, const CopyPaths& copy);

}  // namespace sorine
