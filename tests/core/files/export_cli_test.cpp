// sorine-export writes the very bytes the editor's bitmap export writes for the same drawing.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string_view>

#include "filecommands/BitmapExport.h"
#include "filecommands/DrawingCommands.h"
#include "filecommands/PictureExport.h"
#include "files/FilesFixture.h"

namespace sorine::test {
namespace {

struct ExporterRun {
  int status;
  std::string errors;
  std::vector<uint8_t> output;  // standard output
};

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The exporter's command line for the given arguments.
std::string exporterCommand(const std::vector<std::string>& arguments) {
  std::string command = quoted(SORINE_EXPORT_PATH);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  return command;
}

// Runs `command` through the shell, capturing its standard output and error.
ExporterRun runCommand(const TempDir& dir, const std::string& command) {
  const std::string outFile = dir.file("stdout.bin"), errFile = dir.file("stderr.txt");
  const int raw = std::system((command + " >" + quoted(outFile) + " 2>" + quoted(errFile)).c_str());
  const std::vector<uint8_t> err = readBytes(errFile);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(err.begin(), err.end()),
          readBytes(outFile)};
}

// Runs the exporter with the given arguments, capturing its standard output and error.
ExporterRun runExporter(const TempDir& dir, const std::vector<std::string>& arguments) {
  return runCommand(dir, exporterCommand(arguments));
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
    dsave(*source, source->host());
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

// A drawing file of sample shapes with `counts` nodes each.
std::string drawingFile(const TempDir& dir, const std::string& name, const std::vector<int>& counts,
                        int32_t w = 320, int32_t h = 320) {
  const std::string path = dir.file(name);
  writeBytes(path, encode(drawingOf(counts), w, h));
  return path;
}

bool startsWith(const std::vector<uint8_t>& bytes, std::string_view magic) {
  return bytes.size() >= magic.size() &&
         std::equal(magic.begin(), magic.end(), bytes.begin(),
                    [](char m, uint8_t b) { return static_cast<uint8_t>(m) == b; });
}

constexpr std::string_view kPngMagic = "\x89PNG\r\n\x1a\n";

// The width and height a PNG file's header gives.
std::pair<uint32_t, uint32_t> pngSize(const std::vector<uint8_t>& png) {
  auto be32 = [&](size_t at) {
    return uint32_t{png.at(at)} << 24 | uint32_t{png.at(at + 1)} << 16 |
           uint32_t{png.at(at + 2)} << 8 | png.at(at + 3);
  };
  return {be32(16), be32(20)};
}

TEST(ExportCli, TheFormatComesFromTheOptionOrTheOutputsExtension) {
  TempDir dir;
  const std::string drawing = drawingFile(dir, "in.srn", {4, 3});
  struct Case {
    std::vector<std::string> options;
    std::string out, written;
    std::string_view magic;
  };
  const Case cases[] = {
      {{}, "pic.png", "pic.png", kPngMagic},
      {{}, "pic.SVG", "pic.SVG", "<?xml"},
      {{}, "pic.bmp", "pic.bmp", "BM"},
      {{}, "pic", "pic", "BM"},                           // no extension: a bitmap, named as given
      {{"--format", "bmp"}, "pic.jpg", "pic.jpg", "BM"},  // another extension, the format named
      {{"--format", "png"}, "pic", "pic", kPngMagic},
      {{"--format=svg"}, "pic.bmp", "pic.bmp", "<?xml"},  // the option wins over the extension
      {{"--format", "PNG"}, "pic.svg", "pic.svg", kPngMagic},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    const std::filesystem::path sub = dir.path() / ("case" + std::to_string(n++));
    std::filesystem::create_directory(sub);
    std::vector<std::string> arguments = c.options;
    arguments.push_back(drawing);
    arguments.push_back((sub / c.out).string());
    const ExporterRun run = runExporter(dir, arguments);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(startsWith(readBytes((sub / c.written).string()), c.magic));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sub), {}), 1) << "one file only";
  }
}

