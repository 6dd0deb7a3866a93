// Safe saves and careful reads: what a save does to the file it replaces, how every step of it
// may fail, and which files a read refuses.

#include "files/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "files/FilesFixture.h"
#include "model/Error.h"

namespace sorine::test {
namespace {

namespace fs = std::filesystem;

const std::vector<uint8_t> kEarlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};

// 200 000 bytes, more than the writer buffers, so that writes go to the system in large calls.
std::vector<uint8_t> newBytes() {
  std::vector<uint8_t> bytes(200000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 1);
  return bytes;
}

mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode;
}

// The message a save gives for a failure the system reports with `err`.
std::string saveFailure(const std::string& path, int err) {
  return "「" + path + "」を保存できません（" + std::strerror(err) + "）。";
}

// Sets the umask for a scope.
class Umask {
 public:
  explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
  ~Umask() { ::umask(saved_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t saved_;
};

// --- Reading ------------------------------------------------------------------------------------

TEST(SafeFile, ReadFileStartStopsAtTheLimitOrTheEnd) {
  TempDir dir;
  std::vector<uint8_t> bytes(200000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  writeBytes(dir.file("data"), bytes);

  for (size_t limit : {0ul, 24ul, 65536ul, 70000ul, 199999ul, 200000ul, 300000ul}) {
    const std::vector<uint8_t> start = readFileStart(dir.file("data"), limit);
    const size_t expected = std::min(limit, bytes.size());
    EXPECT_EQ(start, std::vector<uint8_t>(bytes.begin(), bytes.begin() + expected)) << limit;
  }
  EXPECT_EQ(readWholeFile(dir.file("data")), bytes);
}

// Nothing but a regular file is read, and nothing blocks: a FIFO without a writer would hold a
// blocking open for ever. Every message names the file and the real reason.
TEST(SafeFile, ReadRefusesAllButRegularFilesWithoutBlocking) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
  fs::create_directory(dir.file("folder"));
  fs::create_symlink("loop2", dir.file("loop1"));
  fs::create_symlink("loop1", dir.file("loop2"));
  fs::create_symlink("nowhere", dir.file("dangling"));
  writeBytes(dir.file("file"), {1});
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, dir.file("socket").c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  struct Case {
    std::string path, message;
  };
  auto notRegular = [](const std::string& p) {
    return "「" + p + "」は通常のファイルではないので開けません。";
  };
  auto failed = [](const std::string& p, int err) {
    return "「" + p + "」を開けません（" + std::strerror(err) + "）。";
  };
  const Case cases[] = {
      {dir.file("fifo"), notRegular(dir.file("fifo"))},
      {"/dev/null", notRegular("/dev/null")},
      {dir.file("socket"), notRegular(dir.file("socket"))},
      {dir.file("folder"), "「" + dir.file("folder") + "」はフォルダーなので開けません。"},
      {dir.file("loop1"), failed(dir.file("loop1"), ELOOP)},
      {dir.file("dangling"), failed(dir.file("dangling"), ENOENT)},
      {dir.file("missing"), failed(dir.file("missing"), ENOENT)},
      {dir.file("file/below"), failed(dir.file("file/below"), ENOTDIR)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    expectError(c.message, [&] { readFileStart(c.path, 100); });
    expectError(c.message, [&] { readWholeFile(c.path); });
  }
  ::close(sock);
  EXPECT_TRUE(fs::is_fifo(dir.file("fifo")));
}

// --- What a save does to the file it replaces ---------------------------------------------------

TEST(SafeFile, SaveReplacesTheFileAndLeavesNothingElse) {
  TempDir dir;
  writeBytes(dir.file("pic.bmp"), kEarlier);
  writeFileSafely(dir.file("pic.bmp"), newBytes());
  EXPECT_EQ(readBytes(dir.file("pic.bmp")), newBytes());
  writeFileSafely(dir.file("new.bmp"), kEarlier);
  EXPECT_EQ(readBytes(dir.file("new.bmp")), kEarlier);
  writeFileSafely(dir.file("empty.bmp"), {});
  EXPECT_TRUE(readBytes(dir.file("empty.bmp")).empty());
  auto names = dir.entries();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"empty.bmp", "new.bmp", "pic.bmp"}));
}

