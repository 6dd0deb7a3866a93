#include "files/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

#include "model/Error.h"
#include "model/Quoted.h"

namespace sorine {

namespace {

constexpr size_t kBufferBytes = 64 * 1024;
// Links followed from the name given to the file replaced; the system's own limit.
constexpr int kMaxLinks = 40;
constexpr std::time_t kStaleAfterSeconds = 24 * 60 * 60;
constexpr char kOwnPrefix[] = ".sorine-";
constexpr size_t kOwnPrefixLength = sizeof kOwnPrefix - 1;
constexpr size_t kRandomLength = 6;
constexpr char kTemporarySuffix[] = ".tmp";
constexpr char kKeptSuffix[] = ".old";
constexpr char kNameLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The system's text for errno `err`, as the system gives it.
std::string systemReason(int err) {
  char buffer[256];
  return ::strerror_r(err, buffer, sizeof buffer);
}

// Closes the descriptor on every path out of a scope.
struct FdGuard {
  int fd;
  ~FdGuard() {
    if (fd >= 0) ::close(fd);
  }
};

bool isOwnLetter(char c) {
  return std::strchr(kNameLetters, c) != nullptr && c != '\0';
}

// A name a save of this program gives its own files: ".sorine-" six letters ".tmp" or ".old".
bool isOwnName(const char* name) {
  const size_t length = std::strlen(name);
  if (length != kOwnPrefixLength + kRandomLength + 4) return false;
  if (std::strncmp(name, kOwnPrefix, kOwnPrefixLength) != 0) return false;
  const char* letters = name + kOwnPrefixLength;
  if (!std::all_of(letters, letters + kRandomLength, isOwnLetter)) return false;
  const char* suffix = letters + kRandomLength;
  return std::strcmp(suffix, kTemporarySuffix) == 0 || std::strcmp(suffix, kKeptSuffix) == 0;
}

std::string randomOwnName(const char* suffix) {
  std::random_device source;
  std::uniform_int_distribution<size_t> letter(0, sizeof kNameLetters - 2);
  std::string name = kOwnPrefix;
  for (size_t i = 0; i < kRandomLength; ++i) name += kNameLetters[letter(source)];
  return name + suffix;
}

// The folder part and the last component of `path` ("a/b" -> "a", "b"; "b" -> ".", "b").
std::pair<std::string, std::string> splitPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

// --- The real system calls ----------------------------------------------------------------------

int SaveSteps::createTemporary(int folder, const char* name, mode_t mode) {
  return ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
}
int SaveSteps::setOwner(int fd, uid_t owner, gid_t group) {
  return ::fchown(fd, owner, group);
}
int SaveSteps::setMode(int fd, mode_t mode) {
  return ::fchmod(fd, mode);
}
ssize_t SaveSteps::write(int fd, const void* data, size_t size) {
  return ::write(fd, data, size);
}
int SaveSteps::flushFile(int fd) {
  return ::fsync(fd);
}
int SaveSteps::closeFile(int fd) {
  return ::close(fd);
}
int SaveSteps::keepEarlier(int folder, const char* target, const char* kept) {
  return ::linkat(folder, target, folder, kept, 0);
}
int SaveSteps::rename(int folder, const char* from, const char* to) {
  return ::renameat(folder, from, folder, to);
}
int SaveSteps::flushFolder(int folder) {
  return ::fsync(folder);
}
std::time_t SaveSteps::now() {
  return std::time(nullptr);
}

// --- Writing ------------------------------------------------------------------------------------

SafeFileWriter::SafeFileWriter(const std::string& path) : path_(path), steps_(&ownSteps_) {
  open();
}

SafeFileWriter::SafeFileWriter(const std::string& path, SaveSteps& steps, SaveTarget target)
    : path_(path), steps_(&steps), private_(target == SaveTarget::PrivateFile) {
  open();
}

SafeFileWriter::~SafeFileWriter() {
  discard();
}

void SafeFileWriter::open() {
  try {
    resolveTarget();
    checkTarget();
    createTemporary();
    removeStaleFiles();  // only in a folder the user may write
    keepOwnerAndMode();
    buffer_.reserve(kBufferBytes);
  } catch (...) {
    discard();
    throw;
  }
}

// Opens the folder of the file to replace, following symbolic links (also one that names a file
// not there yet), and learns whether that file exists and what it is.
void SafeFileWriter::resolveTarget() {
  std::string target = path_;
  for (int links = 0;; ++links) {
    auto [folder, name] = splitPath(target);
    if (name.empty() || name == "." || name == "..") refuseFolderName(target);
    openFolder(folder);
    if (private_) checkPrivateFolder();
    struct stat st {};
    if (::fstatat(folder_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) fail(errno);
      name_ = name;
      existed_ = false;
      return;
    }
    if (!S_ISLNK(st.st_mode)) {
      name_ = name;
      existed_ = true;
      oldMode_ = st.st_mode;
      oldOwner_ = st.st_uid;
      oldGroup_ = st.st_gid;
      return;
    }
    if (private_) refuse("はシンボリックリンクなので保存できません。");
    if (links == kMaxLinks) fail(ELOOP);
    refuseLinkPlantedByOthers(st.st_uid);
    const std::string link = readLinkInFolder(name, st.st_size);
    target = !link.empty() && link.front() == '/' ? link : folder + "/" + link;
  }
}

// "dir/", "dir/.": a folder, or whatever the system says the name is.
void SafeFileWriter::refuseFolderName(const std::string& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) fail(errno);
  if (S_ISDIR(st.st_mode)) refuse("はフォルダーなので保存できません。");
  fail(ENOTDIR);
}

void SafeFileWriter::openFolder(const std::string& folder) {
  if (folder_ >= 0) ::close(folder_);
  folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  folderListable_ = folder_ >= 0;
  if (folder_ < 0 && errno == EACCES)  // a folder the user may write but not list
    folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) fail(errno);
}