// The exporter's PNG and SVG are the bytes the core makes of the drawing opened in the editor.
TEST(ExportCli, PngAndSvgAreTheEditorsExportedBytes) {
  TempDir dir;
  const std::string drawing = drawingFile(dir, "in.srn", {5, 1, 0, 7}, 123, 77);
  const auto e = Editor::create();
  ASSERT_TRUE(openNamed(*e, drawing));
  for (PictureFormat format : {PictureFormat::Png, PictureFormat::Svg, PictureFormat::Bmp}) {
    SCOPED_TRACE(extensionOf(format));
    const std::string out = dir.file(std::string("out.") + extensionOf(format));
    const ExporterRun run = runExporter(dir, {drawing, out});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(readBytes(out), exportedBytes(e->editing(), format));
  }
}

TEST(ExportCli, ADashWritesToStandardOutput) {
  TempDir dir;
  const std::string drawing = drawingFile(dir, "in.srn", {3, 3});
  struct Case {
    std::vector<std::string> options;
    std::string sameAs;  // the file export the output must equal
  };
  const Case cases[] = {
      {{}, "same.bmp"}, {{"--format", "png"}, "same.png"}, {{"--format", "svg"}, "same.svg"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sameAs);
    ASSERT_EQ(runExporter(dir, {drawing, dir.file(c.sameAs)}).status, 0);
    std::vector<std::string> arguments = c.options;
    arguments.push_back(drawing);
    arguments.push_back("-");
    const ExporterRun run = runExporter(dir, arguments);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, readBytes(dir.file(c.sameAs)));
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("-"))) << "no file named -";
}

// "-" as the input reads the drawing from standard input, with the same checks and output as
// the file it came from.
TEST(ExportCli, ADashReadsStandardInput) {
  TempDir dir;
  const std::string drawing = drawingFile(dir, "in.srn", {3, 5}, 200, 90);
  writeBytes(dir.file("picture.png"),
             {0x89, 'P',  'N',  'G',  '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H',
              'D',  'R',  0,    0,    1,    0,    0,    0,    1, 0, 8, 6,  0,   0,
              0,    0x1f, 0x15, 0xc4, 0x89, 0,    0,    0,    0, 0, 0, 0,  0,   0});
  const auto fed = [&](const std::string& file, const std::vector<std::string>& arguments) {
    return runCommand(dir, exporterCommand(arguments) + " <" + quoted(file));
  };
  for (const char* ext : {"bmp", "png", "svg"}) {
    SCOPED_TRACE(ext);
    const std::string fromFile = dir.file(std::string("file.") + ext);
    const std::string fromInput = dir.file(std::string("input.") + ext);
    ASSERT_EQ(runExporter(dir, {drawing, fromFile}).status, 0);
    const ExporterRun run = fed(drawing, {"-", fromInput});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(readBytes(fromInput), readBytes(fromFile));
  }
  // Standard input to standard output.
  const ExporterRun through = fed(drawing, {"--format", "png", "-", "-"});
  EXPECT_EQ(through.status, 0) << through.errors;
  EXPECT_EQ(through.output, readBytes(dir.file("file.png")));
  // A thumbnail, as from the file.
  ASSERT_EQ(runExporter(dir, {"--thumbnail", "64", drawing, dir.file("thumb-file")}).status, 0);
  EXPECT_EQ(fed(drawing, {"--thumbnail", "64", "-", dir.file("thumb-input")}).status, 0);
  EXPECT_EQ(readBytes(dir.file("thumb-input")), readBytes(dir.file("thumb-file")));
  // Refusals name standard input.
  const ExporterRun picture = fed(dir.file("picture.png"), {"-", dir.file("x.bmp")});
  EXPECT_EQ(picture.status, 1);
  EXPECT_EQ(picture.errors,
            "sorine-export: 「標準入力」を開けません。ソリネデータファイルではありません。\n");
  const ExporterRun empty =
      runCommand(dir, exporterCommand({"-", dir.file("x.bmp")}) + " </dev/null");
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.errors,
            "sorine-export: 「標準入力」を開けません。"
            "ファイルがヘッダーの途中で終わっています（0バイト、40バイト必要）。\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.bmp")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("-")));
}

