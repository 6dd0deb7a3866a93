#include "files/PlacementFile.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "files/ByteReader.h"
#include "files/ByteWriter.h"
#include "files/SafeFile.h"

namespace sorine {

namespace fs = std::filesystem;

namespace {

// A record found in a folder, with the time its file was last written.
struct Found {
  TWinPos pos;
  timespec written;
};

std::optional<Found> readFrom(const std::string& dir) {
  if (dir.empty()) return std::nullopt;
  try {
    const std::string path = (fs::path(dir) / kPlacementFileName).string();
    // A longer file: its first 24 bytes.
    const auto pos = decodePlacement(readFileStart(path, kPlacementBytes));
    struct stat st {};
    if (!pos || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return Found{*pos, st.st_mtim};
  } catch (const std::exception&) {
    return std::nullopt;  // missing or unreadable: as on a first start
  }
}

bool newer(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

bool writeTo(const std::string& dir, const std::vector<uint8_t>& bytes, std::string& written) {
  if (dir.empty()) return false;
  try {
    const fs::path path = fs::path(dir) / kPlacementFileName;
    writeFileSafely(path.string(), bytes);
    written = path.string();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::vector<uint8_t> encodePlacement(const TWinPos& pos) {
  ByteWriter out;
  out.reserve(kPlacementBytes);
  for (int32_t v :
       {pos.Form1Top, pos.Form1Left, pos.Form2Top, pos.Form2Left, pos.Form4Top, pos.Form4Left})
    out.i32(v);
  return out.take();
}

std::optional<TWinPos> decodePlacement(std::span<const uint8_t> bytes) {
  if (bytes.size() < kPlacementBytes) return std::nullopt;
  ByteReader in(bytes);
  TWinPos pos;
  pos.Form1Top = in.i32();
  pos.Form1Left = in.i32();
  pos.Form2Top = in.i32();
  pos.Form2Left = in.i32();
  pos.Form4Top = in.i32();
  pos.Form4Left = in.i32();
  return pos;
}

std::optional<TWinPos> readPlacement(const std::string& exeDir, const std::string& configDir) {
  const auto beside = readFrom(exeDir);
  const auto user = readFrom(configDir);
  if (beside && user) return newer(user->written, beside->written) ? user->pos : beside->pos;
  if (beside) return beside->pos;
  if (user) return user->pos;
  return std::nullopt;
}

std::optional<std::string> writePlacement(const TWinPos& pos, const std::string& exeDir,
                                          const std::string& configDir) noexcept {
  try {
    const std::vector<uint8_t> bytes = encodePlacement(pos);
    std::string written;
    if (writeTo(exeDir, bytes, written)) return written;
    if (!configDir.empty()) {
      std::error_code ec;
      fs::create_directories(configDir, ec);
      if (writeTo(configDir, bytes, written)) return written;
    }
  } catch (const std::exception&) {
    // Out of memory building a path: nothing written, and the program still quits.
  }
  return std::nullopt;
}

std::string executableDirectory() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::string placementDirBesideExecutable(const std::string& exeDir,
                                         const std::string& installedEntry) {
  if (exeDir.empty() || installedEntry.empty()) return exeDir;
  std::error_code ec;
  return fs::is_regular_file(fs::path(exeDir) / installedEntry, ec) ? std::string() : exeDir;
}

std::string userConfigDirectory(const char* xdgConfigHome, const char* home) {
  if (xdgConfigHome && fs::path(xdgConfigHome).is_absolute())
    return (fs::path(xdgConfigHome) / "sorine").string();
  if (home && *home) return (fs::path(home) / ".config" / "sorine").string();
  return {};
}

std::string userConfigDirectory() {
  return userConfigDirectory(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace sorine
