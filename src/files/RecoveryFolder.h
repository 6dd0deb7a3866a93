#pragma once
// Where recovery copies live: $XDG_STATE_HOME/sorine/, by default ~/.local/state/sorine/. Each
// running program has one copy there, named by an id of its own: "ID.srn" (the drawing, a drawing
// file any open dialog can open), "ID.state" (the side file) and "ID.lock", which the program
// holds locked (flock) as long as it runs. A copy whose lock anyone can take belongs to a program
// that no longer runs.

#include <ctime>
#include <string>
#include <vector>

namespace sorine {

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

// Makes the folder (only the user may enter it) if it is missing, and takes the lock of a new
// copy with an id no other copy has. Throws Error naming the folder or file and the reason.
CopyLock takeNewCopy(const std::string& folder);

struct FoundCopy {
  CopyLock lock;        // now held by the caller
  std::time_t written;  // when its newer file was last written
};
// The copies in `folder` whose program no longer runs, newest first, each locked by the caller
// now, so that no other program offers it meanwhile. Lock files left without a copy are removed.
// A folder that cannot be read has none.
std::vector<FoundCopy> findDeadCopies(const std::string& folder);

}  // namespace sorine