// A file that does not start as a drawing does is named as no drawing, not by the odd numbers
// its bytes make when read as one; one that does keeps its reason.
TEST(ExportCli, AFileThatIsNoDrawingIsNamedSo) {
  TempDir dir;
  const std::string real = drawingFile(dir, "real.srn", {3});
  const std::string png = dir.file("picture.srn");
  ASSERT_EQ(runExporter(dir, {real, dir.file("real.png")}).status, 0);
  std::filesystem::copy_file(dir.file("real.png"), png);
  const ExporterRun run = runExporter(dir, {png, dir.file("x.bmp")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "sorine-export: 「" + png + "」を開けません。ソリネデータファイルではありません。\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.bmp")));
}

// Names go to the terminal with their control characters and invalid bytes escaped, so that
// they cannot act on it and every report stays one line.
TEST(ExportCli, NamesAreEscapedWhereverTheyArePrinted) {
  TempDir dir;
  struct Case {
    std::string name, shown;
  };
  const Case cases[] = {
      {"red\x1b[31mname.srn", "red\\x1b[31mname.srn"},
      {"two\nlines.srn", "two\\nlines.srn"},
      {"tab\tcr\r.srn", "tab\\tcr\\r.srn"},
      {"bell\x07"
       "del\x7f.srn",
       "bell\\x07del\\x7f.srn"},
      {"latin1-\xe9t\xe9.srn", "latin1-\\xe9t\\xe9.srn"},
      {"c1-\xc2\x9b"
       "2J.srn",
       "c1-\\xc2\\x9b"
       "2J.srn"},
      {"cut-\xe3\x81.srn", "cut-\\xe3\\x81.srn"},
      // Not UTF-8 though made of lead and continuation bytes: overlong forms, a surrogate, a
      // code point above U+10FFFF; and the same leads where they start a valid sequence.
      {"overlong-\xc0\xaf\xe0\x9f\xbf\xf0\x8f\xbf\xbf.srn",
       "overlong-\\xc0\\xaf\\xe0\\x9f\\xbf\\xf0\\x8f\\xbf\\xbf.srn"},
      {"surrogate-\xed\xa0\x80.srn", "surrogate-\\xed\\xa0\\x80.srn"},
      {"beyond-\xf4\x90\x80\x80.srn", "beyond-\\xf4\\x90\\x80\\x80.srn"},
      {"edges-\xe0\xa0\x80\xed\x9f\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf.srn",
       "edges-\xe0\xa0\x80\xed\x9f\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf.srn"},
      {"日本語の名前.srn", "日本語の名前.srn"},
  };
  std::vector<std::string> batch = {"-o", dir.file("out")};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    writeBytes(dir.file(c.name), {'n', 'o'});  // refused: no drawing
    batch.push_back(dir.file(c.name));
    const ExporterRun run = runExporter(dir, {dir.file(c.name), dir.file("x.bmp")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "sorine-export: 「" + dir.file(c.shown) +
                              "」を開けません。ソリネデータファイルではありません。\n");
    const ExporterRun wrong = runExporter(dir, {"--" + c.name, "a", "b"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.errors.ends_with("\nsorine-export: 「--" + c.shown +
                                       "」というオプションはありません。\n"))
        << wrong.errors;
  }
  // The batch report: one line for each file, in order.
  const ExporterRun run = runExporter(dir, batch);
  EXPECT_EQ(run.status, 1);
  std::string expected;
  for (const Case& c : cases)
    expected += "sorine-export: 「" + dir.file(c.shown) +
                "」を開けません。ソリネデータファイルではありません。\n";
  EXPECT_EQ(run.errors, expected);

  // The progress line on a terminal, and the folder named in a message.
  if (std::system("command -v script >/dev/null") != 0) GTEST_SKIP() << "no script(1)";
  const std::string a = drawingFile(dir, "A\x1b]0;title\x07.srn", {3});
  const std::string b = drawingFile(dir, "B.srn", {4});
  const ExporterRun shown = runCommand(
      dir, "script -qec " + quoted(exporterCommand({"-o", dir.file("out"), a, b})) + " /dev/null");
  EXPECT_EQ(shown.status, 0);
  const std::string screen(shown.output.begin(), shown.output.end());
  EXPECT_NE(screen.find("[1/2] " + dir.file("A\\x1b]0;title\\x07.srn")), std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("\x1b]0;"), std::string::npos) << screen;
  writeBytes(dir.file("not\na folder"), {'x'});
  const ExporterRun folder = runExporter(dir, {"-o", dir.file("not\na folder"), b});
  EXPECT_EQ(folder.status, 1);
  EXPECT_TRUE(folder.errors.starts_with("sorine-export: フォルダー「" + dir.file("not\\na folder") +
                                        "」に書き出せません"))
      << folder.errors;
  EXPECT_EQ(std::count(folder.errors.begin(), folder.errors.end(), '\n'), 1) << folder.errors;
}

// Standard output that cannot take the picture: a reader that went away, a full disk, an output
// the caller closed. Each is reported with the system's own reason and status 1; the help and the
// version too.
TEST(ExportCli, StandardOutputFailuresGiveTheSystemsReason) {
  TempDir dir;
  const std::string drawing = drawingFile(dir, "in.srn", {3, 3});
  const std::string exportToDash = exporterCommand({drawing, "-"});
  struct Case {
    const char* name;
    std::string command;  // the exporter's standard error ends up in stderr.txt
    int err;
  };
  const std::string errFile = quoted(dir.file("stderr.txt"));
  const std::string statusFile = quoted(dir.file("status.txt"));
  // The pipe's reader closes its end and only then says so through a FIFO, which the exporter's
  // side waits for: the exporter starts with no reader left. The status is the exporter's own.
  ASSERT_EQ(::mkfifo(dir.file("reader-gone").c_str(), 0600), 0) << std::strerror(errno);
  const std::string readerGone = quoted(dir.file("reader-gone"));
  const Case cases[] = {
      {"a broken pipe",
       "{ read -r gone <" + readerGone + "; " + exportToDash + " 2>" + errFile + "; echo $? >" +
           statusFile + "; } | { exec <&-; echo gone >" + readerGone + "; }",
       EPIPE},
      {"a full disk", exportToDash + " >/dev/full 2>" + errFile, ENOSPC},
      {"a closed output", exportToDash + " >&- 2>" + errFile, EBADF},
      {"the help on a full disk", exporterCommand({"--help"}) + " >/dev/full 2>" + errFile, ENOSPC},
      {"the version, closed", exporterCommand({"--version"}) + " >&- 2>" + errFile, EBADF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir.file("status.txt"));
    const int raw = std::system(c.command.c_str());
    int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (std::filesystem::exists(dir.file("status.txt"))) {
      const std::vector<uint8_t> text = readBytes(dir.file("status.txt"));
      status = std::atoi(std::string(text.begin(), text.end()).c_str());
    }
    EXPECT_EQ(status, 1);
    const std::vector<uint8_t> errors = readBytes(dir.file("stderr.txt"));
    EXPECT_EQ(
        std::string(errors.begin(), errors.end()),
        std::string("sorine-export: 標準出力に書き出せません（") + std::strerror(c.err) + "）。\n");
  }
}

// A drawing whose picture needs more memory than the exporter may have: a message naming the
// file and status 1, in a batch too (where the others are still written). The picture is held as
// a bit a pixel, 12.5 MB at 10000 x 10000, which the limit does not leave; the small drawing's
// needs it does. A thumbnail of the same drawing needs no picture of the canvas's size at all.
TEST(ExportCli, ADrawingTooLargeForTheMemoryIsReportedByName) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers need more address space than any limit allows";
#endif
  TempDir dir;
  const std::string big = drawingFile(dir, "big.srn", {6, 4}, 10000, 10000);
  const std::string small = drawingFile(dir, "small.srn", {6, 4});
  const std::string writing =
      "sorine-export: 「" + big + "」を書き出すにはメモリーが足りません。\n";
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"a BMP file", {big, dir.file("big.bmp")}},
      {"a PNG file", {big, dir.file("big.png")}},
      {"a BMP on standard output", {big, "-"}},
      {"a batch", {"-o", dir.file("out"), big, small}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExporterRun run =
        runCommand(dir, std::string("ulimit -v 20000; ") + exporterCommand(c.arguments));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, writing);
    EXPECT_TRUE(run.output.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("big.png")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("big.bmp")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("out/big.bmp")));
  EXPECT_EQ(readBytes(dir.file("out/small.bmp")).size(), 54u + 960u * 320u);

  const ExporterRun thumbnail = runCommand(
      dir, "ulimit -v 100000; " + exporterCommand({"--thumbnail", "256", big, dir.file("t.png")}));
  EXPECT_EQ(thumbnail.status, 0) << thumbnail.errors;
  EXPECT_EQ(pngSize(readBytes(dir.file("t.png"))), std::make_pair(256u, 256u));
}