// A symbolic link is followed to the file it names, however it names it; the link stays as it
// was. A link to a file not there yet creates that file.
TEST(SafeFile, SaveWritesThroughSymbolicLinks) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, what it holds
    std::string real;                                        // the file written
  };
  TempDir dir;
  fs::create_directory(dir.file("other"));
  const Case cases[] = {
      {"beside it", {{"link", "real"}}, "real"},
      {"in another folder", {{"link", "other/real"}}, "other/real"},
      {"relative to its own folder", {{"other/link", "../real"}}, "real"},
      {"absolute", {{"link", dir.file("other/real")}}, "other/real"},
      {"a chain", {{"link", "other/mid"}, {"other/mid", "../real"}}, "real"},
      {"to a file not there yet", {{"link", "other/fresh"}}, "other/fresh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.real != "other/fresh") writeBytes(dir.file(c.real), kEarlier);
    if (fs::exists(dir.file(c.real))) fs::permissions(dir.file(c.real), fs::perms(0640));
    for (const auto& [link, target] : c.links) fs::create_symlink(target, dir.file(link));

    const std::string saved = dir.file(c.links.front().first);
    writeFileSafely(saved, newBytes());
    EXPECT_EQ(readBytes(dir.file(c.real)), newBytes());
    for (const auto& [link, target] : c.links) {
      EXPECT_TRUE(fs::is_symlink(dir.file(link))) << link;
      EXPECT_EQ(fs::read_symlink(dir.file(link)), target) << link;
    }
    if (c.real != "other/fresh") {
      EXPECT_EQ(modeOf(dir.file(c.real)) & 07777, 0640u);
    }
    for (const auto& [link, target] : c.links) fs::remove(dir.file(link));
    fs::remove(dir.file(c.real));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"other"});
    EXPECT_TRUE(fs::is_empty(dir.file("other")));
  }
}

TEST(SafeFile, SaveKeepsTheReplacedFilesPermissionBits) {
  TempDir dir;
  for (const mode_t mode : {0600, 0640, 0644, 0660, 0666, 0700, 0755, 0200, 0604}) {
    SCOPED_TRACE(::testing::Message() << std::oct << mode);
    const std::string path = dir.file("pic.bmp");
    writeBytes(path, kEarlier);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    writeFileSafely(path, newBytes());
    EXPECT_EQ(readBytes(path), newBytes());
    EXPECT_EQ(modeOf(path) & 07777, mode);
    fs::remove(path);
  }
}

// The system applies the umask; the save reads it nowhere and changes it never.
TEST(SafeFile, NewFileGetsTheUsualModeUnderTheUmask) {
  TempDir dir;
  for (const mode_t mask : {022, 027, 077, 0}) {
    SCOPED_TRACE(::testing::Message() << std::oct << mask);
    Umask umask(mask);
    const std::string path = dir.file("new.bmp");
    writeFileSafely(path, kEarlier);
    EXPECT_EQ(modeOf(path) & 07777, 0666 & ~mask);
    EXPECT_EQ(::umask(mask), mask);  // as it was set
    fs::remove(path);
  }
}

