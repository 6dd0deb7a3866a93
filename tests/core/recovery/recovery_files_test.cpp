// The files of a recovery copy: the side file's bytes and the checks its reader makes, and the
// folder's locks, which tell the copies of running programs from those left behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "files/ByteWriter.h"
#include "files/RecoveryFolder.h"
#include "files/RecoveryStateFile.h"
#include "model/Error.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

namespace fs = std::filesystem;

// A side state with every field away from its default and the buffer's records all different.
RecoveryState sampleState() {
  RecoveryState s;
  s.Shapes = 7;
  s.DrawingDigest = 0x0123456789ABCDEFull;
  s.Width = 640;
  s.Height = 400;
  s.Mode = 1;
  s.Adding = 1;
  s.Selected = 6;
  s.SelPoint = 3;
  s.CurrentNode = 4;
  s.ChoiceCount = 12;
  s.ChoiceIndex = 11;
  s.LaidCount = 9;
  s.BCount = 9;
  s.ChoiceText = "11";
  for (int i = 0; i < kMaxNodes; ++i) s.BItem[i] = markedNode(i * 7 - 100);
  return s;
}

TEST(RecoveryStateFile, EveryFieldComesBack) {
  const RecoveryState s = sampleState();
  const std::vector<uint8_t> bytes = encodeRecoveryState(s);
  const auto decoded = decodeRecoveryState(bytes, "x.state");
  ASSERT_TRUE(decoded) << decoded.outcome().message();
  EXPECT_TRUE(decoded.value() == s);
  EXPECT_EQ(bytes.size(), 72u + 2u + 50u * 32u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "SRNSTATE");
}

TEST(RecoveryStateFile, ALongTextIsCutToItsLimit) {
  RecoveryState s = sampleState();
  s.ChoiceText = std::string(400, '7');
  const auto decoded = decodeRecoveryState(encodeRecoveryState(s), "x.state");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded.value().ChoiceText, std::string(kMaxChoiceTextBytes, '7'));
}

// The offset of each int32 field after the magic and the format number.
enum Offset : size_t {
  kShapes = 12,
  kWidth = 24,
  kHeight = 28,
  kMode = 32,
  kAdding = 36,
  kSelected = 40,
  kSelPoint = 44,
  kCurrentNode = 48,
  kChoiceCount = 52,
  kChoiceIndex = 56,
  kLaidCount = 60,
  kBCount = 64,
  kTextLength = 68,
};

void put(std::vector<uint8_t>& bytes, size_t offset, int64_t v) {
  for (int i = 0; i < 4; ++i)
    bytes.at(offset + i) = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
}

TEST(RecoveryStateFile, EveryFieldOutOfItsRangeIsRefused) {
  struct Case {
    const char* name;
    size_t offset;
    int64_t value;
    const char* reason;
  };
  const Case cases[] = {
      {"shapes below", kShapes, -1, "形状の数 -1 は 0～1000 の範囲外です。"},
      {"shapes above", kShapes, 1001, "形状の数 1001 は"},
      {"width 0", kWidth, 0, "キャンバスの幅 0 は 1～10000"},
      {"height huge", kHeight, 10001, "キャンバスの高さ 10001 は"},
      {"mode", kMode, 2, "モード 2 は 0～1"},
      {"adding", kAdding, -1, "追加の状態 -1 は"},
      {"selection past the shapes", kSelected, 7, "選択中の形状 7 は -1～6"},
      {"selection below", kSelected, -2, "選択中の形状 -2 は"},
      {"selected node", kSelPoint, 50, "選択ポイント 50 は -1～49"},
      {"current node", kCurrentNode, INT32_MIN, "現在のポイント -2147483648 は"},
      {"node numbers", kChoiceCount, 51, "ポイント番号の数 51 は 0～50"},
      {"node number past the list", kChoiceIndex, 12, "選択中のポイント番号 12 は -1～11"},
      {"nodes shown as laid", kLaidCount, 51, "追加中のポイント数 51 は -1～50"},
      {"nodes in the buffer", kBCount, -1, "編集中のポイント数 -1 は 0～50"},
      {"text too long", kTextLength, 256, "ポイント番号の文字数 256 は 0～255"},
      {"text longer than the file", kTextLength, 200, "長さが合いません"},
  };
  const std::vector<uint8_t> good = encodeRecoveryState(sampleState());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = good;
    put(bytes, c.offset, c.value);
    const auto decoded = decodeRecoveryState(bytes, "dir/x.state");
    ASSERT_FALSE(decoded);
    EXPECT_TRUE(decoded.outcome().message().starts_with("「dir/x.state」を開けません。"))
        << decoded.outcome().message();
    EXPECT_NE(decoded.outcome().message().find(c.reason), std::string::npos)
        << decoded.outcome().message();
  }
}