// Many drawings into one folder: each good one is written under its own name, each bad one gets
// its own error line, and the status tells that something failed.
TEST(ExportCli, ABatchWritesEveryGoodDrawingAndReportsEachBadOne) {
  TempDir dir;
  const std::string a = drawingFile(dir, "A.srn", {3, 4});
  const std::string b = drawingFile(dir, "B.srn", {2}, 200, 100);
  writeBytes(dir.file("short.srn"), {3, 'S', 'R', 'N'});
  const std::string out = dir.file("out/pictures");  // made as needed

  const ExporterRun run = runExporter(
      dir, {"-o", out, "--format", "png", a, dir.file("short.srn"), b, dir.file("none.srn")});
  EXPECT_EQ(run.status, 1);
  const std::set<std::string> written = [&] {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out))
      names.insert(entry.path().filename().string());
    return names;
  }();
  EXPECT_EQ(written, (std::set<std::string>{"A.png", "B.png"}));
  for (const std::string name : {"A", "B"}) {
    ASSERT_EQ(runExporter(dir, {dir.file(name + ".srn"), dir.file(name + "-single.png")}).status,
              0);
    EXPECT_EQ(readBytes(out + "/" + name + ".png"), readBytes(dir.file(name + "-single.png")))
        << name;
  }
  // One line for each bad file, naming it, in the order given; no progress line off a terminal.
  const std::string prefix = "sorine-export: ", lines = run.errors;
  ASSERT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
  const size_t firstEnd = lines.find('\n');
  EXPECT_TRUE(lines.starts_with(prefix)) << lines;
  EXPECT_EQ(lines.find(prefix, 1), firstEnd + 1) << lines;
  EXPECT_NE(lines.substr(0, firstEnd).find("short.srn"), std::string::npos) << lines;
  EXPECT_NE(lines.substr(0, firstEnd).find("ヘッダーの途中で終わっています"), std::string::npos);
  EXPECT_NE(lines.substr(firstEnd).find("none.srn"), std::string::npos) << lines;
  EXPECT_EQ(lines.find('['), std::string::npos) << lines;

  // All good, no format given: bitmaps.
  const ExporterRun good = runExporter(dir, {"-o", dir.file("bitmaps"), a, b});
  EXPECT_EQ(good.status, 0) << good.errors;
  EXPECT_EQ(good.errors, "");
  EXPECT_TRUE(startsWith(readBytes(dir.file("bitmaps/A.bmp")), "BM"));
  EXPECT_TRUE(startsWith(readBytes(dir.file("bitmaps/B.bmp")), "BM"));
}

