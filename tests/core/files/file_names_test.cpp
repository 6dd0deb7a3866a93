// The dialogs' default-extension rule.

#include "files/FileNames.h"

#include <gtest/gtest.h>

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

TEST(FileNames, OpenKeepsAnExistingNameWithoutExtension) {
  TempDir dir;
  writeBytes(dir.file("data"), {1});
  EXPECT_EQ(openNameWithDefaultExtension(dir.file("data"), "srn"), dir.file("data"));
  EXPECT_EQ(openNameWithDefaultExtension(dir.file("other"), "srn"), dir.file("other.srn"));
}

}  // namespace
}  // namespace sorine::test
