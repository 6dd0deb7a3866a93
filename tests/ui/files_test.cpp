// The file commands through their windows: the save guard, saving and opening through Qt's
// file dialog, the bitmap export, the exit dialog's save, and the placement record written at
// the close and read at the next start.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeView>

#include "UiHarness.h"
#include "editing/CanvasSizeDialog.h"
#include "editing/ModeCommands.h"
#include "filecommands/BitmapExport.h"
#include "filecommands/DrawingCommands.h"
#include "support/WholePicture.h"
#include "ui/MainWindow.h"

using namespace sorine;
using namespace sorine::uitest;

namespace {

// A 320 x 200 canvas with two stored shapes.
void twoShapes(Editor& e) {
  RadioGroup1Click(e.controls.Form3, 4);
  e.controls.Form3.Edit1 = "320";
  e.controls.Form3.Edit2 = "200";
  mustBeDone(SizeButton1Click(e));
  for (int s = 0; s < 2; ++s) {
    for (int i = 0; i < 3; ++i) {
      TBItem& n = e.buffer.BItem[i];
      n.X = n.H0X = n.H1X = 20 + 100 * i;
      n.Y = n.H0Y = n.H1Y = 40 + 80 * s + 30 * (i % 2);
    }
    e.buffer.setNodeCount(3);
    mustBeDone(SpeedButton9Click(e));
  }
}

// What a file dialog showed.
struct FileDialogSeen {
  QString objectName, title, proposedName, filters;
  bool native = true;
};

// Answers the next file dialog above `above`: chooses `path`, or cancels when it is empty.
void answerFileDialog(FileDialogSeen& seen, const QString& path, QWidget* above) {
  whenModal(
      [&seen, path](QWidget& w) {
        seen.objectName = w.objectName();
        auto* dialog = qobject_cast<QFileDialog*>(&w);
        if (!dialog) {
          w.close();
          return;
        }
        seen.title = dialog->windowTitle();
        seen.native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        seen.filters = dialog->nameFilters().join(";;");
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
          seen.proposedName = name->text();
        if (path.isEmpty()) {
          dialog->reject();
        } else {
          dialog->selectFile(path);
          static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
        }
      },
      above);
}

// Answers the next file dialog above `above` with `path` and the question whether to replace the
// file with `answer`; records the question and whether the dialog stayed open, and cancels a
// dialog that did.
void answerReplacing(BoxSeen& question, bool& stayedOpen, const QString& path,
                     QMessageBox::StandardButton answer, QWidget* above) {
  whenModal(
      [&question, &stayedOpen, path, answer](QWidget& w) {
        auto* dialog = qobject_cast<QFileDialog*>(&w);
        if (!dialog) {
          w.close();
          return;
        }
        answerBox(question, dialog, answer);
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
        stayedOpen = dialog->isVisible();
        if (stayedOpen) dialog->reject();
      },
      above);
}

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void click(RunningProgram& p, const char* control) {
  if (auto* button = p.program.form1().findChild<QToolButton*>(control))
    QTest::mouseClick(button, Qt::LeftButton);
  else
    child<QAction>(p.program.form1(), control).trigger();
}

// Answers the open dialog with a fixed name, for running the open command on the core alone.
class OpenAnswer : public EditorHost {
 public:
  explicit OpenAnswer(std::string path) : path_(std::move(path)) {}
  std::optional<std::string> askOpenFileName(const FileDialogSettings&) override { return path_; }

 private:
  std::string path_;
};

// Keeps the working directory of the test, which the file dialogs move.
struct KeepWorkingDirectory {
  QString dir = QDir::currentPath();
  ~KeepWorkingDirectory() { QDir::setCurrent(dir); }
};

}  // namespace

class TestFiles : public QObject {
  Q_OBJECT

