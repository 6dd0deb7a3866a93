#include "filecommands/StartupShutdown.h"

#include <filesystem>
#include <system_error>

#include "files/PlacementFile.h"

namespace sorine {

bool startup(Editor& e, const std::string& exeDir, const std::string& configDir) {
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::current_path(ec);
  e.session.StartDir =
      ec ? std::string() : dir.string();  // a deleted directory: nothing to go back to
  const auto pos = readPlacement(exeDir, configDir);
  e.session.WinPos = pos.value_or(kDesignedPlacement);
  return pos.has_value();
}

void ends(Editor& e, const TWinPos& current, const std::string& exeDir,
          const std::string& configDir) noexcept {
  e.session.WinPos = current;
  writePlacement(e.session.WinPos, exeDir, configDir);
  if (!e.session.StartDir.empty()) {
    std::error_code ec;
    std::filesystem::current_path(e.session.StartDir, ec);
  }
  e.canvas.takeSurface(Surface());
}

}  // namespace sorine
