// The dialogs' default-extension rule.

#include "files/FileNames.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/FilesFixture.h"

namespace sorine::test {
namespace {

TEST(FileNames, OnlyANameWithoutAnExtensionGetsTheDefault) {
  struct Case {
    const char* chosen;
    const char* ext;
    const char* used;
  };
  const Case cases[] = {
      {"pic", "srn", "pic.srn"},
      {"/home/u/pic", "bmp", "/home/u/pic.bmp"},
      {"a.b/pic", "srn", "a.b/pic.srn"},  // a dot in a folder name is no extension
      {".hidden", "srn", ".hidden.srn"},
      {"pic.srn", "srn", "pic.srn"},
      {"pic.SRN", "srn", "pic.SRN"},
      {"pic.bmp", "srn", "pic.bmp"},  // any extension is kept
      {"pic.", "srn", "pic."},
      {"dir/", "srn", "dir/"},
      {"..", "srn", ".."},
  };
  for (const Case& c : cases) EXPECT_EQ(withDefaultExtension(c.chosen, c.ext), c.used) << c.chosen;
}

// Only a name that is surely not there gets the extension: a name the system cannot look up for
// another reason is kept, so that the open names it with that reason.
TEST(FileNames, OpenKeepsEveryNameThatIsNotSurelyMissing) {
  TempDir dir;
  writeBytes(dir.file("data"), {1});
  std::filesystem::create_symlink("loop2", dir.file("loop1"));
  std::filesystem::create_symlink("loop1", dir.file("loop2"));
  std::filesystem::create_symlink("nowhere", dir.file("dangling"));
  struct Case {
    std::string chosen, used;
  };
  const Case cases[] = {
      {dir.file("data"), dir.file("data")},                  // exists without an extension
      {dir.file("other"), dir.file("other.srn")},            // missing
      {dir.file("loop1"), dir.file("loop1")},                // a link loop
      {dir.file("dangling"), dir.file("dangling")},          // a link to nothing
      {dir.file("data/below"), dir.file("data/below")},      // under a file
      {dir.file("none/below"), dir.file("none/below.srn")},  // under nothing
  };
  for (const Case& c : cases) EXPECT_EQ(openNameWithDefaultExtension(c.chosen, "srn"), c.used);
}

}  // namespace
}  // namespace sorine::test
