#include "files/RecoveryFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>

#include "model/Error.h"
#include "model/Quoted.h"

namespace sorine {

namespace fs = std::filesystem;

namespace {

constexpr char kIdPrefix[] = "copy-";
constexpr size_t kIdLetters = 12;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr char kLockSuffix[] = ".lock";
constexpr char kTakingSuffix[] = ".taking";  // a lock file before it is locked

std::string systemReason(int err) {
  char buffer[256];
  return ::strerror_r(err, buffer, sizeof buffer);
}

std::string newId() {
  std::random_device source;
  std::uniform_int_distribution<size_t> letter(0, sizeof kLetters - 2);
  std::string id = kIdPrefix;
  for (size_t i = 0; i < kIdLetters; ++i) id += kLetters[letter(source)];
  return id;
}

// The id of a lock file's name ("copy-….lock"); empty for any other name.
std::string idOfLockFile(const std::string& name) {
  const size_t suffix = sizeof kLockSuffix - 1;
  if (name.size() <= suffix || !name.starts_with(kIdPrefix) || !name.ends_with(kLockSuffix))
    return {};
  return name.substr(0, name.size() - suffix);
}

// When the file was last written; nothing when it is not there.
std::optional<std::time_t> writtenAt(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return st.st_mtime;
}

// Whether the open file `fd` is still the one named `path` (another program may have removed the
// name, and even made a new file under it, between our open and our lock).
bool stillNamed(int fd, const std::string& path) {
  struct stat opened {
  }, named{};
  return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

std::string recoveryFolder(const char* xdgStateHome, const char* home) {
  if (xdgStateHome && fs::path(xdgStateHome).is_absolute())
    return (fs::path(xdgStateHome) / "sorine").string();
  if (home && *home) return (fs::path(home) / ".local" / "state" / "sorine").string();
  return {};
}

std::string recoveryFolder() {
  return recoveryFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

CopyLock& CopyLock::operator=(CopyLock&& other) noexcept {
  if (this == &other) return *this;
  release();
  folder_ = std::move(other.folder_);
  id_ = std::move(other.id_);
  fd_ = std::exchange(other.fd_, -1);
  return *this;
}

CopyPaths CopyLock::paths() const {
  const std::string stem = folder_ + "/" + id_;
  return {stem + ".srn", stem + ".state", stem + kLockSuffix};
}

void CopyLock::removeCopy() noexcept {
  if (!held()) return;
  const CopyPaths p = paths();
  ::unlink(p.drawing.c_str());
  ::unlink(p.state.c_str());
  ::unlink(p.lock.c_str());  // last: a copy is never left without its lock file
  release();
}

void CopyLock::release() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

CopyLock takeNewCopy(const std::string& folder) {
  if (folder.empty()) throw Error("回復用のフォルダーが決まりません（HOME がありません）。");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw Error(inQuotes(folder) + "を作れません（" + systemReason(ec.value()) + "）。");
  ::chmod(folder.c_str(), 0700);  // only the user may look at the work kept there

  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string id = newId();
    const std::string taking = folder + "/" + id + kTakingSuffix;
    // Locked under a name no other program looks at, then named: a program that finds the lock
    // file finds it locked.
    const int fd = ::open(taking.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) throw Error(inQuotes(taking) + "を保存できません（" + systemReason(errno) + "）。");
    CopyLock lock(folder, id, fd);
    const std::string named = lock.paths().lock;
    int err = 0;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::renameat2(AT_FDCWD, taking.c_str(), AT_FDCWD, named.c_str(), RENAME_NOREPLACE) != 0)
      err = errno;
    if (err != 0) {
      ::unlink(taking.c_str());
      if (err == EEXIST) continue;  // an id another copy has
      throw Error(inQuotes(named) + "を保存できません（" + systemReason(err) + "）。");
    }
    return lock;
  }
  throw Error(inQuotes(folder) + "に回復用のコピーを作れません（" + systemReason(EEXIST) + "）。");
}

std::vector<FoundCopy> findDeadCopies(const std::string& folder) {
  std::vector<FoundCopy> found;
  if (folder.empty()) return found;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return found;
  std::vector<std::string> ids;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string id = idOfLockFile(entry->d_name);
    if (!id.empty()) ids.push_back(id);
  }
  ::closedir(dir);

  for (const std::string& id : ids) {
    const std::string lockPath = folder + "/" + id + kLockSuffix;
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    CopyLock lock(folder, id, fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) continue;  // its program runs
    if (!stillNamed(fd, lockPath)) continue;            // removed meanwhile
    const CopyPaths p = lock.paths();
    const auto drawing = writtenAt(p.drawing), state = writtenAt(p.state);
    if (!drawing && !state) {
      lock.removeCopy();  // a program that ended before it kept anything
      continue;
    }
    found.push_back({std::move(lock), std::max(drawing.value_or(0), state.value_or(0))});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const FoundCopy& a, const FoundCopy& b) { return a.written > b.written; });
  return found;
}

}  // namespace sorine