TEST(ExportCli, ABatchDoesNotReplaceWhatItWroteFromAnotherDrawing) {
  TempDir dir;
  const std::string first = drawingFile(dir, "x.srn", {3});
  std::filesystem::create_directory(dir.path() / "sub");
  const std::string second = drawingFile(dir, "sub/x.srn", {5}, 100, 100);
  const ExporterRun run = runExporter(dir, {"-o", dir.file("out"), first, second});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "sorine-export: 「" + second + "」を書き出すと、「" + first +
                            "」から書き出した「" + dir.file("out") +
                            "/x.bmp」を置き換えてしまうので、書き出しません。\n");
  ASSERT_EQ(runExporter(dir, {first, dir.file("first.bmp")}).status, 0);
  EXPECT_EQ(readBytes(dir.file("out/x.bmp")), readBytes(dir.file("first.bmp")));
}

TEST(ExportCli, ABatchIntoAFileThatIsNoFolderWritesNothing) {
  TempDir dir;
  const std::string in = drawingFile(dir, "in.srn", {3});
  const std::string plain = dir.file("plain");
  writeBytes(plain, {'x'});
  const ExporterRun run = runExporter(dir, {"-o", plain, in});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(
      run.errors.starts_with("sorine-export: フォルダー「" + plain + "」に書き出せません（"))
      << run.errors;
  EXPECT_TRUE(run.errors.ends_with("）。\n")) << run.errors;
  EXPECT_EQ(readBytes(plain), std::vector<uint8_t>{'x'});
}

