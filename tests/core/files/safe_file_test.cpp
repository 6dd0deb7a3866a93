// Reading the start of a file.

#include "files/SafeFile.h"

#include <gtest/gtest.h>

#include "files/FilesFixture.h"
#include "model/Error.h"

namespace sorine::test {
namespace {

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
  EXPECT_THROW(readFileStart(dir.file("missing"), 10), Error);
}

}  // namespace
}  // namespace sorine::test