// A file the user may not write is not replaced behind their back, and nothing is written that
// is not a regular file: the target stays exactly as it was and nothing is left beside it.
TEST(SafeFile, SaveRefusesReadOnlyFilesFoldersDevicesAndFifos) {
  TempDir dir;
  struct Case {
    std::string name;
    std::function<void(const std::string&)> make;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"read-only 0444",
       [](const std::string& p) {
         writeBytes(p, kEarlier);
         ::chmod(p.c_str(), 0444);
       },
       "は読み取り専用なので保存できません。"},
      {"no write bit 0500",
       [](const std::string& p) {
         writeBytes(p, kEarlier);
         ::chmod(p.c_str(), 0500);
       },
       "は読み取り専用なので保存できません。"},
      {"folder", [](const std::string& p) { fs::create_directory(p); },
       "はフォルダーなので保存できません。"},
      {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0666); },
       "は通常のファイルではないので保存できません。"},
      {"socket",
       [](const std::string& p) {
         const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
         ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
         ::close(sock);
       },
       "は通常のファイルではないので保存できません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("target");
    c.make(path);
    struct stat before {};
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);
    for (const std::string& named : {path, dir.file("link")}) {
      fs::create_symlink("target", dir.file("link"));
      expectError("「" + named + "」" + c.reason, [&] { writeFileSafely(named, newBytes()); });
      fs::remove(dir.file("link"));
    }
    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    if (S_ISREG(after.st_mode)) {
      EXPECT_EQ(readBytes(path), kEarlier);
    }
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"target"});
    fs::remove(path);
  }
  expectError("「" + dir.file("") + "」はフォルダーなので保存できません。",
              [&] { writeFileSafely(dir.file(""), kEarlier); });
  expectError("「" + dir.file(".") + "」はフォルダーなので保存できません。",
              [&] { writeFileSafely(dir.file("."), kEarlier); });
}

// A device node of our own (the null device's numbers): were it replaced, only this copy would
// be lost. Making one needs the superuser.
TEST(SafeFile, SaveRefusesADeviceUntouched) {
  TempDir dir;
  const std::string path = dir.file("null.bmp");
  if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
  expectError("「" + path + "」は通常のファイルではないので保存できません。",
              [&] { writeFileSafely(path, kEarlier); });
  EXPECT_TRUE(fs::is_character_file(path));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"null.bmp"});
}

// The superuser keeps the replaced file's owner and group.
TEST(SafeFile, SaveKeepsOwnerAndGroupWhereTheProcessMaySetThem) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file to someone else";
  TempDir dir;
  const std::string path = dir.file("theirs.srn");
  writeBytes(path, kEarlier);
  ASSERT_EQ(::chown(path.c_str(), 1234, 4321), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  writeFileSafely(path, newBytes());
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 4321u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(readBytes(path), newBytes());
}

// In a sticky folder that everyone may write, a link is followed only when it belongs to the user
// or to the folder's owner, as the system follows links there; anywhere else any link is. A
// refused link leaves its target as it was and nothing beside it. Giving a link to someone else
// needs the superuser.
TEST(SafeFile, LinksInSharedStickyFoldersAreFollowedOnlyWhenTheUserOrTheFolderOwnsThem) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a link to someone else";
  constexpr uid_t kOther = 1234;
  const uid_t user = ::geteuid();
  struct Case {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner, linkOwner;
    bool followed;
  };
  const Case cases[] = {
      {"someone else's link in a shared temporary folder", 01777, user, kOther, false},
      {"the user's own link there", 01777, user, user, true},
      {"the folder owner's link there", 01777, kOther, kOther, true},
      {"someone else's link in a folder of the folder owner's", 01777, kOther, 4321, false},
      {"someone else's link, sticky but not writable by all", 01775, user, kOther, true},
      {"someone else's link, writable by all but not sticky", 00777, user, kOther, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string shared = dir.file("shared"), real = dir.file("real.srn");
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, static_cast<gid_t>(-1)), 0);
    writeBytes(real, kEarlier);
    const std::string link = shared + "/link.srn";
    fs::create_symlink(real, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, static_cast<gid_t>(-1)), 0);
    // Named directly, and at the end of a chain that starts with a link of the user's own.
    fs::create_symlink(link, dir.file("mine.srn"));
    for (const std::string& named : {link, dir.file("mine.srn")}) {
      if (c.followed) {
        writeFileSafely(named, newBytes());
        EXPECT_EQ(readBytes(real), newBytes());
        writeBytes(real, kEarlier);
      } else {
        expectError(
            "「" + named +
                "」は共有フォルダーにある他のユーザーのシンボリックリンクなので保存できません。",
            [&] { writeFileSafely(named, newBytes()); });
        EXPECT_EQ(readBytes(real), kEarlier);
      }
      EXPECT_TRUE(fs::is_symlink(link));
      auto names = dir.entries();
      std::sort(names.begin(), names.end());
      EXPECT_EQ(names, (std::vector<std::string>{"mine.srn", "real.srn", "shared"}));
    }
  }
}

