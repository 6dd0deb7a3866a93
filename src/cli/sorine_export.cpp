// sorine-export: writes drawings as pictures without the windows. Each drawing is read with the
// checks and messages of the editor's open and written as the bitmap export renders it (BMP, or
// the same pixels as PNG), as its curves (SVG), or as a PNG thumbnail, without the editor's
// canvas: the picture is held as a bit a pixel and written a block of rows at a time.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "filecommands/DrawingCommands.h"
#include "filecommands/PictureExport.h"
#include "files/DrawingFile.h"
#include "files/FileNames.h"
#include "files/SafeFile.h"
#include "model/Error.h"
#include "model/PrintableText.h"
#include "model/Quoted.h"

namespace sorine {
namespace {

constexpr int kFailed = 1;    // at least one drawing was not written
constexpr int kWrongUse = 2;  // the arguments make no sense; nothing was written

constexpr const char* kStandardInput = "-";
constexpr const char* kStandardInputName = "標準入力";  // in messages

constexpr const char* kUsage =
    "使い方: sorine-export 入力.srn 出力.bmp\n"
    "        sorine-export [--format bmp|png|svg] 入力.srn 出力\n"
    "        sorine-export [--format bmp|png|svg] -o フォルダー 入力.srn...\n"
    "        sorine-export --thumbnail サイズ 入力.srn 出力.png\n"
    "        sorine-export --help | --version\n";

constexpr const char* kHelp =
    "ソリネデータファイルを画像に書き出します。\n"
    "\n"
    "  bmp  ソリネの「Bitmap形式で保存」と同じ画像: すべての形状を白地に黒で、\n"
    "       キャンバスの大きさのまま、無圧縮の 24 ビット BMP に\n"
    "  png  同じ画素を可逆圧縮で\n"
    "  svg  曲線そのもの: 形状ごとに一つのパス（名前は Bezie1、Bezie2、…）\n"
    "\n"
    "形式は --format で指定したもの、なければ出力の拡張子（.bmp、.png、.svg）が示すもの、\n"
    "それもなければ BMP です。出力は指定した名前のまま書き出し、拡張子は付けません\n"
    "（フォルダーや装置など、通常のファイルでないものには書き出しません）。\n"
    "拡張子のない入力は、その名前のファイルがなければ .srn を付けて開きます。\n"
    "ほかの拡張子の出力には --format が必要です。\n"
    "入力を \"-\" にすると標準入力から読み、出力を \"-\" にすると標準出力に書き出します。\n"
    "\n"
    "  -o フォルダー       各入力を フォルダー/名前.拡張子 に書き出す（名前は入力の\n"
    "                      名前から拡張子を除いたもの）。書き出せないファイルは報告し、\n"
    "                      残りは書き出す\n"
    "  --format 形式       bmp、png、svg のどれか（-o で省略したときは BMP）\n"
    "  --thumbnail サイズ  サイズ × サイズ ピクセルに収まるよう縮小した PNG を書き出す\n"
    "                      （ファイルマネージャー用）\n"
    "  --help, --version\n"
    "\n"
    "終了ステータス: すべて書き出せたときは 0、一つでも書き出せなかったときは 1、\n"
    "引数が正しくないときは 2。\n";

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

bool takesValue(std::string_view name) {
  return name == "--format" || name == "-o" || name == "--output-dir" || name == "--thumbnail";
}

// Reads the value of option `name` into `o` (no value: the option ended the command line).
// Returns why the value makes no sense, or "".
std::string readValue(Options& o, std::string_view name, std::optional<std::string_view> value) {
  if (name == "--format") {
    if (!value) return "--format には bmp、png、svg のどれかを指定してください。";
    o.format = formatNamed(*value);
    if (!o.format)
      return "形式" + inQuotes(*value) + "には対応していません（bmp、png、svg のどれか）。";
  } else if (name == "--thumbnail") {
    if (!value) return "--thumbnail にはサイズを指定してください。";
    o.thumbnailSize = positiveNumber(*value);
    if (!o.thumbnailSize) return "サムネイルのサイズは 1 以上の整数で指定してください。";
  } else {
    if (!value) return std::string(name) + " には書き出し先のフォルダーを指定してください。";
    o.outDir = std::string(*value);
  }
  return {};
}

// The checks of options that each make sense but may not go together: each returns why they
// do not, or "".
std::string wrongForThumbnail(const Options& o) {
  if (o.outDir)
    return "--thumbnail は一つのファイルに書き出します。"
           "-o ではなく入力と出力を指定してください。";
  if (o.format && *o.format != PictureFormat::Png) return "サムネイルは PNG でしか書き出せません。";
  if (o.operands.size() != 2) return "--thumbnail には入力と出力を指定してください。";
  return {};
}

std::string wrongForBatch(const Options& o) {
  if (o.operands.empty()) return "-o のときはソリネデータファイルを一つ以上指定してください。";
  for (const std::string& in : o.operands)
    if (in == kStandardInput) return "-o のときは入力に「-」（標準入力）を使えません。";
  return {};
}

std::string wrongForOneDrawing(const Options& o) {
  if (o.operands.size() != 2)
    return "入力と出力、または -o フォルダーとソリネデータファイルを指定してください。";
  // A picture under a name that promises another kind of file would mislead whoever opens it.
  const std::string& out = o.operands[1];
  if (!o.format && out != "-" && !formatOfPath(out))
    return "出力" + inQuotes(out) + "の拡張子は bmp、png、svg のどれでもありません。" +
           "--format で形式を指定してください。";
  return {};
}

std::string wrongTogether(const Options& o) {
  if (o.help || o.version) return {};
  if (o.thumbnailSize) return wrongForThumbnail(o);
  if (o.outDir) return wrongForBatch(o);
  return wrongForOneDrawing(o);
}

// An option's name and, in the long form "--name=value", its value; without it the value, if
// the option takes one, is the next argument.
std::pair<std::string_view, std::optional<std::string_view>> splitOption(std::string_view arg) {
  const size_t eq = arg.find('=');
  if (!arg.starts_with("--") || eq == std::string_view::npos) return {arg, std::nullopt};
  return {arg.substr(0, eq), arg.substr(eq + 1)};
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
    auto [name, value] = splitOption(arg);
    if (name == "--") {
      operandsOnly = true;
    } else if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--version") {
      o.version = true;
    } else if (takesValue(name)) {
      if (!value && i + 1 < argc) value = argv[++i];
      parsed.wrong = readValue(o, name, value);
      if (!parsed.wrong.empty()) return parsed;
    } else {
      return {o, inQuotes(arg) + "というオプションはありません。"};
    }
  }
  parsed.wrong = wrongTogether(o);
  return parsed;
}

