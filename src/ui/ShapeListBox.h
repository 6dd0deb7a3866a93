#pragma once
// The shape list ListBox1 and the row height its lists share. Only the user's own selections
// reach userSelected(): a left click on an entry (also the selected one) or a move with the
// keys. Entries and selection set from code stay silent, and a right click selects nothing.

#include <QListWidget>
#include <QStyledItemDelegate>
#include <string>
#include <vector>

namespace sorine::ui {

// Rows of a fixed height (12 pixels in the shape manager's lists).
class FixedRowDelegate : public QStyledItemDelegate {
 public:
  FixedRowDelegate(int rowHeight, QObject* parent)
      : QStyledItemDelegate(parent), rowHeight_(rowHeight) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int rowHeight_;
};

class ShapeListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit ShapeListBox(QWidget* parent);

  // Shows these entries with entry itemIndex selected (-1: none), without signalling.
  void showEntries(const std::vector<std::string>& entries, int itemIndex);

 signals:
  void userSelected(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::vector<std::string> shown_;
  bool syncing_ = false;
};

}  // namespace sorine::ui
