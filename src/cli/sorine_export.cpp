// sorine-export: writes drawings as pictures without the windows. Each drawing is opened with
// the editor's own open (the same checks and messages) and written as the bitmap export renders
// it (BMP, or the same pixels as PNG), as its curves (SVG), or as a PNG thumbnail.

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "editor/Editor.h"
#include "filecommands/DrawingCommands.h"
#include "filecommands/PictureExport.h"
#include "files/FileNames.h"
#include "files/SafeFile.h"
#include "model/Error.h"

namespace sorine {
namespace {

constexpr int kFailed = 1;    // at least one drawing was not written
constexpr int kWrongUse = 2;  // the arguments make no sense; nothing was written

constexpr const char* kUsage =
    "usage: sorine-export IN.srn OUT.bmp\n"
    "       sorine-export [--format bmp|png|svg] IN.srn OUT\n"
    "       sorine-export [--format bmp|png|svg] -o DIR IN.srn...\n"
    "       sorine-export --thumbnail SIZE IN.srn OUT.png\n"
    "       sorine-export --help | --version\n";

constexpr const char* kHelp =
    "Writes Sorine drawings as pictures.\n"
    "\n"
    "  bmp  the editor's bitmap export: every shape in black on white at the canvas size,\n"
    "       as an uncompressed 24-bit BMP\n"
    "  png  the same pixels, losslessly compressed\n"
    "  svg  the curves themselves: one path per shape, named Bezie1, Bezie2, ...\n"
    "\n"
    "The format is the one --format names, otherwise the one OUT's extension names (.png,\n"
    ".svg), otherwise BMP. Names without an extension get .srn and the format's extension, as\n"
    "in the editor. OUT \"-\" writes to standard output.\n"
    "\n"
    "  -o DIR             write each IN to DIR/NAME.EXT, NAME being IN's name without its\n"
    "                     extension; a drawing that fails is reported and the others are\n"
    "                     still written\n"
    "  --format FORMAT    bmp, png or svg (BMP when -o is given without it)\n"
    "  --thumbnail SIZE   write a PNG of the picture scaled to fit in SIZE x SIZE pixels,\n"
    "                     for file managers\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 when every drawing was written, 1 when one or more were not, 2 for wrong\n"
    "arguments.\n";

struct Options {
  std::optional<PictureFormat> format;
  std::optional<std::string> outDir;
  std::optional<int> thumbnailSize;
  bool help = false, version = false;
  std::vector<std::string> operands;
};

// The options, or the reason they make no sense.
struct Parsed {
  Options options;
  std::string wrong;
};

std::optional<int> positiveNumber(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

Parsed parse(int argc, char** argv) {
  Parsed parsed;
  Options& o = parsed.options;
  bool operandsOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (operandsOnly || arg == "-" || !arg.starts_with("-")) {
      o.operands.emplace_back(arg);
      continue;
    }
    // An option's value follows it, or follows "=" in its long form.
    std::string_view name = arg, value;
    bool hasValue = false;
    if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      hasValue = true;
    }
    auto takeValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= argc) return false;
      value = argv[++i];
      return true;
    };
    if (name == "--") {
      operandsOnly = true;
    } else if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--version") {
      o.version = true;
    } else if (name == "--format") {
      if (!takeValue()) return {o, "--format needs bmp, png or svg"};
      o.format = formatNamed(value);
      if (!o.format) return {o, "unknown format \"" + std::string(value) + "\""};
    } else if (name == "-o" || name == "--output-dir") {
      if (!takeValue()) return {o, std::string(name) + " needs a folder"};
      o.outDir = std::string(value);
    } else if (name == "--thumbnail") {
      if (!takeValue()) return {o, "--thumbnail needs a size"};
      o.thumbnailSize = positiveNumber(value);
      if (!o.thumbnailSize) return {o, "the thumbnail size must be a whole number above 0"};
    } else {
      return {o, "unknown option " + std::string(arg)};
    }
  }
  if (o.help || o.version) return parsed;
  if (o.thumbnailSize) {
    if (o.outDir) return {o, "--thumbnail writes one file: give IN and OUT, not -o"};
    if (o.format && *o.format != PictureFormat::Png) return {o, "thumbnails are PNG files"};
    if (o.operands.size() != 2) return {o, "--thumbnail needs IN and OUT"};
  } else if (o.outDir) {
    if (o.operands.empty()) return {o, "-o needs at least one drawing"};
  } else if (o.operands.size() != 2) {
    return {o, "give IN and OUT, or -o DIR and the drawings"};
  }
  return parsed;
}

