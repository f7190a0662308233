// Public pages at the root of the host: the home page and the legal pages, and a health check
// for scripts and load balancers.

#include "server/http/routes.h"
#include "server/site/pages.h"

namespace selvarinex::server {

void registerSiteRoutes(Routes& routes) {
  routes.site.get("/", Access::anyone(), [](Call& call) { call.replyHtml(homePage()); });
  routes.site.get("/terms-and-conditions", Access::anyone(), [](Call& call) { call.replyHtml(termsPage()); });
  routes.site.get("/privacy", Access::anyone(), [](Call& call) { call.replyHtml(privacyPage()); });
  routes.site.get("/health", Access::anyone(), [](Call& call) { call.reply({{"status", "ok"}}); });
}

}  // namespace selvarinex::server
