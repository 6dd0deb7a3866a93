// sorine-export writes the very bytes the editor's bitmap export writes for the same drawing.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "filecommands/BitmapExport.h"
#include "filecommands/DrawingCommands.h"
#include "files/FilesFixture.h"

namespace sorine::test {
namespace {

struct ExporterRun {
  int status;
  std::string errors;
};

// Runs the exporter with the given arguments, capturing its standard error. (The scratch paths
// hold no quote characters.)
ExporterRun runExporter(const TempDir& dir, const std::vector<std::string>& arguments) {
  const std::string errFile = dir.file("stderr.txt");
  std::string command = "'";
  command += SORINE_EXPORT_PATH;
  command += "'";
  for (const std::string& argument : arguments) {
    command += " '";
    command += argument;
    command += "'";
  }
  command += " 2>'";
  command += errFile;
  command += "'";
  const int raw = std::system(command.c_str());
  const std::vector<uint8_t> err = readBytes(errFile);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(err.begin(), err.end())};
}

TEST(ExportCli, WritesTheSameBytesAsTheEditorsExport) {
  TempDir dir;
  const std::string drawing = dir.file("in.srn");
  {
    const auto source = Editor::create();
    RecordingHost host;
    host.saveAnswer = drawing;
    source->attachedHost = &host;
    sizeCanvasOf(*source, 123, 77);  // rows need padding: 123 * 3 is no multiple of 4
    for (int i = 0; i < 4; ++i) putShape(*source, i, 3 + i);
    dsave(*source);
  }

  // The editor: open with the dialog, export with the image window shown.
  const auto e = Editor::create();
  RecordingHost host;
  host.imageVisible = true;
  e->attachedHost = &host;
  host.openAnswer = drawing;
  host.saveAnswer = dir.file("editor.bmp");
  ASSERT_TRUE(dload(*e));
  ASSERT_TRUE(bsave(*e));

  const ExporterRun run = runExporter(dir, {drawing, dir.file("cli.bmp")});
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::vector<uint8_t> editorBytes = readBytes(dir.file("editor.bmp"));
  EXPECT_EQ(editorBytes.size(), 54u + 372u * 77u);
  EXPECT_EQ(readBytes(dir.file("cli.bmp")), editorBytes);
}

TEST(ExportCli, WrongArgumentsAndBadFilesFailWithAMessage) {
  TempDir dir;
  writeBytes(dir.file("short.srn"), {3, 'S', 'R', 'N'});
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{}, 2, "使い方: sorine-export 入力.srn 出力.bmp"},
      {{"only-one.srn"}, 2, "使い方:"},
      {{"a", "b", "c"}, 2, "使い方:"},
      {{dir.file("short.srn"), dir.file("x.bmp")}, 1, "ヘッダーの途中で終わっています"},
      {{dir.file("none.srn"), dir.file("x.bmp")},
       1,
       "sorine-export: 「" + dir.file("none.srn") +
           "」を開けません（No such file or directory）。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.size() == 2 ? c.arguments[0] : "wrong argument count");
    const ExporterRun run = runExporter(dir, c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.bmp")));
}

// What the exporter does to the files it is given, as the editor's save does: every case ends
// with the exit status and the message it gives, and the files as they must be.
TEST(ExportCli, TargetsAndSourcesThatNeedCareAreHandledSafely) {
  TempDir dir;
  const std::string drawing = dir.file("in.srn");
  writeBytes(drawing, encode(drawingOf({3, 4})));
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  auto file = [&](const std::string& name, mode_t mode) {
    writeBytes(dir.file(name), old);
    ::chmod(dir.file(name).c_str(), mode);
    return dir.file(name);
  };
  auto modeOf = [](const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode;
  };
  const std::string longName = dir.file(std::string(251, 'n') + ".bmp");  // 255 bytes
  std::filesystem::create_symlink("real.bmp", dir.file("link.bmp"));
  file("real.bmp", 0640);
  ::mkfifo(dir.file("fifo.bmp").c_str(), 0644);
  ::mkfifo(dir.file("fifo.srn").c_str(), 0644);
  std::filesystem::create_symlink("loop2", dir.file("loop1"));
  std::filesystem::create_symlink("loop1", dir.file("loop2"));

  struct Case {
    const char* name;
    std::string in, out;
    int status;
    std::string message;  // the whole of standard error
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"a link: written through", drawing, dir.file("link.bmp"), 0, "",
       [&] {
         EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.bmp")));
         EXPECT_EQ(readBytes(dir.file("real.bmp")).size(), 54u + 320u * 3u * 320u);
         EXPECT_EQ(modeOf(dir.file("real.bmp")) & 07777, 0640u);
       }},
      {"read-only", drawing, file("ro.bmp", 0444), 1,
       "sorine-export: 「" + dir.file("ro.bmp") + "」は読み取り専用なので保存できません。\n",
       [&] {
         EXPECT_EQ(readBytes(dir.file("ro.bmp")), old);
         EXPECT_EQ(modeOf(dir.file("ro.bmp")) & 07777, 0444u);
       }},
      {"0600 stays 0600", drawing, file("private.bmp", 0600), 0, "",
       [&] { EXPECT_EQ(modeOf(dir.file("private.bmp")) & 07777, 0600u); }},
      {"a FIFO", drawing, dir.file("fifo.bmp"), 1,
       "sorine-export: 「" + dir.file("fifo.bmp") +
           "」は通常のファイルではないので保存できません。\n",
       [&] { EXPECT_TRUE(S_ISFIFO(modeOf(dir.file("fifo.bmp")))); }},
      {"a 255-byte name", drawing, longName, 0, "",
       [&] { EXPECT_EQ(readBytes(longName).size(), 54u + 320u * 3u * 320u); }},
      {"reading a FIFO", dir.file("fifo.srn"), dir.file("x.bmp"), 1,
       "sorine-export: 「" + dir.file("fifo.srn") + "」は通常のファイルではないので開けません。\n",
       [] {}},
      {"reading a link loop", dir.file("loop1"), dir.file("x.bmp"), 1,
       "sorine-export: 「" + dir.file("loop1") + "」を開けません（" + std::strerror(ELOOP) +
           "）。\n",
       [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExporterRun run = runExporter(dir, {c.in, c.out});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, c.message);
    c.check();
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.bmp")));
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().filename().string().rfind(".sorine-", 0), 0u) << entry.path();
}

}  // namespace
}  // namespace sorine::test