// What the link `name` in the folder says, `size` bytes as the folder listed it.
std::string SafeFileWriter::readLinkInFolder(const std::string& name, off_t size) {
  std::string link(static_cast<size_t>(size > 0 ? size : 255) + 1, '\0');
  const ssize_t n = ::readlinkat(folder_, name.c_str(), link.data(), link.size());
  if (n < 0) fail(errno);
  if (static_cast<size_t>(n) >= link.size()) fail(ENAMETOOLONG);  // changed meanwhile
  link.resize(static_cast<size_t>(n));
  return link;
}

// In a sticky folder that everyone may write (a shared temporary folder), anyone may plant a
// link to a file of the user's. The system follows a link there only when it belongs to the
// follower or to the folder's owner; the save, which follows links itself, keeps the same rule.
void SafeFileWriter::refuseLinkPlantedByOthers(uid_t linkOwner) {
  struct stat folder {};
  if (::fstat(folder_, &folder) != 0) fail(errno);
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  if (shared && linkOwner != ::geteuid() && linkOwner != folder.st_uid)
    refuse("は共有フォルダーにある他のユーザーのシンボリックリンクなので保存できません。");
}

// A private file's folder: the user's own, and no one else may write in it, so that no one else
// can plant or swap a file there.
void SafeFileWriter::checkPrivateFolder() {
  struct stat folder {};
  if (::fstat(folder_, &folder) != 0) fail(errno);
  if (folder.st_uid != ::geteuid()) refuse("は他のユーザーのフォルダーにあるので保存できません。");
  if (folder.st_mode & 022)
    refuse("は他のユーザーも書き込めるフォルダーにあるので保存できません。");
}

void SafeFileWriter::checkTarget() {
  if (!existed_) return;
  if (S_ISDIR(oldMode_)) refuse("はフォルダーなので保存できません。");
  if (!S_ISREG(oldMode_)) refuse("は通常のファイルではないので保存できません。");
  if (private_ && oldOwner_ != ::geteuid())
    refuse("は他のユーザーのファイルなので保存できません。");
  // The system lets the superuser write any file: for it, a file without any write bit is the
  // read-only one.
  if (::faccessat(folder_, name_.c_str(), W_OK, AT_EACCESS) != 0) {
    if (errno == EACCES || errno == EPERM) refuse("は読み取り専用なので保存できません。");
    fail(errno);
  }
  if (::geteuid() == 0 && (oldMode_ & 0222) == 0) refuse("は読み取り専用なので保存できません。");
}

