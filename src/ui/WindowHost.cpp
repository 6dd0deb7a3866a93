/*
 * Carries out the core's requests on the image window, the file dialogs, the pointer and the
 * clipboard. The image window is held by reference, so it must outlive the host.
 */
#include "ui/WindowHost.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "ui/DialogPlacement.h"
#include "ui/FileDialogs.h"
#include "ui/ImageWindow.h"

namespace sorine::ui {

void WindowHost::presentNow(std::span<const PixelRect> changed) {
  imageWindow_.presentNow(changed);
}

void WindowHost::longWorkStarts() {
  // Qt stacks override cursors: each start needs its own longWorkEnds, or the busy pointer stays.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void WindowHost::longWorkEnds() {
  QGuiApplication::restoreOverrideCursor();
}

bool WindowHost::imageWindowVisible() const {
  return imageWindow_.isVisible();
}

void WindowHost::showImageWindow() {
  imageWindow_.showAndRaise();
}

std::optional<std::string> WindowHost::askSaveFileName(const FileDialogSettings& settings) {
  return askFileName(dialogParent(), FileDialogKind::Save, settings);
}

std::optional<std::string> WindowHost::askOpenFileName(const FileDialogSettings& settings) {
  return askFileName(dialogParent(), FileDialogKind::Open, settings);
}

// Only the forms that are set are offered, and together they replace whatever the clipboard held
// before.
void WindowHost::putOnClipboard(const ClipboardForms& forms) {
  auto* data = new QMimeData;
  if (forms.shape)
    data->setData(QString::fromLatin1(kShapeMimeType), QByteArray::fromStdString(*forms.shape));
  if (forms.svg)
    data->setData(QString::fromLatin1(kSvgMimeType), QByteArray::fromStdString(*forms.svg));
  if (forms.text) data->setText(QString::fromStdString(*forms.text));
  QGuiApplication::clipboard()->setMimeData(data);  // the clipboard owns it
}

// A form stays unset when the clipboard lacks its type. A type that is present but has no bytes
// gives a set, empty string, so the two cases remain distinct.
ClipboardForms WindowHost::clipboardForms() {
  ClipboardForms forms;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return forms;
  const auto take = [data](const char* type, std::optional<std::string>& form) {
    const QString name = QString::fromLatin1(type);
    if (data->hasFormat(name)) form = data->data(name).toStdString();
  };
  take(kShapeMimeType, forms.shape);
  take(kSvgMimeType, forms.svg);
  if (data->hasText()) forms.text = data->text().toStdString();
  return forms;
}

}  // namespace sorine::ui