void reportError(const std::string& message) {
  std::cerr << "sorine-export: " << message << '\n';
}

// Opens the drawing into a fresh editor; nothing when it is refused (reported).
std::unique_ptr<Editor> openDrawingNamed(const std::string& name) {
  auto editor = Editor::create();
  editor->canvas.withoutImageControl();
  const Outcome opened = loadNamed(*editor, name);
  if (!opened) {
    reportError(opened.message());
    return nullptr;
  }
  return editor;
}

void writeStandardOutput(const std::vector<uint8_t>& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0)
    throw Error("Cannot write to standard output");
}

// Writes `bytes` to `path`, or to standard output for "-".
void writeOutput(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (path == "-")
    writeStandardOutput(bytes);
  else
    writeFileSafely(path, bytes);
}

int exportOne(const Options& o) {
  const std::string& out = o.operands[1];
  const PictureFormat format =
      o.format.value_or(out == "-" ? PictureFormat::Bmp : formatOfPath(out));
  const auto editor = openDrawingNamed(o.operands[0]);
  if (!editor) return kFailed;
  if (out == "-")
    writeStandardOutput(exportedBytes(*editor, format));
  else
    exportPicture(*editor, withDefaultExtension(out, extensionOf(format)), format);
  return 0;
}

int writeThumbnail(const Options& o) {
  const auto editor = openDrawingNamed(o.operands[0]);
  if (!editor) return kFailed;
  writeOutput(o.operands[1], thumbnailBytes(*editor, *o.thumbnailSize));
  return 0;
}

// The progress line of a batch, kept on one line of a terminal: "[3/10] name".
class Progress {
 public:
  explicit Progress(size_t total) : total_(total), shown_(total > 1 && ::isatty(STDERR_FILENO)) {}
  void at(size_t index, const std::string& name) {
    if (shown_)
      std::cerr << "\r\033[K[" << index + 1 << '/' << total_ << "] " << name << std::flush;
  }
  // Clears the line so that a message can be printed in its place.
  void clear() {
    if (shown_) std::cerr << "\r\033[K" << std::flush;
  }
  void finish(size_t failed) {
    clear();
    if (shown_)
      std::cerr << "sorine-export: " << total_ - failed << " written, " << failed << " failed\n";
  }

 private:
  size_t total_;
  bool shown_;
};

int exportMany(const Options& o) {
  const PictureFormat format = o.format.value_or(PictureFormat::Bmp);
  const std::filesystem::path dir = *o.outDir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) {
    reportError("Cannot write to the folder \"" + dir.string() + "\"" +
                (ec ? ": " + ec.message() : std::string()));
    return kFailed;
  }

  Progress progress(o.operands.size());
  std::map<std::string, std::string> writtenFrom;  // output -> the drawing written there
  size_t failed = 0;
  for (size_t i = 0; i < o.operands.size(); ++i) {
    const std::string& in = o.operands[i];
    progress.at(i, in);
    const std::filesystem::path opened = openNameWithDefaultExtension(in, "srn");
    const std::string out = (dir / opened.stem()).string() + std::string(".") + extensionOf(format);
    try {
      if (const auto earlier = writtenFrom.find(out); earlier != writtenFrom.end())
        throw Error("\"" + in + "\" would replace \"" + out + "\", written from \"" +
                    earlier->second + "\"");
      const auto editor = Editor::create();
      editor->canvas.withoutImageControl();
      const Outcome done = loadNamed(*editor, in);
      if (!done) throw Error(done.message());
      exportPicture(*editor, out, format);
      writtenFrom.emplace(out, in);
    } catch (const std::exception& error) {
      progress.clear();
      reportError(error.what());
      ++failed;
    }
  }
  progress.finish(failed);
  return failed ? kFailed : 0;
}

int run(int argc, char** argv) {
  const Parsed parsed = parse(argc, argv);
  const Options& o = parsed.options;
  if (!parsed.wrong.empty()) {
    std::cerr << kUsage << "sorine-export: " << parsed.wrong << '\n';
    return kWrongUse;
  }
  if (o.help) {
    std::cout << kUsage << '\n' << kHelp;
    return 0;
  }
  if (o.version) {
    std::cout << "sorine-export " << SORINE_VERSION << '\n';
    return 0;
  }
  if (o.outDir) return exportMany(o);
  try {
    return o.thumbnailSize ? writeThumbnail(o) : exportOne(o);
  } catch (const std::exception& error) {
    reportError(error.what());
    return kFailed;
  }
}

}  // namespace
}  // namespace sorine

int main(int argc, char** argv) {
  return sorine::run(argc, argv);
}
