#pragma once
// The file dialogs the core asks for: Qt's own dialog, set up anew on every use with the title,
// default extension, proposed name and filter the core gives.

#include <QString>
#include <optional>
#include <string>

#include "model/EditorHost.h"

class QWidget;

namespace sorine::ui {

// "desc|pattern|desc|pattern" (patterns separated by ';') as Qt's "desc (pattern);;...".
QString qtNameFilters(const std::string& filter);

enum class FileDialogKind { Save, Open };

// The chosen file's full path in UTF-8, or nothing when cancelled. The dialog opens in the
// process's working directory and, like the platform's dialogs, leaves the working directory
// at the chosen file's folder.
std::optional<std::string> askFileName(QWidget* parent, FileDialogKind kind,
                                       const FileDialogSettings& settings);

}  // namespace sorine::ui
