#include "ui/AccessibleRoles.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace sorine::ui {

namespace {

constexpr const char* kRoleProperty = "sorineAccessibleRole";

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
    if (name == pressAction()) button()->click();
  }

 private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
  Q_UNUSED(className);
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (auto* mode = qobject_cast<ModeButton*>(widget)) return new ModeButtonAccessible(mode);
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

QString readOutName(const QString& caption, const QString& shown) {
  return shown.isEmpty() ? caption : caption + QLatin1Char(' ') + shown;
}

}  // namespace sorine::ui
