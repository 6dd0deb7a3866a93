#pragma once
// The file dialogs the core asks for: Qt's own dialog, set up anew on every use with the title,
// proposed name and filter the core gives. The core adds the default extension itself, so the
// name comes back as the user gave it; any name may be given, also to the open dialog. A save
// to a file that exists, under the name the core will write, asks first.

#include <QString>
#include <optional>
#include <string>

#include "editor/EditorHost.h"

class QWidget;

namespace sorine::ui {

// "desc|pattern|desc|pattern" (patterns separated by ';') as Qt's "desc (pattern);;...".
QString qtNameFilters(const std::string& filter);

enum class FileDialogKind { Save, Open };

// The chosen file's full path in UTF-8, or nothing when cancelled. The dialog opens in the
// process's working directory and, like common file dialogs, leaves the working directory at
// the chosen file's folder.
std::optional<std::string> askFileName(QWidget* parent, FileDialogKind kind,
                                       const FileDialogSettings& settings);

}  // namespace sorine::ui