// Every line the exporter writes to standard error goes through printable(): the names in it
// are the user's and must not act on the terminal.
void reportError(const std::string& message) {
  std::cerr << "sorine-export: " << printable(message) << '\n';
}

// A drawing that opened but whose picture needs more memory than there is.
std::string exportMemoryMessage(const std::string& drawing) {
  return inQuotes(drawing) + "を書き出すにはメモリーが足りません。";
}

// Reads the drawing named (a name without an extension that does not exist gets ".srn"), or the
// one standard input gives for "-"; refused as the editor's open refuses it. Throws Error when
// the file cannot be read or the memory for it is lacking.
Result<DrawingContents> readInput(const std::string& name) {
  try {
    if (name != kStandardInput) return readDrawingNamed(name);
    return decodeDrawing(readStreamStart(STDIN_FILENO, kMaxDrawingFileBytes, kStandardInputName),
                         kStandardInputName);
  } catch (const std::bad_alloc&) {
    throw outOfMemoryOpening(name == kStandardInput ? std::string(kStandardInputName) : name);
  }
}

[[noreturn]] void failOnStandardOutput(int err) {
  throw Error(std::string("標準出力に書き出せません（") + std::strerror(err) + "）。");
}

// Straight to the descriptor, so that the system's reason for a failure (a broken pipe, a full
// disk, a closed output) is the one reported.
void writeStandardOutput(std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failOnStandardOutput(errno);
    if (n == 0) failOnStandardOutput(ENOSPC);
    done += static_cast<size_t>(n);
  }
}

