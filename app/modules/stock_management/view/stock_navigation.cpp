#include "app/modules/stock_management/view/stock_navigation.h"

#include "platform/router/router.h"

#include <QPointer>

StockNavigation StockNavigation::of(platform::Router& router) {
  QPointer<platform::Router> guarded(&router);
  return {
      [guarded] {
        if (!guarded) return;
        if (guarded->canPop()) guarded->pop();
        else guarded->go(QStringLiteral("/"));
      },
      [guarded](const QString& location) { if (guarded) guarded->go(location); },
      [guarded](const QString& location) { if (guarded) guarded->push(location); },
  };
}