// Names up to the system's limit of 255 bytes, however long; the temporary name is short.
TEST(SafeFile, NamesOfUpTo255BytesCanBeSaved) {
  TempDir dir;
  for (const size_t length : {240, 249, 250, 254, 255}) {
    SCOPED_TRACE(length);
    const std::string path = dir.file(std::string(length - 4, 'n') + ".bmp");
    writeBytes(path, kEarlier);
    writeFileSafely(path, newBytes());
    EXPECT_EQ(readBytes(path), newBytes());
    fs::remove(path);
    writeFileSafely(path, kEarlier);  // and a new one
    EXPECT_EQ(readBytes(path), kEarlier);
    fs::remove(path);
  }
  const std::string tooLong = dir.file(std::string(252, 'n') + ".bmp");
  expectError(saveFailure(tooLong, ENAMETOOLONG), [&] { writeFileSafely(tooLong, kEarlier); });
  EXPECT_TRUE(dir.entries().empty());
}

// --- Steps that fail ----------------------------------------------------------------------------

enum class Step { Create, Write, ShortWrite, Flush, Close, Rename, FolderFlush, SetMode, SetOwner };

// The real steps, with one of them failing with `err`, and a log of the steps taken.
class FailingSteps : public SaveSteps {
 public:
  std::optional<Step> failing;
  int err = EIO;
  std::vector<std::string> log;
  std::time_t clockAhead = 0;

  int createTemporary(int folder, const char* name, mode_t mode) override {
    log.push_back("create");
    return failing == Step::Create ? fail() : SaveSteps::createTemporary(folder, name, mode);
  }
  int setOwner(int fd, uid_t owner, gid_t group) override {
    log.push_back("owner");
    return failing == Step::SetOwner ? fail() : SaveSteps::setOwner(fd, owner, group);
  }
  int setMode(int fd, mode_t mode) override {
    log.push_back("mode");
    return failing == Step::SetMode ? fail() : SaveSteps::setMode(fd, mode);
  }
  ssize_t write(int fd, const void* data, size_t size) override {
    log.push_back("write");
    ++writes;
    if (failing == Step::Write) return fail();
    // A short write: half of the first call is written, then the disk is full.
    if (failing == Step::ShortWrite)
      return writes == 1 ? SaveSteps::write(fd, data, size / 2) : fail();
    return SaveSteps::write(fd, data, size);
  }
  int flushFile(int fd) override {
    log.push_back("flush");
    return failing == Step::Flush ? fail() : SaveSteps::flushFile(fd);
  }
  int closeFile(int fd) override {
    log.push_back("close");
    if (failing == Step::Close) {
      SaveSteps::closeFile(fd);  // the descriptor is gone even when close reports an error
      return fail();
    }
    return SaveSteps::closeFile(fd);
  }
  int keepEarlier(int folder, const char* target, const char* kept) override {
    log.push_back("keep");
    return SaveSteps::keepEarlier(folder, target, kept);
  }
  int rename(int folder, const char* from, const char* to) override {
    log.push_back("rename");
    return failing == Step::Rename ? fail() : SaveSteps::rename(folder, from, to);
  }
  int flushFolder(int folder) override {
    log.push_back("folder flush");
    return failing == Step::FolderFlush ? fail() : SaveSteps::flushFolder(folder);
  }
  std::time_t now() override { return SaveSteps::now() + clockAhead; }

 private:
  int fail() {
    errno = err;
    return -1;
  }
  int writes = 0;
};

void saveWith(SaveSteps& steps, const std::string& path, const std::vector<uint8_t>& bytes) {
  SafeFileWriter writer(path, steps);
  writer.write(bytes);
  writer.commit();
}

