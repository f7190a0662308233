#pragma once

#include "server/http/router.h"

namespace selvarinex::server {

// One function per area, each in http/<area>_routes.cpp. A new area adds its declaration here and
// one call in registerRoutes (routes.cpp).
void registerSiteRoutes(Routes& routes);
void registerAccountRoutes(Routes& routes);
void registerBranchRoutes(Routes& routes);
void registerStockRoutes(Routes& routes);
void registerPosRoutes(Routes& routes);
void registerAnalyticsRoutes(Routes& routes);
void registerOrderRoutes(Routes& routes);
void registerBuyRoutes(Routes& routes);
void registerBidRoutes(Routes& routes);
void registerStaffRoutes(Routes& routes);
void registerUploadRoutes(Routes& routes);
void registerMessageRoutes(Routes& routes);
void registerFeedbackRoutes(Routes& routes);
void registerDownloadRoutes(Routes& routes);
void registerOperationsRoutes(Routes& routes);  // server/metrics/operations_routes.cpp

void registerRoutes(Routes& routes);

}  // namespace selvarinex::server
