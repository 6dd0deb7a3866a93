#include "ui/DescribedMenuItem.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWindow>

namespace sorine::ui {

namespace {

constexpr const char* kDescriptionProperty = "sorineAccessibleDescription";

QString withoutMnemonic(QString text) {
  const qsizetype amp = text.indexOf(QLatin1Char('&'));
  if (amp >= 0 && amp + 1 < text.size()) text.remove(amp, 1);
  return text;
}

// A menu item as Qt shows it to a screen reader (name, role, state, place, the press action),
// with the action's description.
class DescribedMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  DescribedMenuItem(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

  bool isValid() const override { return menu_ && action_; }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return menu_ ? QAccessible::queryAccessibleInterface(menu_) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return withoutMnemonic(action_->text());
    if (t == QAccessible::Description) return action_->property(kDescriptionProperty).toString();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = menu_->actionGeometry(action_);
    return QRect(menu_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    s.invisible = !menu_->isVisible() || !action_->isVisible();
    s.disabled = !action_->isEnabled();
    s.focused = menu_->activeAction() == action_;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && isValid() && action_->isEnabled()) action_->trigger();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QMenu> menu_;
  QPointer<QAction> action_;
};

QAccessibleInterface* describedItemFor(const QString& className, QObject* object) {
  Q_UNUSED(className);
  auto* action = qobject_cast<QAction*>(object);
  if (!action || !action->property(kDescriptionProperty).isValid()) return nullptr;
  for (QObject* shownIn : action->associatedObjects())
    if (auto* menu = qobject_cast<QMenu*>(shownIn)) return new DescribedMenuItem(menu, action);
  return nullptr;
}

}  // namespace

void installDescribedMenuItems() {
  QAccessible::installFactory(describedItemFor);
}

void describeMenuItem(QAction& action, const QString& description) {
  action.setProperty(kDescriptionProperty, description);
}

}  // namespace sorine::ui
