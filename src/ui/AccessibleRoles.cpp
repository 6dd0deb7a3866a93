/*
 * Describes the window's widgets to assistive technology through one factory, which Qt calls when
 * it first needs a widget's interface. The two setters leave what they are told on the widget as
 * dynamic properties, and the factory and the interfaces read it back from there. The interfaces
 * keep no state of their own: what they add to Qt's answers is taken from the live widget at each
 * call. The kind of interface is settled once, when it is made, so a role or a caption has to be
 * set before then.
 */
#include "ui/AccessibleRoles.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace sorine::ui {

namespace {

constexpr const char* kRoleProperty = "sorineAccessibleRole";
// The object name of a read-out's caption, a label among its siblings: looked up when asked, so
// that no pointer outlives either label.
constexpr const char* kCaptionProperty = "sorineReadOutCaption";

// A mode button as a radio button: checked while down; pressing it clicks it.
class ModeButtonAccessible : public QAccessibleWidget {
 public:
  explicit ModeButtonAccessible(QAbstractButton* button)
      : QAccessibleWidget(button, QAccessible::RadioButton) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = button()->isChecked();
    return s;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    // click() emits the signals a mouse click would, and does nothing on a disabled button.
    if (name == pressAction()) button()->click();
  }

 private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A combo box as Qt presents one, the drop-down list and the edit box as its children, but named
// as any other control is: by its accessible name, or the text of the label whose buddy it is.
// What it shows is its value.
class NamedComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit NamedComboBoxAccessible(QComboBox* box)
      : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Value) return QAccessibleWidget::text(t);
    return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
  }
  // The list is child 0 and the edit box, while there is one, child 1; child() and indexOfChild()
  // must keep to the same numbering. lineEdit() is null in a box that isn't editable, hence the
  // test before each use.
  int childCount() const override { return box()->isEditable() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
    if (index == 1 && box()->isEditable())
      return QAccessible::queryAccessibleInterface(box()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == box()->view()) return 0;
    if (box()->isEditable() && child->object() == box()->lineEdit()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (!box()->isEditable()) return nullptr;
    const QLineEdit* edit = box()->lineEdit();
    // x and y are screen coordinates, so the edit box's rectangle is taken to the screen before
    // the test.
    const QRect onScreen(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    return onScreen.contains(x, y) ? child(1) : nullptr;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = box()->view()->isVisible();
    s.editable = box()->isEditable();
    return s;
  }
  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& name) override {
    // Both names toggle the list, so pressing an open box closes it.
    if (name != showMenuAction() && name != pressAction()) return;
    if (box()->view()->isVisible())
      box()->hidePopup();
    else
      box()->showPopup();
  }

 private:
  QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// A read-out: named by what it shows, labelled by its caption.
class ReadOutAccessible : public QAccessibleWidget {
 public:
  explicit ReadOutAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    // An accessible name set on the label wins over its text.
    if (t == QAccessible::Name && label()->accessibleName().isEmpty()) return label()->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto related = QAccessibleWidget::relations(match);
    // `match` is a set of flags: the caption is looked up and added only when labels are among
    // those asked for.
    if (const QLabel* caption = this->caption(); caption && (match & QAccessible::Label))
      related.append({QAccessible::queryAccessibleInterface(const_cast<QLabel*>(caption)),
                      QAccessible::Label});
    return related;
  }

 private:
  QLabel* label() const { return static_cast<QLabel*>(widget()); }
  // Searches only the direct children of the read-out's parent, so both labels must share that
  // parent; without a parent there is no caption.
  const QLabel* caption() const {
    const QWidget* window = label()->parentWidget();
    const QString name = label()->property(kCaptionProperty).toString();
    return window ? window->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly) : nullptr;
  }
};

// The order matters: a mode button, named combo box or captioned label gets its own interface even
// if a role was set on it too. Null leaves the object to Qt's other factories. Qt's cache owns the
// interface returned.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
  Q_UNUSED(className);
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (auto* mode = qobject_cast<ModeButton*>(widget)) return new ModeButtonAccessible(mode);
  if (auto* box = qobject_cast<NamedComboBox*>(widget)) return new NamedComboBoxAccessible(box);
  if (auto* label = qobject_cast<QLabel*>(widget);
      label && label->property(kCaptionProperty).isValid())
    return new ReadOutAccessible(label);
  const QVariant role = widget->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void installAccessibleRoles() {
  QAccessible::installFactory(accessibleFor);
}

void setAccessibleRole(QWidget& widget, QAccessible::Role role) {
  widget.setProperty(kRoleProperty, static_cast<int>(role));
}

// Stores the caption's object name as it is now, so the name must be set before this call and not
// changed after it.
void setReadOutCaption(QLabel& readOut, const QLabel& caption) {
  readOut.setProperty(kCaptionProperty, caption.objectName());
}

}  // namespace sorine::ui
