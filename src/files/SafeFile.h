#pragma once
// Whole-file reads and safe writes. Every failure throws Error with a message in Japanese that
// names the file and gives the reason (the system's own text where the system gave one).
//
// A save never writes into the file it replaces. It checks the target first: a symbolic link is
// followed to the file it names, which is the one replaced (in a sticky folder that everyone may
// write, only a link of the user's or of the folder's owner, as the system's own rule for such
// folders has it); a folder, a device, a FIFO or a socket and a file the user may not write are
// refused untouched. It then writes a temporary file of its own in the target's folder
// (".sorine-XXXXXX.tmp", short, so that names of up to 255 bytes work), gives it the replaced
// file's owner, group and permission bits where the process may set them (a new file gets 0666 less
// the umask, applied by the system), flushes it to disk, renames it over the target and flushes the
// folder. Until the folder is flushed the earlier file stays reachable under a second name of its
// own
// (".sorine-XXXXXX.old"), so that a failed folder flush can still put it back. Whatever step fails,
// the earlier file is left as it was and no file of the save's own is left behind. Files of those
// two names that the user owns and that are older than a day, left by a save that was killed, are
// removed when the next save writes into that folder.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

#include "model/Error.h"

namespace sorine {

// A save or a read refused for what the file at the name is (a folder, a FIFO, a link where none
// is taken, another user's file, a read-only file), not for a failing step.
struct RefusedFile : Error {
  using Error::Error;
};

// What a save may replace. A user's file is whatever the user named, found through links. A
// private file, the program's own (a recovery copy), is replaced only when it is a regular file
// of the user's, never through a link, in a folder of the user's that no one else may write; it
// is written 0600 whatever the umask.
enum class SaveTarget { UsersFile, PrivateFile };

// The system calls a save makes, one per step, so that a test can make any step fail. Each
// returns what the system call returns and sets errno as it does. The base class makes the real
// calls.
class SaveSteps {
 public:
  virtual ~SaveSteps() = default;
  // openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode)
  virtual int createTemporary(int folder, const char* name, mode_t mode);
  virtual int setOwner(int fd, uid_t owner, gid_t group);  // fchown
  virtual int setMode(int fd, mode_t mode);                // fchmod
  virtual ssize_t write(int fd, const void* data, size_t size);
  virtual int flushFile(int fd);  // fsync
  virtual int closeFile(int fd);
  // linkat(folder, target, folder, kept, 0): the earlier file under a second name.
  virtual int keepEarlier(int folder, const char* target, const char* kept);
  virtual int rename(int folder, const char* from, const char* to);  // renameat
  virtual int flushFolder(int folder);                               // fsync
  // The clock that stale temporary files are judged by.
  virtual std::time_t now();
};

// A save in pieces: the constructor checks the target and creates the temporary file, write()
// adds bytes (buffered), commit() puts the file in place. Every step throws Error; after an
// error, or when the writer is destroyed uncommitted, the temporary file is gone and the target
// is as it was.
class SafeFileWriter {
 public:
  explicit SafeFileWriter(const std::string& path);
  // With steps of a test's own; `steps` must outlive the writer.
  SafeFileWriter(const std::string& path, SaveSteps& steps,
                 SaveTarget target = SaveTarget::UsersFile);
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  void write(std::span<const uint8_t> bytes);
  // Flushes, closes, renames over the target and flushes the folder. Call at most once.
  void commit();

 private:
  void open();
  void resolveTarget();
  [[noreturn]] void refuseFolderName(const std::string& target);
  void openFolder(const std::string& folder);
  std::string readLinkInFolder(const std::string& name, off_t size);
  void refuseLinkPlantedByOthers(uid_t linkOwner);
  void checkPrivateFolder();
  void checkTarget();
  void removeStaleFiles();
  void createTemporary();
  void keepOwnerAndMode();
  void writeOut(const uint8_t* data, size_t size);
  void flushBuffer();
  void putInPlace();
  [[noreturn]] void fail(int err);
  [[noreturn]] void refuse(const char* reason);
  void discard() noexcept;

  std::string path_;  // as given: the name every message uses
  SaveSteps ownSteps_;
  SaveSteps* steps_;
  bool private_ = false;        // SaveTarget::PrivateFile
  int folder_ = -1;             // the target's folder
  bool folderListable_ = true;  // opened for reading: can be listed and flushed
  std::string name_;            // the target's name in that folder, links followed
  bool existed_ = false;
  mode_t oldMode_ = 0;
  uid_t oldOwner_ = 0;
  gid_t oldGroup_ = 0;
  std::string temporary_;  // name of the temporary file while it exists
  std::string kept_;       // name of the earlier file's second link while it exists
  int fd_ = -1;
  std::vector<uint8_t> buffer_;
  bool spent_ = false;  // failed or committed
};

// Writes `bytes` as the whole file at `path`, as SafeFileWriter does. Throws Error.
void writeFileSafely(const std::string& path, std::span<const uint8_t> bytes,
                     SaveTarget target = SaveTarget::UsersFile);

// The whole file. Throws Error.
std::vector<uint8_t> readWholeFile(const std::string& path);
// At most the first maxBytes bytes of the file, so that a huge file chosen by mistake is not
// read in full. Anything but a regular file (a folder, a device, a FIFO) is refused before it is
// read, and opening never blocks. Throws Error.
std::vector<uint8_t> readFileStart(const std::string& path, size_t maxBytes);
// readFileStart of a private file of the program's own: a link, anything but a regular file and
// another user's file are refused (RefusedFile) before a byte is read.
std::vector<uint8_t> readPrivateFileStart(const std::string& path, size_t maxBytes);
// At most the first maxBytes bytes of what the open descriptor fd (a pipe, standard input)
// gives until its end; messages name it `name`. Throws Error.
std::vector<uint8_t> readStreamStart(int fd, size_t maxBytes, const std::string& name);

}  // namespace sorine
