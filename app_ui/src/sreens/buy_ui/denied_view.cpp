/*
 * Builds a message with a button below it, held in the middle by equal stretches above and below.
 * The view belongs to `parent`; without one, the caller must take care of deleting it.
 */
#include "app_ui/src/sreens/buy_ui/denied_view.h"

#include "app_ui/theme/style_selectors.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QWidget* deniedView(std::function<void()> toDashboard, QWidget* parent) {
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("DeniedView"));
  auto* column = new QVBoxLayout(view);
  column->addStretch(1);
  auto* text = new QLabel(QStringLiteral("Access to this content isn't allowed"), view);
  text->setObjectName(QStringLiteral("DeniedText"));
  text->setAlignment(Qt::AlignCenter);
  column->addWidget(text);
  column->addSpacing(16);
  auto* dashboard = new QPushButton(QStringLiteral("Dashboard"), view);
  dashboard->setObjectName(QStringLiteral("DeniedDashboard"));
  dashboard->setProperty(StyleSelectors::textButton, true);
  dashboard->setCursor(Qt::PointingHandCursor);
  // The view is the connection's context, so the handler and its copy of the callback go when the
  // view does. An empty callback makes the click do nothing.
  QObject::connect(dashboard, &QPushButton::clicked, view, [toDashboard = std::move(toDashboard)] {
    if (toDashboard) toDashboard();
  });
  column->addWidget(dashboard, 0, Qt::AlignCenter);
  column->addStretch(1);
  return view;
}
