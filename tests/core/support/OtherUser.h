#pragma once
// Files of another user, as a hostile user of the same machine leaves them: only the superuser
// can give a file away, so the cases that need one are skipped for anyone else.

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace sorine::test {

// "nobody" on Debian: a user no test runs as.
inline constexpr uid_t kOtherUser = 65534;

inline bool canGiveAway() {
  return ::geteuid() == 0;
}

// Makes `path` (not a link it names) another user's. Returns whether it could.
inline bool giveAway(const std::string& path) {
  return ::lchown(path.c_str(), kOtherUser, kOtherUser) == 0;
}

}  // namespace sorine::test
