/*
 * Turns the cart and the payment details into the JSON for placing an order: one entry per cart
 * line, in cart order, inside an envelope of payment and delivery fields.
 */
#include "app/modules/buy/model/purchase_order_body.h"

Json purchaseOrderBody(const PurchaseDetails& details, const DistributorProductList& cart,
                       std::optional<qint64> orderedTo, const QString& paymentRef) {
  Json lines = Json::array();
  for (const DistributorProduct& line : cart) {
    Json entry = Json::object();
    entry["product_id"] = line.productId;
    entry["quantity"] = line.cartQuantity;
    entry["item_price"] = line.price;
    // Units times price without tax: 3 units at 100.0 give 300.0.
    entry["total_price"] = line.price * double(line.cartQuantity);
    lines.push_back(std::move(entry));
  }
  Json body = Json::object();
  body["order_type"] = "MOBILE";
  // Taken from the details as given, not summed from the lines here, so the caller must have set
  // it to match this cart.
  body["payment_amount"] = details.total;
  body["payment_type"] = details.paymentMethod.toStdString();
  body["payment_ref"] = paymentRef.toStdString();
  body["delivery_date"] = details.date.toStdString();
  body["delivery_period"] = details.slot.toStdString();
  body["delivery_type"] = "INTERNAL";
  // Without a distributor the key is still sent, with an explicit null.
  body["ordered_to"] = orderedTo ? Json(*orderedTo) : Json(nullptr);
  body["order_details"] = std::move(lines);
  return body;
}
