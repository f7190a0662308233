#pragma once
// Where the stock pages lead, as plain actions so the pages can be driven without a router.

#include <QString>
#include <QWidget>

#include <functional>

namespace platform {
class Router;
}

struct StockNavigation {
  std::function<void()> goBack;                 // back when there is somewhere to go, else "/"
  std::function<void(const QString&)> go;       // replaces the location
  std::function<void(const QString&)> push;     // opens on top

  static StockNavigation of(platform::Router& router);
};
