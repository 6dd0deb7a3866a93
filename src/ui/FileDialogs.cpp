#include "ui/FileDialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QStringList>
#include <QTreeView>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "files/FileNames.h"
#include "ui/CaptionIcons.h"
#include "ui/WindowFont.h"

namespace sorine::ui {

namespace {

const QLocale& japanese() {
  static const QLocale locale(QLocale::Japanese, QLocale::Japan);
  return locale;
}

// The type column in Japanese: Qt's own names a folder "Folder" whatever its translations say.
// A file's type is its MIME type's description, in the default locale (Japanese too).
class JapaneseFileTypes : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override {
    if (info.isRoot()) return QStringLiteral("ドライブ");
    if (info.isFile()) {
      const QMimeType mime = mimeTypes_.mimeTypeForFile(info);
      return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }
    if (info.isDir()) return QStringLiteral("フォルダ");
    if (info.isSymLink()) return QStringLiteral("ショートカット");
    return QStringLiteral("不明");
  }

 private:
  QMimeDatabase mimeTypes_;
};

// Qt's file model writes sizes and dates in the system's locale; the dialog shows them in
// Japanese like the rest of the program.
class JapaneseSizesAndDates : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
      return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
      case kSizeColumn:
        return files->isDir(source) ? QString() : japanese().formattedDataSize(files->size(source));
      case kDateColumn:
        return japanese().toString(files->lastModified(source), QLocale::ShortFormat);
      default:
        return QIdentityProxyModel::data(index, role);
    }
  }

 private:
  static constexpr int kSizeColumn = 1, kDateColumn = 3;
};

// Qt sizes the detail view's columns for English texts ("128.88 GB", "mp3Folder"); sizes and
// types in Japanese ("1023 バイト", "ショートカット") are wider. The name column gives up what
// they take, so the dates still show.
void widenColumnsForJapanese(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!view) return;
  QHeaderView* header = view->header();
  const QFontMetrics metrics(dialog.font());
  const int padding = metrics.horizontalAdvance(QStringLiteral("MM"));
  int taken = 0;
  const auto widen = [&](int column, std::initializer_list<QString> samples) {
    int widest = header->sectionSize(column);
    for (const QString& sample : samples)
      widest = std::max(widest, metrics.horizontalAdvance(sample) + padding);
    taken += widest - header->sectionSize(column);
    header->resizeSection(column, widest);
  };
  widen(1, {japanese().formattedDataSize(1023), japanese().formattedDataSize(1023 * 1024)});
  widen(2, {QStringLiteral("ショートカット")});
  header->resizeSection(0, std::max(header->sectionSize(0) - taken, header->sectionSize(0) / 2));
}

// Qt's own dialog, which asks before a save replaces a file that exists, as Qt's dialog asks and
// in its words, but about the file the core will write: the name chosen with the default
// extension the core adds afterwards ("pic" is written as "pic.srn", which may exist).
class FileDialog : public QFileDialog {
 public:
  FileDialog(QWidget* parent, const QString& title, std::string defaultExt)
      : QFileDialog(parent, title), defaultExt_(std::move(defaultExt)) {
    setOption(QFileDialog::DontConfirmOverwrite);  // asked here instead, about the right name
  }

  void accept() override {
    const QStringList chosen = selectedFiles();
    if (acceptMode() == AcceptSave && !chosen.isEmpty() && !QFileInfo(chosen.first()).isDir()) {
      const QFileInfo target(
          QString::fromStdString(withDefaultExtension(chosen.first().toStdString(), defaultExt_)));
      if (target.exists() && !replaceConfirmed(target)) return;  // the dialog stays open
    }
    QFileDialog::accept();
  }

 private:
  bool replaceConfirmed(const QFileInfo& target) {
    const QString question =
        QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(target.fileName());
    return QMessageBox::warning(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
  }

  std::string defaultExt_;
};

}  // namespace

QString qtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromUtf8(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
  }
  return filters.join(QStringLiteral(";;"));
}

std::optional<std::string> askFileName(QWidget* parent, FileDialogKind kind,
                                       const FileDialogSettings& settings) {
  JapaneseFileTypes types;  // outlives the dialog, which does not own it
  FileDialog dialog(parent, QString::fromUtf8(settings.Title), settings.DefaultExt);
  dialog.setObjectName(kind == FileDialogKind::Save ? QStringLiteral("SaveDialog1")
                                                    : QStringLiteral("OpenDialog1"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Each filter reads as its description, which already names its patterns.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setFont(windowFont());
  showNoCaptionIcon(dialog);
  dialog.setIconProvider(&types);
  dialog.setProxyModel(new JapaneseSizesAndDates(&dialog));
  widenColumnsForJapanese(dialog);
  dialog.setAcceptMode(kind == FileDialogKind::Save ? QFileDialog::AcceptSave
                                                    : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDirectory(QDir::currentPath());
  dialog.setNameFilter(qtNameFilters(settings.Filter));
  dialog.selectFile(QString::fromUtf8(settings.FileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;

  const QString chosen = dialog.selectedFiles().constFirst();
  QDir::setCurrent(QFileInfo(chosen).absolutePath());
  return chosen.toStdString();
}

}  // namespace sorine::ui
