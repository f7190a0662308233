#include "platform/router/router_host.h"

#include "platform/router/router.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QVBoxLayout>

namespace platform {

RouterHost::RouterHost(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

RouterHost::~RouterHost() = default;

void RouterHost::setRouter(std::shared_ptr<Router> router) {
  if (router == m_router) return;
  if (m_router) {
    closeOpenDialogs(window());
    QWidget* old = m_router->widget();
    layout()->removeWidget(old);
    old->hide();
  }
  m_router = std::move(router);
  // Built inside this host, so its first page is not styled over again when put in place.
  if (m_router) layout()->addWidget(m_router->widget(this));
}

void closeOpenDialogs(QWidget* window) {
  QList<QPointer<QWidget>> candidates;
  if (window) {
    for (QWidget* child : window->findChildren<QWidget*>()) candidates.append(child);
  }
  for (QWidget* topLevel : QApplication::topLevelWidgets()) {
    if (qobject_cast<QDialog*>(topLevel) && !topLevel->parentWidget()) candidates.append(topLevel);
  }
  // Innermost first, so a dialog opened from another one closes before its opener.
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    QWidget* widget = *it;
    if (!widget || !widget->isVisible()) continue;
    if (auto* dialog = qobject_cast<QDialog*>(widget)) {
      dialog->reject();
    } else if (widget->property("closesOnNavigationReset").toBool()) {
      widget->close();
    }
  }
}

}  // namespace platform