// Files of the save's own names, left by a save that was killed, owned by the user and unchanged
// for a day. Nothing here can make the save fail.
void SafeFileWriter::removeStaleFiles() {
  if (!folderListable_) return;
  const int listing = ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* dir = ::fdopendir(listing);
  if (!dir) {
    ::close(listing);
    return;
  }
  const std::time_t now = steps_->now();
  const uid_t user = ::geteuid();
  while (const dirent* entry = ::readdir(dir)) {
    if (!isOwnName(entry->d_name) || entry->d_name == temporary_) continue;
    struct stat st {};
    if (::fstatat(folder_, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // The change time: a write or a new link renews it, and no one can set it back.
    if (S_ISREG(st.st_mode) && st.st_uid == user && now - st.st_ctime > kStaleAfterSeconds)
      ::unlinkat(folder_, entry->d_name, 0);
  }
  ::closedir(dir);
}

void SafeFileWriter::createTemporary() {
  // The replaced file's owner bits only until its owner, group and mode are set; a new file
  // gets 0666 less the umask (and the folder's default ACL) from the system.
  const mode_t mode = private_ ? 0600 : existed_ ? (oldMode_ & 0700) : 0666;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = randomOwnName(kTemporarySuffix);
    fd_ = steps_->createTemporary(folder_, name.c_str(), mode);
    if (fd_ >= 0) {
      temporary_ = name;
      return;
    }
    if (errno != EEXIST) fail(errno);
  }
  fail(EEXIST);
}

// The replaced file's owner and group where the process may set them, and its permission bits.
// A group that cannot be kept gets the rights the others have, so that the user's own group gains
// nothing.
void SafeFileWriter::keepOwnerAndMode() {
  if (private_) {  // the user's own file, whatever it had and whatever the umask takes
    if (steps_->setMode(fd_, 0600) != 0) fail(errno);
    return;
  }
  if (!existed_) return;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) fail(errno);
  mode_t mode = oldMode_ & 0777;
  if (st.st_uid != oldOwner_ || st.st_gid != oldGroup_) {
    bool groupKept = true;
    if (steps_->setOwner(fd_, oldOwner_, oldGroup_) != 0) {
      if (errno != EPERM) fail(errno);
      if (st.st_gid != oldGroup_ && steps_->setOwner(fd_, static_cast<uid_t>(-1), oldGroup_) != 0) {
        if (errno != EPERM) fail(errno);
        groupKept = false;
      }
    }
    if (!groupKept) mode = (mode & ~mode_t{070}) | ((mode & 07) << 3);
  }
  if (steps_->setMode(fd_, mode) != 0) fail(errno);
}