// Each step of a save fails in turn: the error names the file and the system's reason, the
// earlier file is byte for byte as it was (or still absent), and no file of the save is left.
TEST(SafeFile, EveryFailingStepKeepsTheEarlierFileAndLeavesNoTemporary) {
  struct Case {
    const char* name;
    Step step;
    int err;
    const char* logged;  // the step in the log
    bool newFileToo;     // the step runs for a new file too
  };
  const Case cases[] = {
      {"create", Step::Create, EACCES, "create", true},
      {"write", Step::Write, EIO, "write", true},
      {"short write, then a full disk", Step::ShortWrite, ENOSPC, "write", true},
      {"flush", Step::Flush, EIO, "flush", true},
      {"close", Step::Close, EIO, "close", true},
      {"rename", Step::Rename, EXDEV, "rename", true},
      {"folder flush", Step::FolderFlush, EIO, "folder flush", true},
      {"permission bits", Step::SetMode, EIO, "mode", false},
  };
  for (const Case& c : cases) {
    for (const bool earlier : {true, false}) {
      if (!earlier && !c.newFileToo) continue;
      SCOPED_TRACE(std::string(c.name) + (earlier ? ", with an earlier file" : ", a new file"));
      TempDir dir;
      const std::string path = dir.file("pic.srn");
      if (earlier) {
        writeBytes(path, kEarlier);
        ::chmod(path.c_str(), 0640);
      }
      FailingSteps steps;
      steps.failing = c.step;
      steps.err = c.err;
      expectError(saveFailure(path, c.err), [&] { saveWith(steps, path, newBytes()); });
      EXPECT_EQ(steps.log.back(), c.logged);  // the failing step was the last
      if (earlier) {
        EXPECT_EQ(readBytes(path), kEarlier);
        EXPECT_EQ(modeOf(path) & 07777, 0640u);
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"pic.srn"});
      } else {
        EXPECT_TRUE(dir.entries().empty());
      }
    }
  }
}

// The steps in their order: the file is on disk before it is renamed, and the folder is flushed
// after the rename, so that a power cut cannot bring the earlier file back.
TEST(SafeFile, FolderIsFlushedAfterTheRename) {
  TempDir dir;
  const std::string path = dir.file("pic.srn");
  FailingSteps steps;
  saveWith(steps, path, {1, 2, 3});
  EXPECT_EQ(steps.log, (std::vector<std::string>{"create", "write", "flush", "close", "rename",
                                                 "folder flush"}));
  steps.log.clear();
  ::chmod(path.c_str(), 0600);
  saveWith(steps, path, {4, 5});
  EXPECT_EQ(steps.log, (std::vector<std::string>{"create", "mode", "write", "flush", "close",
                                                 "keep", "rename", "folder flush"}));
  EXPECT_EQ(readBytes(path), (std::vector<uint8_t>{4, 5}));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"pic.srn"});
}

// A file system that cannot flush folders says so with EINVAL; that is no failure.
TEST(SafeFile, FolderThatCannotBeFlushedIsNoFailure) {
  TempDir dir;
  FailingSteps steps;
  steps.failing = Step::FolderFlush;
  steps.err = EINVAL;
  writeBytes(dir.file("pic.srn"), kEarlier);
  saveWith(steps, dir.file("pic.srn"), newBytes());
  EXPECT_EQ(readBytes(dir.file("pic.srn")), newBytes());
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"pic.srn"});
}

// A group the process may not give away: the group gets no more than the others have.
TEST(SafeFile, GroupThatCannotBeKeptGetsTheOthersRights) {
  TempDir dir;
  const std::string path = dir.file("shared.srn");
  writeBytes(path, kEarlier);
  if (::chown(path.c_str(), 1234, 4321) != 0)
    GTEST_SKIP() << "only the superuser may give a file to someone else";
  struct Case {
    mode_t before, after;
  };
  for (const Case c : {Case{0660, 0600}, Case{0664, 0644}, Case{0642, 0622}}) {
    ::chmod(path.c_str(), c.before);
    FailingSteps steps;
    steps.failing = Step::SetOwner;
    steps.err = EPERM;
    saveWith(steps, path, newBytes());
    EXPECT_EQ(modeOf(path) & 07777, c.after) << std::oct << c.before;
    ::chown(path.c_str(), 1234, 4321);
  }
}

