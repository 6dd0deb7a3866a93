#pragma once
// Where recovery copies live: $XDG_STATE_HOME/sorine/, by default ~/.local/state/sorine/. Each
// running program has one copy there, named by an id of its own: "ID.srn" (the drawing, a drawing
// file any open dialog can open), "ID.state" (the side file) and "ID.lock", which the program
// holds locked (flock) as long as it runs. A copy whose lock anyone can take belongs to a program
// that no longer runs.
//
// The folder and the files are trusted as the user's own only: a folder that is a link, another
// user's, or one others may write in even after it is made 0700 holds no copies (UntrustedFolder),
// and a copy whose lock, drawing or side file is a link, anything but a regular file or another
// user's file is never offered, opened or written through. Copies are written 0600.

#include <sys/types.h>

#include <ctime>
#include <string>
#include <vector>

#include "model/Error.h"

namespace sorine {

// The recovery folder is not the user's own private folder: nothing is kept there. The message
// names the folder and says why.
struct UntrustedFolder : Error {
  using Error::Error;
};

// Why a folder of `owner` with `mode` (after the program made it 0700, where it could) may not hold
// the copies of `user`: nullptr when it may.
const char* folderDistrust(uid_t owner, mode_t mode, uid_t user);

struct CopyPaths {
  std::string drawing, state, lock;
};

// $XDG_STATE_HOME/sorine, or $HOME/.local/state/sorine (a relative XDG_STATE_HOME is ignored, as
// the XDG rules ask); empty when neither variable helps.
std::string recoveryFolder(const char* xdgStateHome, const char* home);
std::string recoveryFolder();

// One copy's lock, held while the object lives; moving hands it on. Closing it lets the lock go
// and leaves the files.
class CopyLock {
 public:
  CopyLock() = default;
  CopyLock(std::string folder, std::string id, int fd)
      : folder_(std::move(folder)), id_(std::move(id)), fd_(fd) {}
  CopyLock(CopyLock&& other) noexcept { *this = std::move(other); }
  CopyLock& operator=(CopyLock&& other) noexcept;
  ~CopyLock() { release(); }

  bool held() const { return fd_ >= 0; }
  const std::string& id() const { return id_; }
  CopyPaths paths() const;
  // Removes the copy's drawing and side files, then its lock file, and lets the lock go.
  void removeCopy() noexcept;
  void release() noexcept;

 private:
  std::string folder_, id_;
  int fd_ = -1;
};

// Makes the folder (only the user may enter it) if it is missing, or makes the user's folder 0700,
// and takes the lock of a new copy with an id no other copy has. Throws UntrustedFolder for a
// folder that may not hold copies, Error naming the folder or file and the reason for any other
// failure.
CopyLock takeNewCopy(const std::string& folder);

struct FoundCopy {
  CopyLock lock;        // now held by the caller
  std::time_t written;  // when its newer file was last written
};
// The copies in `folder` whose program no longer runs, newest first, each locked by the caller
// now, so that no other program offers it meanwhile. Lock files left without a copy are removed;
// a copy with a file that is not the user's own regular file is left alone. A folder that is
// missing or cannot be read has none; one that may not hold copies throws UntrustedFolder (it is
// made 0700 first, where it is the user's).
std::vector<FoundCopy> findDeadCopies(const std::string& folder);

}  // namespace sorine