// On a terminal a batch shows its progress on one line and ends with a count.
TEST(ExportCli, ABatchShowsItsProgressOnATerminal) {
  TempDir dir;
  if (std::system("command -v script >/dev/null") != 0) GTEST_SKIP() << "no script(1)";
  const std::string a = drawingFile(dir, "A.srn", {3});
  const std::string b = drawingFile(dir, "B.srn", {4});
  // script(1) runs the exporter on a pseudo-terminal and copies what it shows to its output.
  const ExporterRun run = runCommand(
      dir, "script -qec " + quoted(exporterCommand({"-o", dir.file("out"), a, b})) + " /dev/null");
  EXPECT_EQ(run.status, 0);
  const std::string shown(run.output.begin(), run.output.end());
  EXPECT_NE(shown.find("[1/2] " + a), std::string::npos) << shown;
  EXPECT_NE(shown.find("[2/2] " + b), std::string::npos) << shown;
  EXPECT_NE(shown.find("sorine-export: 書き出し 2 件、失敗 0 件"), std::string::npos) << shown;
}

TEST(ExportCli, HelpAndVersion) {
  TempDir dir;
  const ExporterRun help = runExporter(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  const std::string text(help.output.begin(), help.output.end());
  for (const char* part : {"使い方: sorine-export 入力.srn 出力.bmp", "--format bmp|png|svg",
                           "-o フォルダー", "--thumbnail サイズ", "標準出力"})
    EXPECT_NE(text.find(part), std::string::npos) << part;

  const ExporterRun version = runExporter(dir, {"--version"});
  EXPECT_EQ(version.status, 0);
  const std::string line(version.output.begin(), version.output.end());
  EXPECT_TRUE(line.starts_with("sorine-export ") && line.size() > 15 && std::isdigit(line[14]))
      << line;
}

TEST(ExportCli, WrongUseWritesNothing) {
  TempDir dir;
  const std::string in = drawingFile(dir, "in.srn", {3});
  const std::string out = dir.file("out.png");
  const auto noFormat = [&](const std::string& name) {
    return "出力「" + dir.file(name) +
           "」の拡張子は bmp、png、svg のどれでもありません。--format で形式を指定してください。";
  };
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--format", "gif", in, out}, "形式「gif」には対応していません"},
      {{"--format"}, "--format には bmp、png、svg"},
      {{"--bogus", in, out}, "「--bogus」というオプションはありません"},
      {{"-o"}, "-o には書き出し先のフォルダーを"},
      {{"-o", dir.file("d")}, "-o のときはソリネデータファイルを一つ以上"},
      {{"--thumbnail", "0", in, out}, "サムネイルのサイズは 1 以上の整数"},
      {{"--thumbnail", "12px", in, out}, "サムネイルのサイズは 1 以上の整数"},
      {{"--thumbnail", "64", in}, "--thumbnail には入力と出力を"},
      {{"--thumbnail", "64", "-o", dir.file("d"), in},
       "--thumbnail は一つのファイルに書き出します。-o ではなく"},
      {{"--thumbnail", "64", "--format", "svg", in, out}, "サムネイルは PNG"},
      {{in, out, "extra"}, "入力と出力、または -o フォルダー"},
      // A name that promises another kind of file: only with the format named.
      {{in, dir.file("x.jpg")}, noFormat("x.jpg")},
      {{in, dir.file("x.srn")}, noFormat("x.srn")},
      {{in, dir.file("x.")}, noFormat("x.")},
      {{in, dir.file("x.png.gz")}, noFormat("x.png.gz")},
      {{"-o", dir.file("d"), in, "-"}, "-o のときは入力に「-」（標準入力）を使えません。"},
      // The long form's value after "=", given empty too; the short form has none; "--" makes
      // every word after it an input or output.
      {{"--format=gif", in, out}, "形式「gif」には対応していません"},
      {{"--thumbnail=", in, out}, "サムネイルのサイズは 1 以上の整数"},
      {{"--output-dir"}, "--output-dir には書き出し先のフォルダーを"},
      {{"-o=" + dir.file("d"), in}, "「-o=" + dir.file("d") + "」というオプションはありません"},
      {{"--", "--format", in, out}, "入力と出力、または -o フォルダー"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ExporterRun run = runExporter(dir, c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errors.starts_with("使い方: sorine-export 入力.srn 出力.bmp\n")) << run.errors;
    EXPECT_NE(run.errors.find("\nsorine-export: " + c.message), std::string::npos) << run.errors;
  }
  EXPECT_EQ(dir.entries().size(), 3u) << "in.srn and the captured outputs only";
}

TEST(ExportCli, ThumbnailsFitTheSizeAsked) {
  TempDir dir;
  struct Case {
    int32_t w, h;
    std::string size;
    uint32_t expectW, expectH;
  };
  const Case cases[] = {
      {640, 400, "128", 128, 80},
      {300, 900, "256", 85, 256},
      {100, 60, "256", 100, 60},  // never enlarged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.size);
    const std::string in = drawingFile(dir, "in.srn", {6, 4}, c.w, c.h);
    const std::string out = dir.file("thumbnail");  // written under the name given, as is
    const ExporterRun run = runExporter(dir, {"--thumbnail", c.size, in, out});
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::vector<uint8_t> png = readBytes(out);
    ASSERT_TRUE(startsWith(png, kPngMagic));
    EXPECT_EQ(pngSize(png), std::make_pair(c.expectW, c.expectH));
  }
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
  std::filesystem::create_directory(dir.file("folder"));
  const auto nothingBeside = [&](const std::string& path) {
    EXPECT_FALSE(std::filesystem::exists(path + ".bmp")) << path;
  };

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
      // Written to exactly the path given: what is no regular file is refused by name.
      {"a folder", drawing, dir.file("folder"), 1,
       "sorine-export: 「" + dir.file("folder") + "」はフォルダーなので保存できません。\n",
       [&] {
         EXPECT_TRUE(std::filesystem::is_empty(dir.file("folder")));
         nothingBeside(dir.file("folder"));
       }},
      {"a folder named with its slash", drawing, dir.file("folder") + "/", 1,
       "sorine-export: 「" + dir.file("folder") + "/」はフォルダーなので保存できません。\n",
       [&] { EXPECT_TRUE(std::filesystem::is_empty(dir.file("folder"))); }},
      {"a device", drawing, "/dev/full", 1,
       "sorine-export: 「/dev/full」は通常のファイルではないので保存できません。\n",
       [&] {
         EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
         nothingBeside("/dev/full");
       }},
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
