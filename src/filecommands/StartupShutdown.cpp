#include "filecommands/StartupShutdown.h"

#include <filesystem>
#include <system_error>

#include "files/PlacementFile.h"

namespace sorine {

bool startup(Session& session, const std::string& exeDir, const std::string& configDir) {
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::current_path(ec);
  session.StartDir =
      ec ? std::string() : dir.string();  // a deleted directory: nothing to go back to
  const auto pos = readPlacement(exeDir, configDir);
  session.WinPos = pos.value_or(kDesignedPlacement);
  return pos.has_value();
}

void ends(Session& session, Canvas& canvas, const TWinPos& current, const std::string& exeDir,
          const std::string& configDir) noexcept {
  session.WinPos = current;
  writePlacement(session.WinPos, exeDir, configDir);
  if (!session.StartDir.empty()) {
    std::error_code ec;
    std::filesystem::current_path(session.StartDir, ec);
  }
  canvas.takeSurface(Surface());
}

}  // namespace sorine
