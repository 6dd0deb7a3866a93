#pragma once
// The window placement file "bezies0.cfg": the TWinPos record as six little-endian int32 values,
// 24 bytes, no header. It lives beside the executable; when that directory cannot be written it
// goes to the per-user configuration directory instead, and the copy written last is the one read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/WinPos.h"

namespace sorine {

inline constexpr const char* kPlacementFileName = "bezies0.cfg";
inline constexpr size_t kPlacementBytes = 24;
// The windows' designed positions, used when no record is found: main window top 107 left 200,
// image window 187/199, shape manager 187/536.
inline constexpr TWinPos kDesignedPlacement{107, 200, 187, 199, 187, 536};

std::vector<uint8_t> encodePlacement(const TWinPos& pos);
// The record in the first 24 bytes; nothing when there are fewer.
std::optional<TWinPos> decodePlacement(std::span<const uint8_t> bytes);

// The record of the copy written last, of exeDir's and configDir's (exeDir's when both were
// written at the same time); a copy that is missing, unreadable or short does not count. Nothing
// when neither gives one: a first start. An empty directory name is skipped.
std::optional<TWinPos> readPlacement(const std::string& exeDir, const std::string& configDir);
// Writes the record to exeDir, or when that fails to configDir (created if need be). Never
// throws: quitting must not depend on it. Returns the file written, or nothing.
std::optional<std::string> writePlacement(const TWinPos& pos, const std::string& exeDir,
                                          const std::string& configDir) noexcept;

// The directory of the running executable; empty when it cannot be found.
std::string executableDirectory();
// Where beside the executable the record is kept: exeDir, or nothing (an empty name) for an
// installed program, which keeps its record in the user's configuration directory alone and
// writes nothing under its prefix. A program is installed when its prefix holds the desktop
// entry installed with it: `installedEntry`, a path relative to exeDir
// ("../share/applications/ID.desktop"). Run from its build tree, or copied anywhere else, the
// program keeps the record beside itself.
std::string placementDirBesideExecutable(const std::string& exeDir,
                                         const std::string& installedEntry);
// $XDG_CONFIG_HOME/sorine, or $HOME/.config/sorine (a relative XDG_CONFIG_HOME is ignored, as
// the XDG rules ask); empty when neither variable helps.
std::string userConfigDirectory(const char* xdgConfigHome, const char* home);
std::string userConfigDirectory();

}  // namespace sorine
