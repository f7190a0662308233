#pragma once
// The body of POST "/orders/place" for the purchase cart, keys in the order the backend documents.

#include "configuration/src/data_models/purchase_details.h"
#include "app/modules/buy/model/purchase_state.h"

#include <optional>

// `orderedTo` is the cart's distributor (null when there is none); `paymentRef` the fixed reference
// setting. Each line carries its unit price and price times units; the amount is the details' total.
Json purchaseOrderBody(const PurchaseDetails& details, const DistributorProductList& cart,
                       std::optional<qint64> orderedTo, const QString& paymentRef);
