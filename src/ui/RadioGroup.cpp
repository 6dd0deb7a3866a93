#include "ui/RadioGroup.h"

namespace sorine::ui {

RadioGroup makeRadioGroup(QWidget* parent, const QString& objectName, const QString& caption,
                          const QRect& geometry, const QStringList& items) {
  RadioGroup group;
  group.box = new QGroupBox(caption, parent);
  group.box->setObjectName(objectName);
  group.box->setGeometry(geometry);

  // The room inside the frame, below the caption, as the style draws them.
  const QRect inside = group.box->contentsRect();
  const int count = static_cast<int>(items.size());
  const int rowHeight = inside.height() / count;
  const int top = inside.top() + (inside.height() % count) / 2;
  for (int i = 0; i < count; ++i) {
    auto* item = new QRadioButton(items[i], group.box);
    item->setObjectName(QStringLiteral("%1_%2").arg(objectName).arg(i));
    item->setGeometry(8, top + i * rowHeight, geometry.width() - 10, rowHeight);
    group.items.push_back(item);
  }
  return group;
}

}  // namespace sorine::ui
