#include "ui/RadioGroup.h"

#include <QFontMetrics>

namespace sorine::ui {

RadioGroup makeRadioGroup(QWidget* parent, const QString& objectName, const QString& caption,
                          const QRect& geometry, const QStringList& items) {
  RadioGroup group;
  group.box = new QGroupBox(caption, parent);
  group.box->setObjectName(objectName);
  group.box->setGeometry(geometry);

  const int textHeight = QFontMetrics(parent->font()).height();
  const int count = static_cast<int>(items.size());
  const int below = geometry.height() - textHeight - 5;  // room under the caption
  const int rowHeight = below / count;
  const int top = textHeight + 1 + (below % count) / 2;
  for (int i = 0; i < count; ++i) {
    auto* item = new QRadioButton(items[i], group.box);
    item->setObjectName(QStringLiteral("%1_%2").arg(objectName).arg(i));
    item->setGeometry(8, top + i * rowHeight, geometry.width() - 10, rowHeight);
    group.items.push_back(item);
  }
  return group;
}

}  // namespace sorine::ui
