// The recovery copy through the windows: the question at start, a failing write reported in
// one box, and the copy kept within moments of a change made in a window.

#include <QAbstractButton>
#include <QMessageBox>
#include <atomic>
#include <cerrno>
#include <filesystem>

#include "UiHarness.h"
#include "editing/CanvasSizeDialog.h"
#include "editing/ModeCommands.h"
#include "editing/PointerHandlers.h"
#include "recovery/RecoveryCopy.h"
#include "support/FillableDisk.h"
#include "ui/RecoveryKeeper.h"

using namespace sorine;
using namespace sorine::uitest;
using sorine::test::FillableDisk;

namespace {

// A canvas and two nodes of a curve being laid: something to lose.
void layNodes(Editor& e) {
  mustBeDone(SizeButton1Click(e));
  SpeedButton5Click(e);
  Image1MouseDown(e, 30, 40);
  Image1MouseUp(e, 30, 40);
  Image1MouseDown(e, 90, 80);
  Image1MouseUp(e, 90, 80);
}

// Leaves a copy in `folder` as a program that was killed does.
void leaveCopy(const std::string& folder) {
  const auto killed = Editor::create();
  layNodes(*killed);
  RecoveryCopy copy(*Editor::create(), folder);
  copy.writeNow(*killed);
}

}  // namespace

class TestRecovery : public QObject {
  Q_OBJECT

 private slots:
  void aCopyLeftBehindIsOfferedInAPlainQuestion_data();
  void aCopyLeftBehindIsOfferedInAPlainQuestion();
  void aFolderThatMayNotHoldCopiesIsNamedOnce();
  void aChangeInAWindowIsKeptWithinMoments();
  void aFailingWriteIsReportedInOneBox();
};

void TestRecovery::aCopyLeftBehindIsOfferedInAPlainQuestion_data() {
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("restored");
  QTest::newRow("はい restores it") << int(QMessageBox::Yes) << true;
  QTest::newRow("いいえ removes it") << int(QMessageBox::No) << false;
}

void TestRecovery::aCopyLeftBehindIsOfferedInAPlainQuestion() {
  QFETCH(int, answer);
  QFETCH(bool, restored);
  QTemporaryDir state;
  const std::string folder = state.path().toStdString() + "/sorine";
  leaveCopy(folder);
  RunningProgram p;
  RecoveryCopy copy(p.e(), folder);
  ui::RecoveryKeeper keeper(p.program.calls(), copy);
  BoxSeen seen;
  answerBox(seen, nullptr, static_cast<QMessageBox::StandardButton>(answer));
  keeper.offerAtStart();
  QVERIFY(QTest::qWaitFor([&] { return !seen.objectName.isEmpty(); }, 5000));
  QCOMPARE(seen.objectName, QStringLiteral("QuestionBox"));
  QCOMPARE(seen.caption, QStringLiteral("ソリネ[試作版]"));
  QCOMPARE(seen.text, QString::fromUtf8(kRestoreQuestion));
  QVERIFY(seen.noIcon);
  seen.buttonTexts.sort();
  QCOMPARE(seen.buttonTexts, (QStringList{QStringLiteral("いいえ"), QStringLiteral("はい")}));

  if (restored) {
    QVERIFY(QTest::qWaitFor([&] { return p.e().buffer.nodeCount() == 2; }, 5000));
    QCOMPARE(p.e().controls.mode, Mode::Add);
    QVERIFY(p.program.form2().isVisible());
    QVERIFY(child<QAbstractButton>(p.program.form1(), "SpeedButton5").isChecked());
  } else {
    QVERIFY(QTest::qWaitFor([&] { return std::filesystem::is_empty(folder); }, 5000));
    QCOMPARE(p.e().buffer.nodeCount(), 0);
    QVERIFY(!p.program.form2().isVisible());
  }
}

