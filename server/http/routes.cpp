/*
 * Calls each area's registration in turn, with the site pages first. A table tries its routes in
 * the order they were added, so if two patterns in one table fit the same path and method, the
 * area registered earlier answers.
 */
#include "server/http/routes.h"

namespace selvarinex::server {

void registerRoutes(Routes& routes) {
  registerSiteRoutes(routes);
  registerAccountRoutes(routes);
  registerBranchRoutes(routes);
  registerStockRoutes(routes);
  registerPosRoutes(routes);
  registerAnalyticsRoutes(routes);
  registerOrderRoutes(routes);
  registerBuyRoutes(routes);
  registerBidRoutes(routes);
  registerStaffRoutes(routes);
  registerUploadRoutes(routes);
  registerMessageRoutes(routes);
  registerFeedbackRoutes(routes);
  registerDownloadRoutes(routes);
  registerOperationsRoutes(routes);
}

}  // namespace selvarinex::server