void SafeFileWriter::write(std::span<const uint8_t> bytes) {
  if (spent_) fail(EBADF);
  if (buffer_.size() + bytes.size() > kBufferBytes) flushBuffer();
  if (bytes.size() >= kBufferBytes)
    writeOut(bytes.data(), bytes.size());
  else
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void SafeFileWriter::flushBuffer() {
  writeOut(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void SafeFileWriter::writeOut(const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = steps_->write(fd_, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno);
    if (n == 0) fail(ENOSPC);  // nothing more fits
    done += static_cast<size_t>(n);
  }
}

void SafeFileWriter::commit() {
  if (spent_) fail(EBADF);
  flushBuffer();
  if (steps_->flushFile(fd_) != 0) fail(errno);
  const int fd = fd_;
  fd_ = -1;  // released even when close reports an error
  if (steps_->closeFile(fd) != 0) fail(errno);
  putInPlace();
  spent_ = true;
  discard();
}

void SafeFileWriter::putInPlace() {
  // The earlier file under a second name until the folder is on disk. Where the file system has
  // no hard links there is none, and a failed folder flush cannot be undone.
  if (existed_) {
    for (int attempt = 0; attempt < 100 && kept_.empty(); ++attempt) {
      const std::string name = randomOwnName(kKeptSuffix);
      if (steps_->keepEarlier(folder_, name_.c_str(), name.c_str()) == 0)
        kept_ = name;
      else if (errno != EEXIST)
        break;
    }
  }
  if (steps_->rename(folder_, temporary_.c_str(), name_.c_str()) != 0) fail(errno);
  temporary_.clear();

  // A file system that cannot flush folders says EINVAL; its renames are as safe as it makes them.
  if (folderListable_ && steps_->flushFolder(folder_) != 0 && errno != EINVAL) {
    const int err = errno;
    if (!kept_.empty()) {
      // Should this fail too, the earlier file stays under its second name.
      ::renameat(folder_, kept_.c_str(), folder_, name_.c_str());
      kept_.clear();
    } else if (!existed_) {
      ::unlinkat(folder_, name_.c_str(), 0);
    }
    fail(err);
  }
}

void SafeFileWriter::discard() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (folder_ >= 0) {
    if (!temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
    if (!kept_.empty()) ::unlinkat(folder_, kept_.c_str(), 0);
    ::close(folder_);
  }
  temporary_.clear();
  kept_.clear();
  folder_ = -1;
}

void SafeFileWriter::fail(int err) {
  spent_ = true;
  discard();
  throw Error(inQuotes(path_) + "を保存できません（" + systemReason(err) + "）。");
}

void SafeFileWriter::refuse(const char* reason) {
  spent_ = true;
  discard();
  throw RefusedFile(inQuotes(path_) + reason);
}

void writeFileSafely(const std::string& path, std::span<const uint8_t> bytes, SaveTarget target) {
  SaveSteps steps;
  SafeFileWriter writer(path, steps, target);
  writer.write(bytes);
  writer.commit();
}

// --- Reading ------------------------------------------------------------------------------------

namespace {

[[noreturn]] void failToOpen(const std::string& path, int err) {
  throw Error(inQuotes(path) + "を開けません（" + systemReason(err) + "）。");
}

void refuseUnlessRegular(const std::string& path, mode_t mode) {
  if (S_ISDIR(mode)) throw RefusedFile(inQuotes(path) + "はフォルダーなので開けません。");
  if (!S_ISREG(mode))
    throw RefusedFile(inQuotes(path) + "は通常のファイルではないので開けません。");
}

void refuseUnlessPrivate(const std::string& path, const struct stat& st) {
  if (S_ISLNK(st.st_mode))
    throw RefusedFile(inQuotes(path) + "はシンボリックリンクなので開けません。");
  refuseUnlessRegular(path, st.st_mode);
  if (st.st_uid != ::geteuid())
    throw RefusedFile(inQuotes(path) + "は他のユーザーのファイルなので開けません。");
}

// At most maxBytes bytes from fd, up to its end; `expected` of them are reserved at once.
std::vector<uint8_t> readStart(int fd, size_t maxBytes, const std::string& name, size_t expected) {
  std::vector<uint8_t> bytes;
  bytes.reserve(expected);
  uint8_t chunk[65536];
  while (bytes.size() < maxBytes) {
    const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, maxBytes - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Error(inQuotes(name) + "を読み込めません（" + systemReason(errno) + "）。");
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

}  // namespace

std::vector<uint8_t> readWholeFile(const std::string& path) {
  return readFileStart(path, SIZE_MAX);
}

std::vector<uint8_t> readFileStart(const std::string& path, size_t maxBytes) {
  // Checked before opening, so that no device is opened; checked again on what was opened, which
  // a non-blocking open reaches at once even if it has become a FIFO meanwhile.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) failToOpen(path, errno);
  refuseUnlessRegular(path, st.st_mode);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) failToOpen(path, errno);
  FdGuard guard{fd};
  if (::fstat(fd, &st) != 0) failToOpen(path, errno);
  refuseUnlessRegular(path, st.st_mode);
  return readStart(fd, maxBytes, path,
                   std::min(maxBytes, static_cast<size_t>(std::max<off_t>(st.st_size, 0))));
}

std::vector<uint8_t> readPrivateFileStart(const std::string& path, size_t maxBytes) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) failToOpen(path, errno);
  refuseUnlessPrivate(path, st);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0 && errno == ELOOP)  // made a link meanwhile
    throw RefusedFile(inQuotes(path) + "はシンボリックリンクなので開けません。");
  if (fd < 0) failToOpen(path, errno);
  FdGuard guard{fd};
  if (::fstat(fd, &st) != 0) failToOpen(path, errno);
  refuseUnlessPrivate(path, st);
  return readStart(fd, maxBytes, path,
                   std::min(maxBytes, static_cast<size_t>(std::max<off_t>(st.st_size, 0))));
}

std::vector<uint8_t> readStreamStart(int fd, size_t maxBytes, const std::string& name) {
  return readStart(fd, maxBytes, name, 0);
}

}  // namespace sorine
