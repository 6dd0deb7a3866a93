// Sorine: a desktop editor for cubic Bézier drawings.
//
// sorine [FILE.srn]: starts the editor; with a drawing file named, opens it once the windows are
// up, as "開く(&O)" would (what the desktop entry runs for a double-clicked drawing).

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/Editor.h"
#include "files/PlacementFile.h"
#include "files/RecoveryFolder.h"
#include "model/PrintableText.h"
#include "model/Quoted.h"
#include "recovery/RecoveryCopy.h"
#include "ui/EndSignals.h"
#include "ui/PlatformChoice.h"
#include "ui/Program.h"
#include "ui/RecoveryKeeper.h"

namespace {

constexpr const char* kUsage = "使い方: sorine [ファイル.srn]\n";

// The command line split at its first "--": Qt is given only what comes before it, so that a
// file named after one of Qt's options ("sorine -- -reverse") is never taken as that option.
struct SplitArguments {
  std::vector<char*> forQt;             // argv[0] and what comes before "--", null-terminated
  std::vector<std::string_view> files;  // what comes after "--"
};

SplitArguments splitAtMarker(int argc, char** argv) {
  SplitArguments split;
  if (argc > 0) split.forQt.push_back(argv[0]);
  int i = 1;
  for (; i < argc && std::string_view(argv[i]) != "--"; ++i) split.forQt.push_back(argv[i]);
  if (i < argc) split.files.assign(argv + i + 1, argv + argc);
  split.forQt.push_back(nullptr);
  return split;
}

// The drawing named by the arguments, or why they make no sense.
struct DrawingArgument {
  std::optional<std::string> file;
  bool wrong = false;
  std::string unknownOption;  // the first option neither Qt nor the editor knows, if any
};

// The drawing named by what Qt left of the arguments before "--" and by those after it:
// nothing, or one file (after "--" a name may start with "-"). Anything else is wrong.
DrawingArgument drawingArgument(int qtArgc, char** qtArgv,
                                const std::vector<std::string_view>& marked) {
  std::vector<std::string_view> files(qtArgv + 1, qtArgv + qtArgc);
  DrawingArgument argument;
  const auto option = std::find_if(files.begin(), files.end(),
                                   [](std::string_view a) { return a.starts_with('-'); });
  const bool optionGiven = option != files.end();
  if (optionGiven) argument.unknownOption = std::string(*option);
  files.insert(files.end(), marked.begin(), marked.end());
  argument.wrong = optionGiven || files.size() > 1;
  if (!argument.wrong && !files.empty()) argument.file = std::string(files.front());
  return argument;
}

// Wrong arguments: the option not understood, if that was the fault, then the usage.
int refuseArguments(const DrawingArgument& argument) {
  if (!argument.unknownOption.empty()) {
    const std::string line = "sorine: " +
                             sorine::printable(sorine::inQuotes(argument.unknownOption) +
                                               "というオプションはありません。") +
                             "\n";
    std::fputs(line.c_str(), stderr);
  }
  std::fputs(kUsage, stderr);
  return 2;
}

// Writes the recovery copy when the program is ended by exit() from inside the event loop.
struct LastWords {
  sorine::ui::RecoveryKeeper* keeper = nullptr;
  ~LastWords() {
    if (keeper) keeper->writeNow();
  }
};

}  // namespace

int main(int argc, char** argv) {
  // These need no display, so they are answered before Qt looks for one.
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("sorine %s\n", SORINE_VERSION);
    return 0;
  }

  // Before Qt starts a thread: the signals that end the program are taken by the event loop.
  sorine::ui::blockEndSignals();

  // In a Wayland session, X11 through XWayland: there the windows open where they were left.
  if (const auto platform = sorine::ui::platformToAskFor(
          {std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"),
           std::getenv("XDG_SESSION_TYPE"), std::getenv("DISPLAY")}))
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
  SplitArguments arguments = splitAtMarker(argc, argv);
  int qtArgc = static_cast<int>(arguments.forQt.size()) - 1;
  QApplication application(qtArgc, arguments.forQt.data());  // takes Qt's own options out
  const DrawingArgument argument = drawingArgument(qtArgc, arguments.forQt.data(), arguments.files);
  if (argument.wrong) return refuseArguments(argument);
  const std::optional<std::string>& drawing = argument.file;
  QApplication::setApplicationName(QStringLiteral("sorine"));
  sorine::ui::prepareApplication();
  // Qt's own texts (the file dialogs' buttons and labels) in Japanese, like the rest.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                   QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);

  const std::unique_ptr<sorine::Editor> editor = sorine::Editor::create();
  // The placement file lives beside the executable, or in the user's configuration directory;
  // an installed program keeps it in the latter alone.
  sorine::ui::Program program(*editor, {sorine::placementDirBesideExecutable(
                                            sorine::executableDirectory(), SORINE_INSTALLED_ENTRY),
                                        sorine::userConfigDirectory()});
  QObject::connect(&program.form1(), &sorine::ui::TForm1::mainWindowClosed, &application,
                   &QCoreApplication::quit);
  program.start();
  if (drawing) program.openAtStart(*drawing);

  // The recovery copy: kept within moments of every change, written at once when a signal or
  // the session ends the program, offered back at the next start when the program did not end
  // through the exit dialog.
  sorine::RecoveryCopy copy(*editor, sorine::recoveryFolder());
  sorine::ui::RecoveryKeeper keeper(program.calls(), copy);
  QObject::connect(&program.form1(), &sorine::ui::TForm1::mainWindowClosed, &keeper,
                   &sorine::ui::RecoveryKeeper::endNormally);
  QObject::connect(&application, &QGuiApplication::commitDataRequest, &keeper,
                   [&keeper](QSessionManager&) { keeper.writeNow(); });
  sorine::ui::EndSignals endSignals;
  QObject::connect(&endSignals, &sorine::ui::EndSignals::received, &keeper,
                   [&keeper, &program](int signalNumber) {
                     keeper.writeNow();
                     program.endNow();
                     sorine::ui::endBySignal(signalNumber);
                   });
  keeper.offerAtStart();

  // Qt ends the program with exit() when the connection to the display breaks, and exit()
  // destroys only objects of static storage: this one writes the copy on that way out.
  static LastWords lastWords;
  lastWords.keeper = &keeper;
  const int status = QApplication::exec();
  lastWords.keeper = nullptr;
  return status;
}
