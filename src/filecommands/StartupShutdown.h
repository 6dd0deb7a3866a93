#pragma once
// The file work of the main window's creation and close: the window placement record and the
// working directory.

#include <string>

#include "editor/Editor.h"

namespace sorine {

// First step of the main window's creation: captures the working directory in StartDir and
// reads the placement record into WinPos (readPlacement). Returns false when no record was
// found (a first start); WinPos then holds kDesignedPlacement, so the windows keep their
// designed positions.
bool startup(Session& session, const std::string& exeDir, const std::string& configDir);

// Last step of the main window's close, after the exit dialog: takes the windows' current
// positions into WinPos, writes the record (writePlacement), sets the working directory back to
// StartDir and frees the drawing surface. Never throws; a failure to write or to change
// directory is ignored so that the program can always quit.
void ends(Session& session, Canvas& canvas, const TWinPos& current, const std::string& exeDir,
          const std::string& configDir) noexcept;

}  // namespace sorine