// Another user's folder, or a link: the program names it once, in a message box, and keeps no
// copy there.
void TestRecovery::aFolderThatMayNotHoldCopiesIsNamedOnce() {
  QTemporaryDir state, elsewhere;
  const std::string folder = state.path().toStdString() + "/sorine";
  std::filesystem::create_directory_symlink(elsewhere.path().toStdString(), folder);
  RunningProgram p;
  RecoveryCopy copy(p.e(), folder);
  ui::RecoveryKeeper keeper(p.program.calls(), copy);
  BoxSeen seen;
  answerBox(seen, nullptr);
  keeper.offerAtStart();
  QVERIFY(QTest::qWaitFor([&] { return !seen.objectName.isEmpty(); }, 5000));
  QCOMPARE(seen.objectName, QStringLiteral("MessageBox"));
  QCOMPARE(seen.text, QString::fromStdString("「" + folder +
                                             "」はシンボリックリンクなので、"
                                             "回復用のコピーを置きません。"));
  // A change: no copy is due, so nothing is written and nothing is said again.
  p.core([](Editor& e) { layNodes(e); });
  QVERIFY(!copy.changed(p.e()));
  QVERIFY(std::filesystem::is_empty(elsewhere.path().toStdString()));
}

void TestRecovery::aChangeInAWindowIsKeptWithinMoments() {
  QTemporaryDir state;
  RunningProgram p;
  RecoveryCopy copy(p.e(), state.path().toStdString() + "/sorine");
  ui::RecoveryKeeper keeper(p.program.calls(), copy);
  QElapsedTimer since;
  since.start();
  p.core([](Editor& e) { layNodes(e); });
  QVERIFY(QTest::qWaitFor([&] { return !copy.paths().state.empty(); }, 5000));
  QVERIFY(QTest::qWaitFor([&] { return std::filesystem::exists(copy.paths().state); }, 5000));
  QVERIFY2(since.elapsed() < 2000, qPrintable(QString::number(since.elapsed())));
  QVERIFY(since.elapsed() >= kCopyDelayMs - 50);  // changes made meanwhile go with it

  keeper.endNormally();  // the exit dialog's end
  QVERIFY(std::filesystem::is_empty(state.path().toStdString() + "/sorine"));
}

void TestRecovery::aFailingWriteIsReportedInOneBox() {
  QTemporaryDir state;
  FillableDisk disk;
  disk.full = true;
  RunningProgram p;
  RecoveryCopy copy(p.e(), state.path().toStdString() + "/sorine", &disk);
  ui::RecoveryKeeper keeper(p.program.calls(), copy);
  BoxSeen seen;
  answerBox(seen, nullptr);
  p.core([](Editor& e) { layNodes(e); });
  QVERIFY(QTest::qWaitFor([&] { return !seen.objectName.isEmpty(); }, 5000));
  QCOMPARE(seen.objectName, QStringLiteral("MessageBox"));
  QCOMPARE(seen.caption, QStringLiteral("ソリネ[試作版]"));
  QVERIFY(seen.text.startsWith(QStringLiteral("回復用のコピーを書き込めません。")));
  QVERIFY(seen.text.endsWith(QStringLiteral("書き込めるようになるまで試し続けます。")));

  // More changes and the retries fail again: no second box. A retry is set off only once the
  // previous failure has been looked at (and would have been reported), so two more failed
  // writes prove that the first of them was looked at.
  BoxSeen second;
  answerBox(second, nullptr);
  const int failedBefore = disk.failedWrites;
  p.core([](Editor& e) {
    Image1MouseDown(e, 150, 150);
    Image1MouseUp(e, 150, 150);
  });
  QVERIFY(QTest::qWaitFor([&] { return disk.failedWrites >= failedBefore + 2; },
                          3 * kCopyRetryMs + 3000));
  QVERIFY(second.objectName.isEmpty());
  QVERIFY(copy.failing());

  // Space again: the next retry writes the copy.
  disk.full = false;
  QVERIFY(QTest::qWaitFor([&] { return !copy.failing(); }, kCopyRetryMs + 3000));
  QVERIFY(std::filesystem::exists(copy.paths().state));
  dropPendingAnswers();
}

QTEST_MAIN(TestRecovery)
#include "recovery_test.moc"