 private slots:
  void saveWithoutShapesShowsTheMessage();
  void savedDrawingOpensInAFreshProgram();
  void exportWritesTheCanvasAsShown();
  void exitDialogSavesThenTheProgramEnds();
  void savesAskBeforeReplacingAFile();
  void exitDialogStaysOpenWhenTheSaveFails();
  void exitDialogStaysOpenWhenTheExportIsRefused();
  void placementIsWrittenAtTheCloseAndReadAtTheStart();
  void startingWithADrawingOpensItAsTheOpenCommandDoes();
  void startingWithARefusedDrawingShowsWhatTheOpenCommandShows();
  void fileDialogsReadJapaneseInTheProgramsFont();
  void fileDialogsKeepNoStateOfTheirOwn();
};

void TestFiles::saveWithoutShapesShowsTheMessage() {
  for (const char* control : {"N1", "SpeedButton3"}) {
    RunningProgram p;
    BoxSeen box;
    answerBox(box, nullptr);
    click(p, control);
    QVERIFY2(box.objectName == "MessageBox", control);
    QCOMPARE(box.text, QString::fromUtf8(kNothingToSaveMessage));
  }
}

void TestFiles::savedDrawingOpensInAFreshProgram() {
  KeepWorkingDirectory keep;
  QTemporaryDir folder;
  RunningProgram p;
  p.core(twoShapes);
  FileDialogSeen save;
  answerFileDialog(save, folder.filePath("drawing"), nullptr);
  click(p, "SpeedButton3");
  QCOMPARE(save.objectName, QStringLiteral("SaveDialog1"));
  QCOMPARE(save.title, QStringLiteral("曲線データの保存"));
  QCOMPARE(save.proposedName, QStringLiteral("NewFile.srn"));
  QVERIFY2(save.filters.contains("(*.srn)"), qPrintable(save.filters));
  QVERIFY(!save.native);
  QVERIFY(QFile::exists(folder.filePath("drawing.srn")));  // the core added the extension
  QCOMPARE(QDir::currentPath(), QDir(folder.path()).canonicalPath());

  RunningProgram fresh;
  FileDialogSeen open;
  answerFileDialog(open, folder.filePath("drawing.srn"), nullptr);
  click(fresh, "speedbutton2");
  QCOMPARE(open.objectName, QStringLiteral("OpenDialog1"));
  QCOMPARE(open.title, QStringLiteral("曲線データを開く"));
  auto& list = child<QListWidget>(fresh.program.form4(), "ListBox1");
  QCOMPARE(list.count(), 2);
  QCOMPARE(list.currentRow(), 1);
  QVERIFY(fresh.program.form2().isVisible());
  QCOMPARE(child<QWidget>(fresh.program.form2(), "Image1").size(), QSize(320, 200));
  QVERIFY(fresh.e().drawing.records(1) == p.e().drawing.records(1));
  QVERIFY(shownImage(child<QWidget>(fresh.program.form2(), "Image1")) ==
          imageOf(wholePicture(fresh.e().canvas)));

  // Cancelling the open dialog changes nothing.
  FileDialogSeen cancelled;
  answerFileDialog(cancelled, "", nullptr);
  click(fresh, "Open1");
  QCOMPARE(cancelled.objectName, QStringLiteral("OpenDialog1"));
  QCOMPARE(list.count(), 2);
}

void TestFiles::exportWritesTheCanvasAsShown() {
  KeepWorkingDirectory keep;
  QTemporaryDir folder;
  RunningProgram p;
  p.core(twoShapes);
  FileDialogSeen seen;
  answerFileDialog(seen, folder.filePath("picture"), nullptr);
  click(p, "SpeedButton10");
  QCOMPARE(seen.title, QStringLiteral("bitmap形式で保存"));
  QCOMPARE(seen.proposedName, QStringLiteral("NewImg.bmp"));
  const QImage written(folder.filePath("picture.bmp"));
  QCOMPARE(written.size(), QSize(320, 200));
  QVERIFY(written.convertToFormat(QImage::Format_RGB32) ==
          shownImage(child<QWidget>(p.program.form2(), "Image1")));

  // With the image window hidden, "Bitmap形式で保存(&B)" asks for no name and says that it
  // wrote nothing.
  p.program.form2().hide();
  BoxSeen told;
  answerBox(told, nullptr);
  click(p, "SaveAs1");  // a file dialog would have been closed as no box, and named
  QCOMPARE(told.objectName, QStringLiteral("MessageBox"));
  QCOMPARE(told.text, QString::fromUtf8(kImageWindowHiddenMessage));
  QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
           QStringList{"picture.bmp"});
}

