#include "files/FileNames.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace sorine {

std::string withDefaultExtension(const std::string& path, const std::string& ext) {
  const std::filesystem::path p(path);
  if (!p.has_filename() || p.has_extension() || p.filename() == "." || p.filename() == "..")
    return path;
  return path + "." + ext;
}

std::string openNameWithDefaultExtension(const std::string& path, const std::string& ext) {
  // Only a name that is surely not there gets the extension; any other answer (a link loop, a
  // folder that may not be searched) keeps the name, so that opening it reports the real reason.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT) return path;
  return withDefaultExtension(path, ext);
}

}  // namespace sorine
