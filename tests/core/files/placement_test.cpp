// The window placement file and the start-up and shutdown steps around it.

#include "files/PlacementFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "filecommands/StartupShutdown.h"
#include "files/FilesFixture.h"

namespace sorine::test {
namespace {

namespace fs = std::filesystem;

// Six values in record order, stored as the file holds them.
const TWinPos kStored{-30, 40, 1100, 2, 7, 65536};
const std::vector<uint8_t> kStoredBytes = {0xE2, 0xFF, 0xFF, 0xFF, 0x28, 0, 0, 0, 0x4C, 0x04, 0, 0,
                                           2,    0,    0,    0,    7,    0, 0, 0, 0,    0,    1, 0};

std::vector<uint8_t> withTail(std::vector<uint8_t> bytes, size_t extra) {
  bytes.insert(bytes.end(), extra, 0x77);
  return bytes;
}

// Puts the working directory back when the test ends, whatever it changed.
class KeepWorkingDirectory {
 public:
  KeepWorkingDirectory() : saved_(fs::current_path()) {}
  ~KeepWorkingDirectory() {
    std::error_code ec;
    fs::current_path(saved_, ec);
  }

 private:
  fs::path saved_;
};

class Placement : public ::testing::Test {
 protected:
  Placement() {
    fs::create_directory(exeDir);
    writeBytes(dir.file("regular"), {0});
  }

  TempDir dir;
  const std::string exeDir = dir.file("bin");
  const std::string configDir = dir.file("config/sorine");  // not there yet
  const std::string unwritable = dir.file("regular/sub");   // under a file: fails even as root
  std::unique_ptr<Editor> e = Editor::create();
};

TEST_F(Placement, RecordBytesAreSixLittleEndianValuesTopBeforeLeft) {
  EXPECT_EQ(encodePlacement(kStored), kStoredBytes);
  EXPECT_EQ(decodePlacement(kStoredBytes), kStored);
}

// Of the two copies, the one written last counts; a copy that gives no record does not.
TEST_F(Placement, ReadsTheCopyWrittenLastOrElseReportsNone) {
  struct Case {
    const char* name;
    std::optional<std::vector<uint8_t>> exeFile, userFile;
    int exeAge, userAge;  // seconds since each was written
    std::optional<TWinPos> expected;
  };
  const TWinPos other{1, 2, 3, 4, 5, 6};
  const std::vector<uint8_t> otherBytes = encodePlacement(other);
  const std::vector<uint8_t> shortBytes(kStoredBytes.begin(), kStoredBytes.end() - 1);
  const Case cases[] = {
      {"exactly 24 bytes", kStoredBytes, {}, 0, 0, kStored},
      {"longer: its first 24 bytes", withTail(kStoredBytes, 9), {}, 0, 0, kStored},
      {"shorter", shortBytes, {}, 0, 0, {}},
      {"empty", std::vector<uint8_t>{}, {}, 0, 0, {}},
      {"missing: a first start", {}, {}, 0, 0, {}},
      {"missing beside the executable", {}, kStoredBytes, 0, 0, kStored},
      {"short beside the executable, though newer", std::vector<uint8_t>(3, 1), kStoredBytes, 0,
       100, kStored},
      {"short user copy, though newer", kStoredBytes, shortBytes, 100, 0, kStored},
      {"both: the executable's is newer", kStoredBytes, otherBytes, 60, 3600, kStored},
      {"both: the user's is newer", otherBytes, kStoredBytes, 3600, 60, kStored},
      {"both: written at the same time, the executable's", kStoredBytes, otherBytes, 60, 60,
       kStored},
  };
  const auto now = fs::file_time_type::clock::now();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(configDir);
    fs::remove(fs::path(exeDir) / kPlacementFileName);
    if (c.exeFile) {
      writeBytes(exeDir + "/bezies0.cfg", *c.exeFile);
      fs::last_write_time(exeDir + "/bezies0.cfg", now - std::chrono::seconds(c.exeAge));
    }
    if (c.userFile) {
      fs::create_directories(configDir);
      writeBytes(configDir + "/bezies0.cfg", *c.userFile);
      fs::last_write_time(configDir + "/bezies0.cfg", now - std::chrono::seconds(c.userAge));
    }
    EXPECT_EQ(readPlacement(exeDir, configDir), c.expected);
    EXPECT_EQ(startup(e->session, exeDir, configDir), c.expected.has_value());
    EXPECT_EQ(e->session.WinPos, c.expected.value_or(kDesignedPlacement));
  }
}

TEST_F(Placement, StartedElsewhereReadsBesideTheExecutableAndEndsGoesBack) {
  KeepWorkingDirectory keep;
  const std::string startDir = dir.file("work");
  fs::create_directory(startDir);
  writeBytes(startDir + "/bezies0.cfg", encodePlacement(TWinPos{9, 9, 9, 9, 9, 9}));  // a decoy
  writeBytes(exeDir + "/bezies0.cfg", withTail(kStoredBytes, 4));
  fs::current_path(startDir);

  EXPECT_TRUE(startup(e->session, exeDir, configDir));
  EXPECT_EQ(e->session.WinPos, kStored);
  EXPECT_EQ(fs::path(e->session.StartDir), fs::current_path());

  fs::current_path(dir.path());  // a file dialog browsed elsewhere
  e->canvas.takeSurface(Surface(10, 10));
  const TWinPos moved{1, 2, 3, 4, 5, 6};
  ends(e->session, e->canvas, moved, exeDir, configDir);
  EXPECT_EQ(fs::current_path(), fs::path(startDir));
  EXPECT_EQ(e->session.WinPos, moved);
  EXPECT_EQ(e->canvas.DrawBitmap().width(), 0);
  EXPECT_EQ(readBytes(exeDir + "/bezies0.cfg"), encodePlacement(moved));  // 24 bytes again
  EXPECT_FALSE(fs::exists(configDir));
}

TEST_F(Placement, UnwritableExecutableDirectoryFallsBackToTheUserDirectory) {
  const TWinPos moved{-5, 3000, 10, 20, 30, 40};
  startup(e->session, unwritable, configDir);
  ends(e->session, e->canvas, moved, unwritable, configDir);
  EXPECT_EQ(readBytes(configDir + "/bezies0.cfg"), encodePlacement(moved));

  const auto next = Editor::create();  // the next start finds it there
  EXPECT_TRUE(startup(next->session, unwritable, configDir));
  EXPECT_EQ(next->session.WinPos, moved);
}

// An old record beside the executable that cannot be rewritten (a read-only file, here) no
// longer hides the user's copy that every later run writes: window moves are remembered.
TEST_F(Placement, UserCopyWrittenLastWinsOverAnOldRecordBesideTheExecutable) {
  const std::string besideExe = exeDir + "/bezies0.cfg";
  writeBytes(besideExe, kStoredBytes);
  fs::last_write_time(besideExe, fs::file_time_type::clock::now() - std::chrono::hours(48));
  fs::permissions(besideExe, fs::perms(0444));

  TWinPos moved{10, 20, 30, 40, 50, 60};
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    const auto next = Editor::create();
    EXPECT_TRUE(startup(next->session, exeDir, configDir));
    EXPECT_EQ(next->session.WinPos, run == 0 ? kStored : moved);
    moved.Form1Left += 5;
    ends(next->session, next->canvas, moved, exeDir, configDir);
    EXPECT_EQ(readBytes(besideExe), kStoredBytes);  // left as it was
    EXPECT_EQ(readBytes(configDir + "/bezies0.cfg"), encodePlacement(moved));
  }
}