void TestFiles::exitDialogSavesThenTheProgramEnds() {
  KeepWorkingDirectory keep;
  QTemporaryDir folder;
  RunningProgram p;
  p.core(twoShapes);
  QSignalSpy ended(&p.program.form1(), &ui::TForm1::mainWindowClosed);
  FileDialogSeen save;
  whenModal([&](QWidget& exitDialog) {
    answerFileDialog(save, folder.filePath("last"), &exitDialog);
    child<QPushButton>(exitDialog, "Button1").click();
  });
  click(p, "Exit1");
  QCOMPARE(save.objectName, QStringLiteral("SaveDialog1"));
  QVERIFY(QFile::exists(folder.filePath("last.srn")));
  QCOMPARE(ended.size(), 1);
  QVERIFY(!p.program.form5().isVisible());
}

// The name chosen is completed with the default extension before it is looked up, so "drawing"
// asks about "drawing.srn". "No" keeps the file and the dialog; "Yes" replaces the file.
void TestFiles::savesAskBeforeReplacingAFile() {
  const struct {
    const char* route;
    const char* chosen;
    const char* written;
    const char* header;  // how the file written starts
  } cases[] = {{"SpeedButton3", "drawing", "drawing.srn", "\x03SRN"},
               {"N1", "drawing.srn", "drawing.srn", "\x03SRN"},
               {"SaveAs1", "picture", "picture.bmp", "BM"},
               {"exit dialog", "drawing", "drawing.srn", "\x03SRN"}};
  for (const auto& c : cases) {
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
      KeepWorkingDirectory keep;
      QTemporaryDir folder;
      const QString target = folder.filePath(c.written);
      QFile old(target);
      QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
      old.close();
      RunningProgram p;
      p.core(twoShapes);
      BoxSeen question;
      bool stayedOpen = false;
      const QString chosen = folder.filePath(c.chosen);
      if (std::string(c.route) == "exit dialog") {
        whenModal([&](QWidget& exitDialog) {
          answerReplacing(question, stayedOpen, chosen, answer, &exitDialog);
          child<QPushButton>(exitDialog, "Button1").click();
          if (exitDialog.isVisible()) child<QPushButton>(exitDialog, "Button2").click();
        });
        click(p, "Exit1");
      } else {
        answerReplacing(question, stayedOpen, chosen, answer, nullptr);
        click(p, c.route);
      }
      const QString what =
          QString::fromLatin1(c.route) + (answer == QMessageBox::Yes ? ", yes" : ", no");
      QVERIFY2(question.text.contains(QString::fromLatin1(c.written)), qPrintable(what));
      QVERIFY2(question.buttons == 2, qPrintable(what));
      QVERIFY2(stayedOpen == (answer == QMessageBox::No), qPrintable(what));
      QVERIFY2(contentsOf(target).startsWith(answer == QMessageBox::No ? QByteArray("old")
                                                                       : QByteArray(c.header)),
               qPrintable(what));
    }
  }

  // A name that does not exist yet is written without a question.
  KeepWorkingDirectory keep;
  QTemporaryDir folder;
  RunningProgram p;
  p.core(twoShapes);
  BoxSeen question;
  bool stayedOpen = true;
  answerReplacing(question, stayedOpen, folder.filePath("new"), QMessageBox::No, nullptr);
  click(p, "SpeedButton3");
  QVERIFY(question.text.isEmpty());
  QVERIFY(!stayedOpen);
  QVERIFY(contentsOf(folder.filePath("new.srn")).startsWith("\x03SRN"));
}

