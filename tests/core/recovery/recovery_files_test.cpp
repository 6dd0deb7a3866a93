// The files of a recovery copy: the side file's bytes and the checks its reader makes, and the
// folder's locks, which tell the copies of running programs from those left behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "files/ByteWriter.h"
#include "files/RecoveryFolder.h"
#include "files/RecoveryStateFile.h"
#include "model/Error.h"
#include "support/CoreTestSupport.h"
#include "support/OtherUser.h"

namespace sorine::test {
namespace {

namespace fs = std::filesystem;

// A side state with every field away from its default and the buffer's records all different,
// and the drawing it fits: seven shapes on 640 x 400, the last of twelve nodes, which the
// buffer holds.
RecoveryState sampleState() {
  RecoveryState s;
  s.Shapes = 7;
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
DrawingContents sampleDrawing() {
  DrawingContents d;
  d.Width = 640;
  d.Height = 400;
  d.Heads.resize(7, TShapeHead{3, 0});
  d.Heads[6].Count = 12;
  d.Slots.resize(7);
  for (int i = 0; i < 12; ++i) d.Slots[6][i] = markedNode(i * 7 - 100);
  for (int i = 0; i < 3; ++i) d.Slots[0][i] = markedNode(i);
  return d;
}
// The digest of the drawing file's bytes the side file is written with.
constexpr uint64_t kDigest = 0x0123456789ABCDEFull;

Result<RecoveryState> decodeSample(const std::vector<uint8_t>& bytes,
                                   const std::string& name = "x.state") {
  const DrawingContents d = sampleDrawing();
  return decodeRecoveryState(bytes, &d, kDigest, name);
}

TEST(RecoveryStateFile, EveryFieldComesBack) {
  const RecoveryState s = sampleState();
  const std::vector<uint8_t> bytes = encodeRecoveryState(s, kDigest);
  const auto decoded = decodeSample(bytes);
  ASSERT_TRUE(decoded) << decoded.outcome().message();
  EXPECT_TRUE(decoded.value() == s);
  EXPECT_EQ(bytes.size(), 64u + 2u + 50u * 32u + 8u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "SRNSTATE");
}

TEST(RecoveryStateFile, ALongTextIsCutToItsLimit) {
  RecoveryState s = sampleState();
  s.ChoiceText = std::string(400, '7');
  const auto decoded = decodeSample(encodeRecoveryState(s, kDigest));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded.value().ChoiceText, std::string(kMaxChoiceTextBytes, '7'));
}

// The offset of each int32 field after the magic and the format number.
enum Offset : size_t {
  kShapes = 12,
  kWidth = 16,
  kHeight = 20,
  kMode = 24,
  kAdding = 28,
  kSelected = 32,
  kSelPoint = 36,
  kCurrentNode = 40,
  kChoiceCount = 44,
  kChoiceIndex = 48,
  kLaidCount = 52,
  kBCount = 56,
  kTextLength = 60,
};

// Writes the digest at the end anew, as a side file written with the sample drawing has it.
void seal(std::vector<uint8_t>& bytes, uint64_t digest = kDigest) {
  const size_t body = bytes.size() - 8;
  const uint64_t d = drawingDigest(std::span(bytes).first(body), digest);
  for (int i = 0; i < 8; ++i) bytes[body + i] = static_cast<uint8_t>(d >> (8 * i));
}

// A field changed, and the file sealed again: as crafted, not as damaged.
void put(std::vector<uint8_t>& bytes, size_t offset, int64_t v) {
  for (int i = 0; i < 4; ++i)
    bytes.at(offset + i) = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
  seal(bytes);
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
  const std::vector<uint8_t> good = encodeRecoveryState(sampleState(), kDigest);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = good;
    put(bytes, c.offset, c.value);
    const auto decoded = decodeSample(bytes, "dir/x.state");
    ASSERT_FALSE(decoded);
    EXPECT_TRUE(decoded.outcome().message().starts_with("「dir/x.state」を開けません。"))
        << decoded.outcome().message();
    EXPECT_NE(decoded.outcome().message().find(c.reason), std::string::npos)
        << decoded.outcome().message();
  }
}

// A side file sealed as the writer seals it, whose fields are each within range but do not fit
// the drawing it goes with: crafted, or written by a program with a fault. Each is refused, so the
// drawing is restored without it.
TEST(RecoveryStateFile, AStateThatDoesNotFitItsDrawingIsRefused) {
  struct Case {
    const char* name;
    std::function<void(RecoveryState&)> craft;
    const char* reason;
  };
  const Case cases[] = {
      {"more shapes than the drawing", [](RecoveryState& s) { s.Shapes = 8; },
       "形状の数 8 が図面の 7 と合いません。"},
      {"another canvas", [](RecoveryState& s) { s.Width = 641; },
       "キャンバスの大きさ 641 × 400 が図面の 640 × 400 と合いません。"},
      {"a selected node past the shape's nodes",
       [](RecoveryState& s) {
         s.Selected = 0, s.ChoiceCount = 3, s.ChoiceIndex = -1, s.SelPoint = 49;
       },
       "選択ポイント 49 は選択中の形状にありません。"},
      {"a selected node without a selected shape",
       [](RecoveryState& s) { s.Selected = -1, s.ChoiceCount = 0, s.ChoiceIndex = -1; },
       "選択ポイント 3 は選択中の形状にありません。"},
      {"markers off the curve: the buffer's node is not the shape's",
       [](RecoveryState& s) { s.BItem[3].X += 1; },
       "選択ポイント 3 が図面の曲線の上にありません。"},
      {"node numbers of another shape", [](RecoveryState& s) { s.ChoiceCount = 20; },
       "ポイント番号の数 20 が選択中の形状のポイント数 12 と合いません。"},
      {"node numbers without a selected shape",
       [](RecoveryState& s) { s.Selected = -1, s.SelPoint = -1; },
       "ポイント番号の数 12 が選択中の形状のポイント数 0 と合いません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecoveryState s = sampleState();
    c.craft(s);
    const auto decoded = decodeSample(encodeRecoveryState(s, kDigest), "dir/x.state");
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.outcome().message(), "「dir/x.state」を開けません。" + std::string(c.reason));
  }
  // Without a drawing, only a state of no shapes fits.
  RecoveryState none;
  none.Width = 800;
  EXPECT_TRUE(decodeRecoveryState(encodeRecoveryState(none, kNoDrawingDigest), nullptr,
                                  kNoDrawingDigest, "x.state"));
}

TEST(RecoveryStateFile, AnyChangedByteOrAnotherDrawingIsRefused) {
  const std::vector<uint8_t> good = encodeRecoveryState(sampleState(), kDigest);
  ASSERT_TRUE(decodeSample(good));
  // A flipped bit in any field, in the text, in the buffer or in the digest itself.
  for (const size_t at : {size_t{kSelPoint}, size_t{kCurrentNode}, size_t{kBCount}, size_t{64},
                          size_t{66 + 3 * 32}, good.size() - 1}) {
    SCOPED_TRACE(at);
    std::vector<uint8_t> bytes = good;
    bytes[at] ^= 1;
    const auto decoded = decodeSample(bytes);
    ASSERT_FALSE(decoded);
    EXPECT_NE(decoded.outcome().message().find("回復用の情報が図面と合わないか、壊れています。"),
              std::string::npos)
        << decoded.outcome().message();
  }
  // Whole, but written with another drawing.
  const DrawingContents d = sampleDrawing();
  EXPECT_FALSE(decodeRecoveryState(good, &d, kDigest + 1, "x.state"));
}

TEST(RecoveryStateFile, AnythingButAWholeFileOfThisFormatIsRefused) {
  const std::vector<uint8_t> good = encodeRecoveryState(sampleState(), kDigest);
  auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
  std::vector<uint8_t> longer = good, otherMagic = good, otherFormat = good;
  longer.push_back(0);
  otherMagic[0] = 'X';
  put(otherFormat, 8, 1);  // the format before the digest and the checks against the drawing
  const std::pair<std::vector<uint8_t>, const char*> cases[] = {
      {{}, "途中で終わっています"},
      {cut(63), "途中で終わっています"},
      {cut(good.size() - 1), "長さが合いません"},
      {longer, "長さが合いません"},
      {otherMagic, "回復用の情報ではありません"},
      {otherFormat, "この版では読めない"},
  };
  for (const auto& [bytes, reason] : cases) {
    const auto decoded = decodeSample(bytes);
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
  // Digested on from a drawing's digest: the same as the two files' bytes one after the other.
  const std::vector<uint8_t> ab = {1, 2, 3, 1, 2, 4};
  EXPECT_EQ(drawingDigest(b, drawingDigest(a)), drawingDigest(ab));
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

// --- Whose folder and files ---------------------------------------------------------------------

// The names in a folder, sorted, with what each is.
std::vector<std::string> entriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    struct stat st {};
    ::lstat(entry.path().c_str(), &st);
    names.push_back(entry.path().filename().string() + " " + std::to_string(st.st_mode) + " " +
                    std::to_string(st.st_uid));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string readText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// A folder that is not the user's own private folder holds no copies: none is made there and
// none is offered from there, and the program says why, naming it.
TEST(RecoveryFolder, AFolderThatIsNotTheUsersOwnPrivateOneIsNotUsed) {
  struct Case {
    const char* name;
    bool needsOtherUser;
    std::function<void(const std::string& folder, const std::string& elsewhere)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"another user's folder", true,
       [](const std::string& folder, const std::string&) {
         fs::create_directory(folder);
         giveAway(folder);
       },
       "は他のユーザーのフォルダーなので"},
      {"another user's folder that everyone may write, sticky", true,
       [](const std::string& folder, const std::string&) {
         fs::create_directory(folder);
         ::chmod(folder.c_str(), 01777);
         giveAway(folder);
       },
       "は他のユーザーのフォルダーなので"},
      {"another user's folder that everyone may write", true,
       [](const std::string& folder, const std::string&) {
         fs::create_directory(folder);
         ::chmod(folder.c_str(), 0777);
         giveAway(folder);
       },
       "は他のユーザーのフォルダーなので"},
      {"a link to another user's folder", false,
       [](const std::string& folder, const std::string& elsewhere) {
         fs::create_directory(elsewhere);
         giveAway(elsewhere);
         fs::create_directory_symlink(elsewhere, folder);
       },
       "はシンボリックリンクなので"},
      {"a link to a folder of the user's", false,
       [](const std::string& folder, const std::string& elsewhere) {
         fs::create_directory(elsewhere);
         ::chmod(elsewhere.c_str(), 0700);
         fs::create_directory_symlink(elsewhere, folder);
       },
       "はシンボリックリンクなので"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsOtherUser && !canGiveAway()) continue;  // only the superuser can give files away
    TempDir dir;
    const std::string folder = dir.file("sorine"), elsewhere = dir.file("elsewhere");
    c.make(folder, elsewhere);
    const mode_t before = modeOf(folder);
    const std::string message = "「" + folder + "」" + c.reason + "、回復用のコピーを置きません。";
    try {
      takeNewCopy(folder);
      ADD_FAILURE() << "a copy was made";
    } catch (const UntrustedFolder& refused) {
      EXPECT_EQ(refused.what(), message);
    }
    EXPECT_THROW(findDeadCopies(folder), UntrustedFolder);
    EXPECT_TRUE(fs::is_empty(fs::is_symlink(folder) ? elsewhere : folder));
    EXPECT_EQ(modeOf(folder), before);  // another user's folder is left as it is
  }
}

TEST(RecoveryFolder, TheUsersOwnOpenFolderIsMadePrivateBeforeItIsUsed) {
  for (const bool offering : {false, true}) {
    SCOPED_TRACE(offering ? "looking for copies" : "making a copy");
    TempDir dir;
    const std::string folder = dir.file("sorine");
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0777);
    if (offering)
      EXPECT_TRUE(findDeadCopies(folder).empty());
    else
      EXPECT_TRUE(takeNewCopy(folder).held());
    EXPECT_EQ(modeOf(folder), 0700u);
  }
}

// A folder others may still write in after the program made it 0700 (where the system kept the
// bits) is not used either; the judgement alone, as no test can make chmod fail for a folder's
// owner.
TEST(RecoveryFolder, AFolderOthersMayWriteInIsNotTrusted) {
  const uid_t user = 1000;
  EXPECT_EQ(folderDistrust(user, S_IFDIR | 0700, user), nullptr);
  EXPECT_EQ(folderDistrust(user, S_IFDIR | 0755, user), nullptr);  // others may look, not plant
  EXPECT_STREQ(folderDistrust(user, S_IFDIR | 0770, user),
               "は他のユーザーも書き込めるフォルダーなので");
  EXPECT_STREQ(folderDistrust(user, S_IFDIR | 01777, user),
               "は他のユーザーも書き込めるフォルダーなので");
  EXPECT_STREQ(folderDistrust(user + 1, S_IFDIR | 0700, user), "は他のユーザーのフォルダーなので");
}

// A copy of a program that ended, one of whose files is not the user's own regular file (planted
// by another user, or a link to a file of the user's to be written through), is never offered,
// and nothing of it is touched.
TEST(RecoveryFolder, ACopyWithAFileThatIsNotTheUsersOwnIsNeverOffered) {
  struct Case {
    const char* name;
    bool needsOtherUser;
    std::function<void(const CopyPaths& copy, const std::string& victim)> spoil;
  };
  auto link = [](const std::string& target, const std::string& name) {
    fs::remove(name);
    fs::create_symlink(target, name);
  };
  const Case cases[] = {
      {"the lock is a link", false,
       [&](const CopyPaths& p, const std::string& victim) { link(victim, p.lock); }},
      {"the side file is a link", false,
       [&](const CopyPaths& p, const std::string& victim) { link(victim, p.state); }},
      {"the drawing is a link", false,
       [&](const CopyPaths& p, const std::string& victim) { link(victim, p.drawing); }},
      {"the drawing is a dangling link", false,
       [&](const CopyPaths& p, const std::string&) { link("/nonexistent/x.srn", p.drawing); }},
      {"the side file is a FIFO", false,
       [](const CopyPaths& p, const std::string&) {
         fs::remove(p.state);
         ::mkfifo(p.state.c_str(), 0600);
       }},
      {"the drawing is a folder", false,
       [](const CopyPaths& p, const std::string&) {
         fs::remove(p.drawing);
         fs::create_directory(p.drawing);
       }},
      {"the lock is another user's", true,
       [](const CopyPaths& p, const std::string&) { giveAway(p.lock); }},
      {"the drawing is another user's", true,
       [](const CopyPaths& p, const std::string&) { giveAway(p.drawing); }},
      {"the side file is another user's", true,
       [](const CopyPaths& p, const std::string&) { giveAway(p.state); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsOtherUser && !canGiveAway()) continue;
    TempDir dir;
    const std::string folder = dir.file("sorine"), victim = dir.file("work.srn");
    std::ofstream(victim) << "the user's own work";
    CopyLock dead = takeNewCopy(folder);
    const CopyPaths p = dead.paths();
    touch(p.drawing, 1000);
    touch(p.state, 1000);
    dead.release();
    c.spoil(p, victim);
    const std::vector<std::string> before = entriesOf(folder);

    EXPECT_TRUE(findDeadCopies(folder).empty());
    EXPECT_EQ(entriesOf(folder), before);
    EXPECT_EQ(readText(victim), "the user's own work");
  }
}

TEST(RecoveryFolder, AMissingOrUnreadableFolderHasNoCopies) {
  TempDir dir;
  EXPECT_TRUE(findDeadCopies(dir.file("none")).empty());
  EXPECT_TRUE(findDeadCopies("").empty());
}

}  // namespace
}  // namespace sorine::test