// --- Writing in pieces --------------------------------------------------------------------------

TEST(SafeFile, WriterTakesTheFileInPiecesOfAnySize) {
  TempDir dir;
  const std::string path = dir.file("rows.bmp");
  writeBytes(path, kEarlier);
  const std::vector<uint8_t> all = newBytes();
  {
    SafeFileWriter writer(path);
    size_t at = 0;
    for (const size_t piece : {0ul, 1ul, 54ul, 963ul, 65536ul, 70000ul, 3ul}) {
      writer.write(std::span(all).subspan(at, piece));
      at += piece;
      EXPECT_EQ(readBytes(path), kEarlier);  // nothing shows before the commit
    }
    writer.write(std::span(all).subspan(at));
    writer.commit();
  }
  EXPECT_EQ(readBytes(path), all);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"rows.bmp"});
}

TEST(SafeFile, WriterDroppedWithoutCommitLeavesTheEarlierFile) {
  TempDir dir;
  const std::string path = dir.file("pic.bmp");
  writeBytes(path, kEarlier);
  {
    SafeFileWriter writer(path);
    writer.write(newBytes());
    EXPECT_EQ(dir.entries().size(), 2u);  // the target and the temporary file
  }
  EXPECT_EQ(readBytes(path), kEarlier);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"pic.bmp"});
  {
    SafeFileWriter writer(dir.file("new.bmp"));
    writer.write(newBytes());
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"pic.bmp"});
}

// --- Files left by a save that was killed -------------------------------------------------------

// Only regular files of the save's own names, owned by the user, unchanged for more than a day,
// in the folder saved into.
TEST(SafeFile, StaleTemporaryFilesAreRemovedAfterADay) {
  TempDir dir;
  const std::vector<std::string> own = {".sorine-Ab3xY9.tmp", ".sorine-000000.old",
                                        ".sorine-zzzzzz.tmp"};
  const std::vector<std::string> others = {
      ".sorine-Ab3xY9.tmp~", ".sorine-Ab3xY.tmp", ".sorine-Ab3xY9.bak", "sorine-Ab3xY9.tmp",
      ".sorine-Ab_xY9.tmp",  "pic.srn.Ab3xY9",    "keep.srn",
  };
  for (const auto& name : own) writeBytes(dir.file(name), {1});
  for (const auto& name : others) writeBytes(dir.file(name), {2});
  fs::create_directory(dir.file(".sorine-folder.tmp"));
  fs::create_directory(dir.file(".sorine-Dir123.tmp"));
  fs::create_directory(dir.file("sub"));
  writeBytes(dir.file("sub/.sorine-Ab3xY9.tmp"), {3});
  fs::create_symlink("keep.srn", dir.file(".sorine-Link12.tmp"));

  auto names = [&] {
    auto n = dir.entries();
    std::sort(n.begin(), n.end());
    return n;
  };
  const auto all = names();

  FailingSteps steps;
  steps.clockAhead = 23 * 3600;  // not yet a day
  saveWith(steps, dir.file("pic.srn"), kEarlier);
  auto expected = all;
  expected.push_back("pic.srn");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names(), expected);

  steps.clockAhead = 25 * 3600;  // the save's own temporary file is as old, and is spared
  saveWith(steps, dir.file("pic.srn"), newBytes());
  EXPECT_EQ(readBytes(dir.file("pic.srn")), newBytes());
  for (const auto& name : own) expected.erase(std::find(expected.begin(), expected.end(), name));
  EXPECT_EQ(names(), expected);
  EXPECT_TRUE(fs::exists(dir.file("sub/.sorine-Ab3xY9.tmp")));  // another folder
}

}  // namespace
}  // namespace sorine::test