void TestFiles::exitDialogStaysOpenWhenTheSaveFails() {
  KeepWorkingDirectory keep;
  QTemporaryDir folder;
  RunningProgram p;
  p.core(twoShapes);
  FileDialogSeen save;
  BoxSeen error;
  bool stayedOpen = false;
  int chosen = -1;
  whenModal([&](QWidget& exitDialog) {
    child<QRadioButton>(exitDialog, "RadioGroup1_1").click();  // export the bitmap
    chosen = p.e().controls.Form5.ItemIndex;
    answerFileDialog(save, folder.filePath("no-such-folder/pic.bmp"), &exitDialog);
    answerBox(error, &exitDialog);
    child<QPushButton>(exitDialog, "Button1").click();
    stayedOpen = exitDialog.isVisible();
    child<QPushButton>(exitDialog, "Button2").click();
  });
  click(p, "Exit1");
  QCOMPARE(chosen, 1);
  QCOMPARE(save.title, QStringLiteral("bitmap形式で保存"));
  QCOMPARE(error.objectName, QStringLiteral("ErrorBox"));
  QVERIFY(stayedOpen);
  QVERIFY(!p.program.form1().isVisible());
}

// The exit dialog's bitmap choice with the image window hidden: the user is told that nothing
// was written, and the dialog stays open for another choice.
void TestFiles::exitDialogStaysOpenWhenTheExportIsRefused() {
  RunningProgram p;
  p.core(twoShapes);
  p.program.form2().hide();
  QSignalSpy ended(&p.program.form1(), &ui::TForm1::mainWindowClosed);
  BoxSeen told;
  bool stayedOpen = false;
  whenModal([&](QWidget& exitDialog) {
    child<QRadioButton>(exitDialog, "RadioGroup1_1").click();  // export the bitmap
    answerBox(told, &exitDialog);
    child<QPushButton>(exitDialog, "Button1").click();
    stayedOpen = exitDialog.isVisible();
    child<QRadioButton>(exitDialog, "RadioGroup1_0").click();  // then choose not to save
    child<QPushButton>(exitDialog, "Button2").click();
  });
  click(p, "Exit1");
  QCOMPARE(told.objectName, QStringLiteral("MessageBox"));
  QCOMPARE(told.text, QString::fromUtf8(kImageWindowHiddenMessage));
  QVERIFY(stayedOpen);
  QCOMPARE(ended.size(), 1);
}

void TestFiles::placementIsWrittenAtTheCloseAndReadAtTheStart() {
  QTemporaryDir folder;
  {
    auto editor = Editor::create();
    ui::Program program(*editor, {folder.path().toStdString(), ""});
    program.start();
    program.form1().move(300, 50);
    program.form2().move(20, 400);
    program.form4().move(700, 420);
    whenModal([](QWidget& exitDialog) { child<QPushButton>(exitDialog, "Button2").click(); });
    program.form1().close();
  }
  QVERIFY(QFile::exists(folder.filePath("bezies0.cfg")));
  auto editor = Editor::create();
  ui::Program next(*editor, {folder.path().toStdString(), ""});
  QCOMPARE(next.form1().pos(), QPoint(300, 50));
  QCOMPARE(next.form2().pos(), QPoint(20, 400));
  QCOMPARE(next.form4().pos(), QPoint(700, 420));
}

// `sorine FILE.srn`: the program starts as always, then opens the file as "開く(&O)" does.
void TestFiles::startingWithADrawingOpensItAsTheOpenCommandDoes() {
  KeepWorkingDirectory keep;
  QTemporaryDir folder;
  {
    RunningProgram source;
    source.core(twoShapes);
    source.core([&](Editor& e) { saveDrawing(e, folder.filePath("drawing.srn").toStdString()); });
  }
  RunningProgram started;
  // A name without its extension, as the open dialog takes it.
  started.program.openAtStart(folder.filePath("drawing").toStdString());
  QTRY_VERIFY(started.program.form2().isVisible());

  RunningProgram opened;
  FileDialogSeen open;
  answerFileDialog(open, folder.filePath("drawing"), nullptr);
  click(opened, "Open1");
  QCOMPARE(open.objectName, QStringLiteral("OpenDialog1"));

  auto& list = child<QListWidget>(started.program.form4(), "ListBox1");
  QCOMPARE(list.count(), 2);
  QCOMPARE(list.currentRow(), 1);
  QCOMPARE(started.e().controls.mode, Mode::Edit);
  QVERIFY(started.e().drawing == opened.e().drawing);
  QCOMPARE(started.e().buffer.nodeCount(), opened.e().buffer.nodeCount());
  QVERIFY(started.e().buffer.BItem == opened.e().buffer.BItem);
  QCOMPARE(started.e().controls.ListBox1.items(), opened.e().controls.ListBox1.items());
  QCOMPARE(started.e().controls.Choice.items(), opened.e().controls.Choice.items());
  QCOMPARE(wholePicture(started.e().canvas), wholePicture(opened.e().canvas));
  QVERIFY(shownImage(child<QWidget>(started.program.form2(), "Image1")) ==
          shownImage(child<QWidget>(opened.program.form2(), "Image1")));
}