TEST_F(Placement, NothingWritableStillLetsTheProgramQuit) {
  KeepWorkingDirectory keep;
  startup(e->session, unwritable, unwritable + "/sorine");
  fs::current_path(dir.path());
  EXPECT_EQ(writePlacement(kStored, unwritable, unwritable + "/sorine"), std::nullopt);
  ends(e->session, e->canvas, kStored, unwritable, unwritable + "/sorine");
  EXPECT_EQ(fs::path(e->session.StartDir), fs::current_path());
  EXPECT_EQ(writePlacement(kStored, exeDir, unwritable), exeDir + "/bezies0.cfg");
}

TEST_F(Placement, UserDirectoryFollowsXdgConfigHomeThenHome) {
  EXPECT_EQ(userConfigDirectory("/x/cfg", "/home/u"), "/x/cfg/sorine");
  EXPECT_EQ(userConfigDirectory("relative", "/home/u"), "/home/u/.config/sorine");
  EXPECT_EQ(userConfigDirectory("", "/home/u"), "/home/u/.config/sorine");
  EXPECT_EQ(userConfigDirectory(nullptr, "/home/u"), "/home/u/.config/sorine");
  EXPECT_EQ(userConfigDirectory(nullptr, nullptr), "");
}

// An installed program, known by the desktop entry installed beside it in its prefix, keeps its
// record in the user's directory only; anywhere else (the build tree, a copy) beside itself.
TEST_F(Placement, AnInstalledProgramKeepsItsRecordInTheUserDirectoryOnly) {
  const std::string entry = "../share/applications/org.example.Sorine.desktop";
  const std::string prefix = dir.file("prefix"), bin = prefix + "/bin";
  fs::create_directories(bin);
  EXPECT_EQ(placementDirBesideExecutable(bin, entry), bin) << "no entry: not installed";
  fs::create_directories(prefix + "/share/applications/org.example.Sorine.desktop");
  EXPECT_EQ(placementDirBesideExecutable(bin, entry), bin) << "a folder of that name is no entry";
  fs::remove(prefix + "/share/applications/org.example.Sorine.desktop");
  writeBytes(prefix + "/share/applications/org.example.Sorine.desktop", {'[', ']'});
  EXPECT_EQ(placementDirBesideExecutable(bin, entry), "");
  EXPECT_EQ(placementDirBesideExecutable(bin, ""), bin);
  EXPECT_EQ(placementDirBesideExecutable("", entry), "");

  // Quitting the installed program writes the user's copy and nothing under the prefix; the next
  // start reads it.
  const std::string besideExe = placementDirBesideExecutable(bin, entry);
  const TWinPos moved{11, 22, 33, 44, 55, 66};
  startup(e->session, besideExe, configDir);
  ends(e->session, e->canvas, moved, besideExe, configDir);
  EXPECT_EQ(readBytes(configDir + "/bezies0.cfg"), encodePlacement(moved));
  EXPECT_FALSE(fs::exists(bin + "/bezies0.cfg"));
  const auto next = Editor::create();
  EXPECT_TRUE(startup(next->session, besideExe, configDir));
  EXPECT_EQ(next->session.WinPos, moved);
}

TEST_F(Placement, ExecutableDirectoryHoldsThisTest) {
  EXPECT_TRUE(fs::exists(fs::path(executableDirectory()) / "test_files"));
}

}  // namespace
}  // namespace sorine::test
