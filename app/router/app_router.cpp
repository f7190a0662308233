#include "app/router/app_router.h"

#include "app/modules/app/view/app_page.h"
#include "app/modules/app/view/feedback_flow.h"
#include "app/modules/app/view/notifications_page.h"
#include "app/modules/app/view/update_page.h"
#include "app/modules/authentication/view/authentication_page.h"
#include "app/modules/authentication/view/join_page.h"
#include "app/modules/authentication/view/password_reset_pages.h"
#include "app/modules/bidding/view/bidding_page.h"
#include "app/modules/bidding/view/create_bid.h"
#include "app/modules/bidding/view/my_bids_page.h"
#include "app/modules/bidding/view/my_placed_bids.h"
#include "app/modules/buy/view/buy_page.h"
#include "app/modules/buy/view/distributor_product_page.h"
#include "app/modules/buy/view/distributor_products_page.h"
#include "app/modules/buy/view/my_cart_buy.h"
#include "app/modules/dashboard/view/dashboard_page.h"
#include "app/modules/orders/view/order_detail_page.h"
#include "app/modules/orders/view/orders_page.h"
#include "app/modules/pos/view/pos_page.h"
#include "app/modules/settings/view/edit_business_page.h"
#include "app/modules/settings/view/edit_profile_page.h"
#include "app/modules/settings/view/settings_page.h"
#include "app/modules/staff/view/staff_details.h"
#include "app/modules/staff/view/staff_page.h"
#include "app/modules/staff/view/staff_routes.h"
#include "app/modules/stock_management/view/add_stock_page.h"
#include "app/modules/stock_management/view/bulk_upload.h"
#include "app/modules/stock_management/view/manage_stock_page.h"
#include "app/modules/stock_management/view/stock_detail_page.h"
#include "app_ui/src/sreens/root_ui/page_frame.h"

#include <QPointer>

using platform::Navigator;
using platform::PageBuilder;
using platform::Route;
using platform::RouteState;
using platform::Router;
using platform::ShellRoute;
using platform::Transition;

namespace {

// A shell route shown with the fade transition in its frame.
Route faded(QString path, PageBuilder builder, std::vector<Route> children = {}, QString name = {}) {
  Route route;
  route.path = std::move(path);
  route.name = std::move(name);
  route.builder = [builder = std::move(builder)](Router& router, const RouteState& state) {
    return fadeTransitionPage(builder(router, state));
  };
  route.transition = Transition::Fade;
  route.routes = std::move(children);
  return route;
}

Route plain(QString path, PageBuilder builder, std::vector<Route> children = {}, QString name = {}) {
  Route route;
  route.path = std::move(path);
  route.name = std::move(name);
  route.builder = std::move(builder);
  route.routes = std::move(children);
  return route;
}

PageBuilder authenticationPage() {
  return [](Router& router, const RouteState&) -> QWidget* {
    QPointer<Router> guarded(&router);
    return new AuthenticationPage(
        [guarded](const QString& location) {
          if (guarded) guarded->push(location);
        },
        router.pageParent());  // the first screen of a signed-out start: built in place
  };
}

}  // namespace

QWidget* fadeTransitionPage(QWidget* screen) { return new PageFrame(screen); }

