#pragma once
// The one font of every window: "ＭＳ Ｐゴシック" at 12 pixels, with the IPA Gothic faces that
// share its metrics standing in where it is not installed.

#include <QFont>
#include <QStringList>

namespace sorine::ui {

QFont windowFont(bool bold = false);

}  // namespace sorine::ui
