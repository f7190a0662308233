#pragma once
// The dashboard service's state: the sales summary as it loads.
#include "configuration/src/data_models/order_analytics_model.h"
#include "platform/async_value.h"

struct HomeService {
  AsyncValue<OrdersAnalytics> analytics;  // loading, the summary, or the failure

  static HomeService loading() { return {}; }
  HomeService copyWith(AsyncValue<OrdersAnalytics> value) const { return HomeService{std::move(value)}; }
};
