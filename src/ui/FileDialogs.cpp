#include "ui/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace sorine::ui {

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
  QFileDialog dialog(parent, QString::fromUtf8(settings.Title));
  dialog.setObjectName(kind == FileDialogKind::Save ? QStringLiteral("SaveDialog1")
                                                    : QStringLiteral("OpenDialog1"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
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
