#pragma once
// The window's content area for a router that can be rebuilt: showing a new router drops the old
// stack and closes every open dialog, as a fresh navigation should.

#include <QWidget>

#include <memory>

namespace platform {

class Router;

class RouterHost : public QWidget {
  Q_OBJECT
 public:
  explicit RouterHost(QWidget* parent = nullptr);
  ~RouterHost() override;

  // Shows `router` (which goes to its initial location if it has not navigated yet). When another
  // router was shown, every open dialog is closed and the old pages leave the window at once.
  void setRouter(std::shared_ptr<Router> router);
  Router* router() const { return m_router.get(); }

 private:
  std::shared_ptr<Router> m_router;
};

// Closes every visible dialog of `window` (QDialog descendants and parentless dialogs) and every
// widget marked with the property "closesOnNavigationReset" (overlays that are not dialogs).
void closeOpenDialogs(QWidget* window);

}  // namespace platform