TEST(RecoveryStateFile, AnythingButAWholeFileOfThisFormatIsRefused) {
  const std::vector<uint8_t> good = encodeRecoveryState(sampleState());
  auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
  std::vector<uint8_t> longer = good, otherMagic = good, otherFormat = good;
  longer.push_back(0);
  otherMagic[0] = 'X';
  put(otherFormat, 8, 2);
  const std::pair<std::vector<uint8_t>, const char*> cases[] = {
      {{}, "途中で終わっています"},
      {cut(71), "途中で終わっています"},
      {cut(good.size() - 1), "長さが合いません"},
      {longer, "長さが合いません"},
      {otherMagic, "回復用の情報ではありません"},
      {otherFormat, "この版では読めない"},
  };
  for (const auto& [bytes, reason] : cases) {
    const auto decoded = decodeRecoveryState(bytes, "x.state");
    ASSERT_FALSE(decoded) << reason;
    EXPECT_NE(decoded.outcome().message().find(reason), std::string::npos)
        << decoded.outcome().message();
  }
}

TEST(RecoveryStateFile, TheDigestTellsDrawingsApart) {
  const std::vector<uint8_t> a = {1, 2, 3}, b = {1, 2, 4}, c = {3, 2, 1};
  EXPECT_EQ(drawingDigest(a), drawingDigest(a));
  EXPECT_NE(drawingDigest(a), drawingDigest(b));
  EXPECT_NE(drawingDigest(a), drawingDigest(c));
  EXPECT_EQ(drawingDigest({}), 0xcbf29ce484222325ull);  // FNV-1a of nothing
}

// --- The folder ---------------------------------------------------------------------------------

TEST(RecoveryFolder, StateHomeOrTheUsersHome) {
  EXPECT_EQ(recoveryFolder("/x/state", "/home/u"), "/x/state/sorine");
  EXPECT_EQ(recoveryFolder("relative", "/home/u"), "/home/u/.local/state/sorine");
  EXPECT_EQ(recoveryFolder(nullptr, "/home/u"), "/home/u/.local/state/sorine");
  EXPECT_EQ(recoveryFolder("", "/home/u"), "/home/u/.local/state/sorine");
  EXPECT_EQ(recoveryFolder(nullptr, ""), "");
  EXPECT_EQ(recoveryFolder(nullptr, nullptr), "");
}

void touch(const std::string& path, std::time_t when) {
  std::ofstream(path) << "x";
  const timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST(RecoveryFolder, ANewCopyGetsAFolderOnlyTheUserMayEnterAndALockedFile) {
  TempDir dir;
  const std::string folder = dir.file("state/sorine");
  CopyLock lock = takeNewCopy(folder);
  ASSERT_TRUE(lock.held());
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(fs::exists(lock.paths().lock));
  EXPECT_EQ(lock.paths().drawing, folder + "/" + lock.id() + ".srn");
  EXPECT_EQ(lock.paths().state, folder + "/" + lock.id() + ".state");
  // Locked: another open file of it cannot take the lock.
  const int other = ::open(lock.paths().lock.c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
  ::close(other);
  EXPECT_NE(takeNewCopy(folder).id(), lock.id());
}

TEST(RecoveryFolder, AFolderThatCannotBeMadeIsAnError) {
  TempDir dir;
  std::ofstream(dir.file("file")) << "x";
  expectErrorNaming(dir.file("file/sorine"), [&] { takeNewCopy(dir.file("file/sorine")); });
}

TEST(RecoveryFolder, OnlyCopiesOfProgramsThatNoLongerRunAreFoundNewestFirst) {
  TempDir dir;
  const std::string folder = dir.file("sorine");
  CopyLock live = takeNewCopy(folder);
  touch(live.paths().state, 3000);
  CopyLock older = takeNewCopy(folder), newer = takeNewCopy(folder), empty = takeNewCopy(folder);
  touch(older.paths().drawing, 1000);
  touch(newer.paths().state, 1500);
  touch(newer.paths().drawing, 2000);
  const std::string olderId = older.id(), newerId = newer.id(), emptyLock = empty.paths().lock;
  older.release();
  newer.release();
  empty.release();  // a program that ended before it kept anything

  std::vector<FoundCopy> found = findDeadCopies(folder);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].lock.id(), newerId);
  EXPECT_EQ(found[0].written, 2000);
  EXPECT_EQ(found[1].lock.id(), olderId);
  EXPECT_FALSE(fs::exists(emptyLock));

  // Found means locked: a second program looking now finds none of them.
  EXPECT_TRUE(findDeadCopies(folder).empty());
  found.pop_back();  // the older one's lock let go: found again
  const std::vector<FoundCopy> again = findDeadCopies(folder);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].lock.id(), olderId);
}

TEST(RecoveryFolder, RemovingACopyLeavesNoneOfItsFiles) {
  TempDir dir;
  CopyLock lock = takeNewCopy(dir.file("sorine"));
  touch(lock.paths().drawing, 1000);
  touch(lock.paths().state, 1000);
  lock.removeCopy();
  EXPECT_FALSE(lock.held());
  EXPECT_TRUE(fs::is_empty(dir.file("sorine")));
}

TEST(RecoveryFolder, AMissingOrUnreadableFolderHasNoCopies) {
  TempDir dir;
  EXPECT_TRUE(findDeadCopies(dir.file("none")).empty());
  EXPECT_TRUE(findDeadCopies("").empty());
}

}  // namespace
}  // namespace sorine::test
