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
constexpr char kDrawingSuffix[] = ".srn";
constexpr char kStateSuffix[] = ".state";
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

// Closes the descriptor on every path out of a scope.
struct FdGuard {
  int fd;
  ~FdGuard() {
    if (fd >= 0) ::close(fd);
  }
};

bool isOwnRegularFile(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// One file of a copy: missing, the user's own regular file (with when it was last written), or
// something else, which makes the whole copy one not to touch.
struct CopyFile {
  bool present = false, trusted = true;
  std::time_t written = 0;
};
CopyFile copyFile(int folder, const std::string& name) {
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return {false, errno == ENOENT, 0};
  return {true, isOwnRegularFile(st), st.st_mtime};
}

// Whether the open file `fd` is still the one named `name` in `folder` (another program may have
// removed the name, and even made a new file under it, between our open and our lock).
bool stillNamed(int fd, int folder, const std::string& name) {
  struct stat opened {
  }, named{};
  return ::fstat(fd, &opened) == 0 &&
         ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool isLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

[[noreturn]] void distrust(const std::string& folder, const char* reason) {
  throw UntrustedFolder(inQuotes(folder) + reason + "、回復用のコピーを置きません。");
}

// Makes the folder 0700 when missing (its parents as the umask has it), unless only looking.
void makeFolder(const std::string& folder) {
  const fs::path path(folder);
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) throw Error(inQuotes(folder) + "を作れません（" + systemReason(ec.value()) + "）。");
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw Error(inQuotes(folder) + "を作れません（" + systemReason(errno) + "）。");
}

// The folder of the copies, open, after the checks openCopyFolder describes; -1 when it is
// missing and not to be made.
int openCopyFolder(const std::string& folder, bool create) {
  if (folder.empty()) throw Error("回復用のフォルダーが決まりません（HOME がありません）。");
  if (create) makeFolder(folder);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && !create) return -1;
  if (fd < 0 && isLink(folder)) distrust(folder, "はシンボリックリンクなので");
  if (fd < 0) throw Error(inQuotes(folder) + "を開けません（" + systemReason(errno) + "）。");
  FdGuard guard{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    throw Error(inQuotes(folder) + "を開けません（" + systemReason(errno) + "）。");
  // Only the user may look at the work kept there. A failure shows in the check that follows.
  if (st.st_uid == ::geteuid() && (st.st_mode & 077) != 0 && ::fchmod(fd, 0700) == 0)
    ::fstat(fd, &st);
  if (const char* reason = folderDistrust(st.st_uid, st.st_mode, ::geteuid()))
    distrust(folder, reason);
  guard.fd = -1;
  return fd;
}

}  // namespace

const char* folderDistrust(uid_t owner, mode_t mode, uid_t user) {
  if (owner != user) return "は他のユーザーのフォルダーなので";
  if (mode & 022) return "は他のユーザーも書き込めるフォルダーなので";
  return nullptr;
}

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
  return {stem + kDrawingSuffix, stem + kStateSuffix, stem + kLockSuffix};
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
  const int dir = openCopyFolder(folder, true);
  FdGuard guard{dir};

  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string id = newId();
    const std::string taking = id + kTakingSuffix;
    // Locked under a name no other program looks at, then named: a program that finds the lock
    // file finds it locked.
    const int fd =
        ::openat(dir, taking.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0)
      throw Error(inQuotes(folder + "/" + taking) + "を保存できません（" + systemReason(errno) +
                  "）。");
    CopyLock lock(folder, id, fd);
    const std::string named = lock.paths().lock;
    int err = 0;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::renameat2(dir, taking.c_str(), dir, (id + kLockSuffix).c_str(), RENAME_NOREPLACE) != 0)
      err = errno;
    if (err != 0) {
      ::unlinkat(dir, taking.c_str(), 0);
      if (err == EEXIST) continue;  // an id another copy has
      throw Error(inQuotes(named) + "を保存できません（" + systemReason(err) + "）。");
    }
    return lock;
  }
  throw Error(inQuotes(folder) + "に回復用のコピーを作れません（" + systemReason(EEXIST) + "）。");
}

namespace {

// The ids of the lock files in the open folder `dir`.
std::vector<std::string> lockIds(int dir) {
  std::vector<std::string> ids;
  const int listing = ::dup(dir);
  if (listing < 0) return ids;
  DIR* entries = ::fdopendir(listing);
  if (!entries) {
    ::close(listing);
    return ids;
  }
  while (const dirent* entry = ::readdir(entries)) {
    const std::string id = idOfLockFile(entry->d_name);
    if (!id.empty()) ids.push_back(id);
  }
  ::closedir(entries);
  return ids;
}

// The copy `id` in the open folder `dir`, locked, when its program no longer runs and all of its
// files are the user's own regular files.
std::optional<FoundCopy> deadCopy(const std::string& folder, int dir, const std::string& id) {
  const std::string lockName = id + kLockSuffix;
  const int fd = ::openat(dir, lockName.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  CopyLock lock(folder, id, fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !isOwnRegularFile(st)) return std::nullopt;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return std::nullopt;  // its program runs
  if (!stillNamed(fd, dir, lockName)) return std::nullopt;       // removed meanwhile
  const CopyFile drawing = copyFile(dir, id + kDrawingSuffix),
                 state = copyFile(dir, id + kStateSuffix);
  if (!drawing.trusted || !state.trusted) return std::nullopt;
  if (!drawing.present && !state.present) {
    lock.removeCopy();  // a program that ended before it kept anything
    return std::nullopt;
  }
  return FoundCopy{std::move(lock), std::max(drawing.written, state.written)};
}

}  // namespace

std::vector<FoundCopy> findDeadCopies(const std::string& folder) {
  std::vector<FoundCopy> found;
  int dir = -1;
  try {
    dir = openCopyFolder(folder, false);
  } catch (const UntrustedFolder&) {
    throw;
  } catch (const Error&) {
    return found;  // no folder to read
  }
  if (dir < 0) return found;
  FdGuard guard{dir};
  for (const std::string& id : lockIds(dir))
    if (std::optional<FoundCopy> copy = deadCopy(folder, dir, id))
      found.push_back(std::move(*copy));
  std::stable_sort(found.begin(), found.end(),
                   [](const FoundCopy& a, const FoundCopy& b) { return a.written > b.written; });
  return found;
}

}  // namespace sorine
