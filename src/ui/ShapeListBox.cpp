#include "ui/ShapeListBox.h"

#include <QMouseEvent>

namespace sorine::ui {

QSize FixedRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  return QSize(QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_);
}

ShapeListBox::ShapeListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(false);
  setUniformItemSizes(true);
  setItemDelegate(new FixedRowDelegate(12, this));
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!syncing_ && row >= 0) emit userSelected(row);
  });
}

void ShapeListBox::showEntries(const std::vector<std::string>& entries, int itemIndex) {
  syncing_ = true;
  if (entries != shown_) {
    clear();
    for (const std::string& entry : entries) addItem(QString::fromStdString(entry));
    shown_ = entries;
  }
  if (itemIndex >= 0 && itemIndex < count()) {
    if (currentRow() != itemIndex) setCurrentRow(itemIndex);
    if (!item(itemIndex)->isSelected()) item(itemIndex)->setSelected(true);
  } else if (currentRow() != -1 || !selectedItems().isEmpty()) {
    clearSelection();
    setCurrentItem(nullptr);
  }
  syncing_ = false;
}

void ShapeListBox::mousePressEvent(QMouseEvent* event) {
  // Only a left press on an entry selects; elsewhere the press changes nothing.
  if (event->button() != Qt::LeftButton || !itemAt(event->position().toPoint())) {
    event->accept();
    return;
  }
  const int before = currentRow();
  QListWidget::mousePressEvent(event);
  const int row = currentRow();
  if (row == before && row >= 0) emit userSelected(row);  // a click on the selected entry
}

}  // namespace sorine::ui