// A text for standard output (the help, the version), with the same report on failure.
int printToStandardOutput(const std::string& text) {
  try {
    writeStandardOutput(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    return 0;
  } catch (const Error& error) {
    reportError(error.what());
    return kFailed;
  }
}

// A standard stream the caller left closed gets /dev/null, read-only: no file the program opens
// can take its number, and a write to a closed standard output still fails, as a bad descriptor.
void occupyClosedStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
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
  // The arguments were checked: a name without --format has an extension of a format, or none.
  const PictureFormat format = o.format     ? *o.format
                               : out == "-" ? PictureFormat::Bmp
                                            : *formatOfPath(out);
  const auto contents = readInput(o.operands[0]);
  if (!contents) {
    reportError(contents.outcome().message());
    return kFailed;
  }
  // Written to exactly the path given: a folder, a device or anything else that is not a regular
  // file is refused by name, untouched.
  if (out == "-")
    exportContents(contents.value(), format, writeStandardOutput);
  else
    exportContents(contents.value(), out, format);
  return 0;
}

// Drawn at the thumbnail's own size, without the drawing's canvas: the desktop runs this on
// every drawing it shows, whatever its canvas.
int writeThumbnail(const Options& o) {
  const std::string& in = o.operands[0];
  const auto bytes = in == kStandardInput
                         ? thumbnailOfBytes(readStreamStart(STDIN_FILENO, kMaxDrawingFileBytes,
                                                            kStandardInputName),
                                            kStandardInputName, *o.thumbnailSize)
                         : thumbnailOfFile(in, *o.thumbnailSize);
  if (!bytes) {
    reportError(bytes.outcome().message());
    return kFailed;
  }
  writeOutput(o.operands[1], bytes.value());
  return 0;
}

// The progress line of a batch, kept on one line of a terminal: "[3/10] name".
class Progress {
 public:
  explicit Progress(size_t total) : total_(total), shown_(total > 1 && ::isatty(STDERR_FILENO)) {}
  void at(size_t index, const std::string& name) {
    if (shown_)
      std::cerr << "\r\033[K[" << index + 1 << '/' << total_ << "] " << printable(name)
                << std::flush;
  }
  // Clears the line so that a message can be printed in its place.
  void clear() {
    if (shown_) std::cerr << "\r\033[K" << std::flush;
  }
  void finish(size_t failed) {
    clear();
    if (shown_)
      std::cerr << "sorine-export: 書き出し " << total_ - failed << " 件、失敗 " << failed
                << " 件\n";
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
    reportError("フォルダー" + inQuotes(dir.string()) + "に書き出せません" +
                (ec ? "（" + ec.message() + "）" : std::string()) + "。");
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
        throw Error(inQuotes(in) + "を書き出すと、" + inQuotes(earlier->second) + "から書き出した" +
                    inQuotes(out) + "を置き換えてしまうので、書き出しません。");
      const auto contents = readInput(in);
      if (!contents) throw Error(contents.outcome().message());
      exportContents(contents.value(), out, format);
      writtenFrom.emplace(out, in);
    } catch (const std::bad_alloc&) {
      progress.clear();
      reportError(exportMemoryMessage(in));
      ++failed;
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
    std::cerr << kUsage;
    reportError(parsed.wrong);
    return kWrongUse;
  }
  if (o.help) return printToStandardOutput(std::string(kUsage) + '\n' + kHelp);
  if (o.version)
    return printToStandardOutput(std::string("sorine-export ") + SORINE_VERSION + '\n');
  if (o.outDir) return exportMany(o);
  try {
    return o.thumbnailSize ? writeThumbnail(o) : exportOne(o);
  } catch (const std::bad_alloc&) {
    reportError(exportMemoryMessage(o.operands[0]));
    return kFailed;
  } catch (const std::exception& error) {
    reportError(error.what());
    return kFailed;
  }
}

}  // namespace
}  // namespace sorine

int main(int argc, char** argv) {
  // A reader that went away is reported as a failed write, with the system's reason, rather than
  // ending the program unannounced.
  std::signal(SIGPIPE, SIG_IGN);
  sorine::occupyClosedStandardStreams();
  return sorine::run(argc, argv);
}
