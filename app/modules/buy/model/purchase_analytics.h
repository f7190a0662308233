#pragma once
// What the analytics hooks are handed when a product goes into the purchase cart and when the cart
// is ordered. No analytics client is connected, so none of it leaves the application.

#include "configuration/src/data_models/purchase_details.h"
#include "app/modules/buy/model/purchase_state.h"

#include <QString>
#include <QVariantMap>

#include <optional>

inline const QString kAddToPurchaseCartEvent = QStringLiteral("Add To Purchase Cart");
inline const QString kPurchaseEvent = QStringLiteral("Purchase");

// {"productname", "brand", "nameofdistributor"} of the added product.
QVariantMap addToPurchaseCartProperties(const DistributorProduct& product, const Distributor& distributor);

// Per line, in cart order: "brand" (null where absent), "productname", "quantities", "packsize" (as
// received); then "paymentmethod", "nameofdistributor" (null without one) and "totalamount", which
// adds each line's unit price once: neither units nor tax count in it.
QVariantMap purchaseProperties(const DistributorProductList& cart, const PurchaseDetails& details,
                               const std::optional<Distributor>& cartDistributor);