// A file the open command refuses shows the same message box, and one it cannot read the same
// error box; the program then stays as it started.
void TestFiles::startingWithARefusedDrawingShowsWhatTheOpenCommandShows() {
  QTemporaryDir folder;
  const QString shortFile = folder.filePath("short.srn");
  {
    QFile file(shortFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\x03SRN");
  }
  struct Case {
    QString path, box;
  };
  const Case cases[] = {{shortFile, "MessageBox"}, {folder.filePath("missing.srn"), "ErrorBox"}};
  for (const Case& c : cases) {
    // What the open command shows for the file chosen in its dialog.
    const auto core = Editor::create();
    OpenAnswer answer(c.path.toStdString());
    core->attachedHost = &answer;
    QString expected;
    try {
      expected = QString::fromStdString(dload(*core).message());
    } catch (const std::exception& error) {
      expected = QString::fromUtf8(error.what());
    }
    QVERIFY(!expected.isEmpty());

    RunningProgram p;
    BoxSeen box;
    answerBox(box, nullptr);
    p.program.openAtStart(c.path.toStdString());
    QTRY_VERIFY(!box.objectName.isEmpty());
    QCOMPARE(box.objectName, c.box);
    QCOMPARE(box.caption, QStringLiteral("ソリネ[試作版]"));
    QCOMPARE(box.text, expected);

    // As at a normal start.
    QVERIFY(p.program.form1().isVisible());
    QVERIFY(p.program.form4().isVisible());
    QVERIFY(!p.program.form2().isVisible());
    QCOMPARE(p.e().controls.mode, Mode::Edit);
    QCOMPARE(p.e().canvas.DrawBitmap().width(), 0);
    QCOMPARE(wholePicture(p.e().canvas), Surface(321, 321));
    QCOMPARE(child<QListWidget>(p.program.form4(), "ListBox1").count(), 0);
    QCOMPARE(p.e().drawing.shapeCount(), 0);
  }
}

// What the file dialog shows of a folder holding "sub" and "drawing.srn", its filters and the
// widgets whose font is not the program's.
struct FolderSeen {
  QStringList filters, otherFonts;
  QString folderType, folderDate, fileType, fileSize, fileDate;
};

void lookAtFileDialog(FolderSeen& seen, bool readRows) {
  whenModal([&seen, readRows](QWidget& w) {
    auto& dialog = static_cast<QFileDialog&>(w);
    auto& types = child<QComboBox>(dialog, "fileTypeCombo");
    for (int i = 0; i < types.count(); ++i) seen.filters << types.itemText(i);
    auto& view = child<QTreeView>(dialog, "treeView");
    QAbstractItemModel* model = view.model();
    // A row of the folder, once the model has read it.
    const auto row = [&](const QString& name) {
      QModelIndexList found;
      const bool read = QTest::qWaitFor([&] {
        const QModelIndex first = model->index(0, 0, view.rootIndex());
        if (first.isValid())
          found = model->match(first, Qt::DisplayRole, name, 1, Qt::MatchExactly);
        return !found.isEmpty();
      });
      return read ? found.front() : QModelIndex();
    };
    if (readRows) {
      const QModelIndex sub = row("sub"), srn = row("drawing.srn");
      seen.folderType = sub.siblingAtColumn(2).data().toString();
      seen.folderDate = sub.siblingAtColumn(3).data().toString();
      seen.fileSize = srn.siblingAtColumn(1).data().toString();
      seen.fileType = srn.siblingAtColumn(2).data().toString();
      seen.fileDate = srn.siblingAtColumn(3).data().toString();
    }
    for (QWidget* c : dialog.findChildren<QWidget*>()) {
      const QFontInfo info(c->font());
      if (info.family() != "IPAPGothic" || info.pixelSize() != 12)
        seen.otherFonts << c->metaObject()->className() + QStringLiteral(" ") + c->objectName() +
                               ": " + info.family();
    }
    dialog.reject();
  });
}

void TestFiles::fileDialogsReadJapaneseInTheProgramsFont() {
  // The tests run in the C locale: nothing the dialog shows may follow it.
  KeepWorkingDirectory keep;
  QTemporaryDir folder;
  QDir(folder.path()).mkdir("sub");
  QFile file(folder.filePath("drawing.srn"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(900, '\x03'));
  QVERIFY(file.flush());  // written before it gets its time
  QVERIFY(file.setFileTime(QDateTime(QDate(2024, 12, 17), QTime(6, 25, 34)),
                           QFileDevice::FileModificationTime));
  file.close();
  QDir::setCurrent(folder.path());

  RunningProgram p;
  FolderSeen open;
  lookAtFileDialog(open, true);
  click(p, "Open1");
  // Each filter once: its description names its patterns already.
  QCOMPARE(open.filters, QStringList{"ソリネデータファイル（*.srn）"});
  QCOMPARE(open.folderType, QStringLiteral("フォルダ"));
  QCOMPARE(open.fileType, QStringLiteral("不明"));  // no known type: "unknown" in English
  QCOMPARE(open.fileSize, QStringLiteral("900 バイト"));
  QCOMPARE(open.fileDate, QStringLiteral("2024/12/17 6:25"));
  QVERIFY2(QRegularExpression("^\\d{4}/\\d{2}/\\d{2} \\d{1,2}:\\d{2}$")
               .match(open.folderDate)
               .hasMatch(),
           qPrintable(open.folderDate));
  QVERIFY2(open.otherFonts.isEmpty(), qPrintable(open.otherFonts.join("; ")));

  p.core(twoShapes);
  FolderSeen exportDialog;
  lookAtFileDialog(exportDialog, false);  // the folder shows no bitmap
  click(p, "SaveAs1");
  QCOMPARE(exportDialog.filters, QStringList{"windows bitmap(*.bmp)"});
  QVERIFY2(exportDialog.otherFonts.isEmpty(), qPrintable(exportDialog.otherFonts.join("; ")));
}

void TestFiles::fileDialogsKeepNoStateOfTheirOwn() {
  // Qt's own dialogs would read and write QtProject.conf in the user's configuration folder:
  // here one that asks for the list view, as a choice of an earlier run would.
  const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
  QVERIFY2(!configHome.isEmpty(), "the test needs a configuration folder of its own");
  QDir config(configHome);
  for (const QString& name : config.entryList(QDir::Files | QDir::Hidden)) config.remove(name);
  const QByteArray earlier = "[FileDialog]\nviewMode=List\nsidebarWidth=300\n";
  QFile conf(config.filePath("QtProject.conf"));
  QVERIFY(conf.open(QIODevice::WriteOnly));
  conf.write(earlier);
  conf.close();

  KeepWorkingDirectory keep;
  QTemporaryDir folder;
  QDir::setCurrent(folder.path());
  RunningProgram p;
  QList<QFileDialog::ViewMode> modes;
  for (const char* command : {"Open1", "Open1"}) {
    whenModal([&modes](QWidget& w) {
      auto& dialog = static_cast<QFileDialog&>(w);
      modes << dialog.viewMode();
      dialog.setViewMode(QFileDialog::List);  // the user's choice, for this use only
      dialog.reject();
    });
    click(p, command);
  }
  QCOMPARE(modes, QList<QFileDialog::ViewMode>({QFileDialog::Detail, QFileDialog::Detail}));
  QVERIFY(conf.open(QIODevice::ReadOnly));
  QCOMPARE(conf.readAll(), earlier);
  QCOMPARE(config.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
           QStringList{"QtProject.conf"});
}

SORINE_UI_TEST_MAIN(TestFiles)
#include "files_test.moc"
