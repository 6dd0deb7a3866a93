// sorine-export writes the very bytes the editor's bitmap export writes for the same drawing.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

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
  bsave(*e);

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
    const char* message;
  };
  const Case cases[] = {
      {{}, 2, "usage: sorine-export IN.srn OUT.bmp"},
      {{"only-one.srn"}, 2, "usage:"},
      {{"a", "b", "c"}, 2, "usage:"},
      {{dir.file("short.srn"), dir.file("x.bmp")}, 1, "ends inside the header"},
      {{dir.file("none.srn"), dir.file("x.bmp")}, 1, "none.srn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.size() == 2 ? c.arguments[0] : "wrong argument count");
    const ExporterRun run = runExporter(dir, c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.bmp")));
}

}  // namespace
}  // namespace sorine::test
