#include "files/FileNames.h"

#include <filesystem>
#include <system_error>

namespace sorine {

std::string withDefaultExtension(const std::string& path, const std::string& ext) {
  const std::filesystem::path p(path);
  if (!p.has_filename() || p.has_extension() || p.filename() == "." || p.filename() == "..")
    return path;
  return path + "." + ext;
}

std::string openNameWithDefaultExtension(const std::string& path, const std::string& ext) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return path;
  return withDefaultExtension(path, ext);
}

}  // namespace sorine
