/*
 * Lists the families in order of preference; Qt takes the first one it finds.
 */
#include "ui/WindowFont.h"

namespace sorine::ui {

QFont windowFont(bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                    QStringLiteral("IPAGothic")});
  font.setPixelSize(12);
  font.setBold(bold);
  return font;
}

}  // namespace sorine::ui