std::vector<platform::RouteNode> appRoutes(ProviderContainer& container) {
  ProviderContainer* registry = &container;
  // The buying pages float the purchase cart's button, which opens the cart over them.
  const std::function<QWidget*()> cartButton = [registry] { return static_cast<QWidget*>(new MyCartBuy(*registry)); };

  Route productPage = faded(":did/:pid", [registry, cartButton](Router& router, const RouteState& state) -> QWidget* {
    return new DistributorProductPage(*registry, state.intParam(QStringLiteral("did"), 0),
                                      state.intParam(QStringLiteral("pid"), 1), StockNavigation::of(router), cartButton);
  });
  productPage.navigator = Navigator::Root;  // covers the shell, as a product sheet

  ShellRoute shell;
  shell.builder = [registry](Router& router, const RouteState& state, QWidget* navigator) -> QWidget* {
    return new AppPage(*registry, router, navigator, state.location, router.pageParent());
  };
  shell.routes = {
      faded("/", [registry](Router& router, const RouteState&) -> QWidget* {
        QPointer<Router> guarded(&router);
        return new DashboardPage(*registry, [guarded](const QString& route) {
          if (guarded) guarded->push(route);
        });
      }),
      faded("/orders", [registry](Router& router, const RouteState&) -> QWidget* { return new OrdersPage(*registry, router); },
            {faded(
                ":oid",
                [registry](Router& router, const RouteState& state) -> QWidget* {
                  return new OrderDetailPage(*registry, state.intParam(QStringLiteral("oid"), 0), router);
                },
                {}, "order_details")}),
      faded("/bidding",
            [registry](Router& router, const RouteState&) -> QWidget* {
              return new BiddingPage(*registry, StockNavigation::of(router));
            },
            {faded("placed", [registry](Router& router, const RouteState&) -> QWidget* {
              return new MyPlacedBids(*registry, StockNavigation::of(router));
            })}),
      // Children in this order: "mybids" is the bids list, not a distributor.
      faded("/buy",
            [registry, cartButton](Router& router, const RouteState&) -> QWidget* {
              return new BuyPage(*registry, StockNavigation::of(router), cartButton);
            },
            {faded(
                 "mybids",
                 [registry](Router& router, const RouteState&) -> QWidget* {
                   return new MyBidsPage(*registry, StockNavigation::of(router));
                 },
                 {faded("create",
                        [registry](Router& router, const RouteState&) -> QWidget* {
                          return new CreateBid(*registry, StockNavigation::of(router));
                        })},
                 "mybids"),
             faded(":did",
                   [registry, cartButton](Router& router, const RouteState& state) -> QWidget* {
                     return new DistributorProductsPage(*registry, state.intParam(QStringLiteral("did"), 0),
                                                        StockNavigation::of(router), cartButton);
                   }),
             productPage}),
      faded("/pos", [registry](Router& router, const RouteState&) -> QWidget* { return new PosPage(*registry, router); }),
      faded("/bulkupload",
            [registry](Router&, const RouteState&) -> QWidget* { return new BulkUploadPage(*registry); }),
      faded("/stocks",
            [registry](Router& router, const RouteState&) -> QWidget* {
              return new ManageStockPage(*registry, StockNavigation::of(router));
            },
            {plain("add",
                   [registry](Router& router, const RouteState&) -> QWidget* {
                     return new AddStockPage(*registry, StockNavigation::of(router));
                   }),
             faded(":sid", [registry](Router& router, const RouteState& state) -> QWidget* {
               return new StockDetailPage(*registry, state.intParam(QStringLiteral("sid"), 0), StockNavigation::of(router));
             })}),
      faded("/settings",
            [registry](Router& router, const RouteState&) -> QWidget* {
              QPointer<Router> guarded(&router);
              return new SettingsPage(*registry, {.push =
                                                      [guarded](const QString& location) {
                                                        if (guarded) guarded->push(location);
                                                      },
                                                  .sendFeedback =
                                                      [registry, guarded] {
                                                        if (guarded)
                                                          openFeedbackPrompt(*registry, guarded->widget(),
                                                                             guarded->location());
                                                      }});
            },
            {plain("edit_profile",
                   [registry](Router& router, const RouteState&) -> QWidget* {
                     return new EditProfilePage(*registry, {.goBack = StockNavigation::of(router).goBack});
                   }),
             plain("edit_business", [registry](Router& router, const RouteState&) -> QWidget* {
               return new EditBusinessPage(*registry, {.goBack = StockNavigation::of(router).goBack});
             })}),
  };

  return {
      plain("/login", authenticationPage(),
            {plain("forgot_password",
                   [registry](Router& router, const RouteState&) -> QWidget* {
                     return new ForgotpasswordPage(*registry, StockNavigation::of(router));
                   }),
             plain("code/:email",
                   [registry](Router& router, const RouteState& state) -> QWidget* {
                     return new VerifyPassCode(*registry, state.param(QStringLiteral("email"), QString()),
                                               StockNavigation::of(router));
                   }),
             plain("new_password/:code",
                   [registry](Router& router, const RouteState& state) -> QWidget* {
                     return new NewPassword(*registry, state.param(QStringLiteral("code"), QString()),
                                            StockNavigation::of(router));
                   }),
             // The sign-in screen opens the registration here (a page on top of it).
             plain("join",
                   [registry](Router& router, const RouteState&) -> QWidget* {
                     return new JoinPage(*registry, StockNavigation::of(router).goBack);
                   })}),
      plain("/staff", [registry](Router& router, const RouteState&) -> QWidget* { return new StaffPage(*registry, router); },
            {plain(
                ":sid",
                [registry](Router& router, const RouteState& state) -> QWidget* {
                  return new StaffDetails(*registry, state.intParam(QStringLiteral("sid"), 0), router);
                },
                {}, kStaffDetailsRoute)}),
      plain("/update", [](Router&, const RouteState&) -> QWidget* { return new UpdatePage(); }),
      plain("/notifications",
            [registry](Router& router, const RouteState&) -> QWidget* {
              return new NotificationsPage(*registry, StockNavigation::of(router).goBack);
            }),
      std::move(shell),
  };
}

std::shared_ptr<platform::Router> buildAppRouter(ProviderContainer& container, std::shared_ptr<AppRouteService> routes) {
  platform::RouterConfig config;
  config.routes = appRoutes(container);
  std::weak_ptr<AppRouteService> service = routes;
  config.redirect = [service](const RouteState& state) -> std::optional<QString> {
    const auto current = service.lock();
    if (!current) return std::nullopt;
    return current->handleRedirect(state.matchedLocation);
  };
  // The route service's notifications rebuild the router (the registry entry watches it), so the
  // router itself does not listen to them: the old one would only redirect pages about to be dropped.
  config.onException = [](Router& router, const RouteState&) { router.go(QStringLiteral("/")); };
  return std::make_shared<platform::Router>(std::move(config));
}
