/*
 * Builds the property maps for the two purchase events. Adding to the cart describes one product,
 * while a purchase turns the cart into parallel lists, one per property. Pack sizes are untyped
 * JSON and go through variantOf(), which converts nested values recursively.
 */
#include "app/modules/buy/model/purchase_analytics.h"

#include <QVariantList>

namespace {
// A value kept as received, as the hooks take it.
QVariant variantOf(const Json& value) {
  // Follows the JSON type, so a number stays a number and a string a string: "10" becomes a
  // QString, 10 an integer.
  switch (value.type()) {
    case Json::value_t::boolean:
      return value.get<bool>();
    case Json::value_t::number_integer:
      return value.get<qint64>();
    // Kept apart from signed integers because an unsigned value above the qint64 maximum would not
    // fit there. The JSON parser stores non-negative integers this way.
    case Json::value_t::number_unsigned:
      return value.get<quint64>();
    case Json::value_t::number_float:
      return value.get<double>();
    case Json::value_t::string:
      return QString::fromStdString(value.get_ref<const std::string&>());
    case Json::value_t::array: {
      QVariantList list;
      for (const Json& element : value) list << variantOf(element);
      return list;
    }
    case Json::value_t::object: {
      // A QVariantMap sorts by key, so the received order of an object's keys is not kept; array
      // order is.
      QVariantMap map;
      for (const auto& [key, element] : value.items()) map.insert(QString::fromStdString(key), variantOf(element));
      return map;
    }
    default:
      // Null and the remaining types become an invalid QVariant.
      return {};
  }
}

QVariant distributorName(const std::optional<Distributor>& distributor) {
  return distributor ? QVariant(distributor->businessName) : QVariant();
}
}  // namespace

QVariantMap addToPurchaseCartProperties(const DistributorProduct& product, const Distributor& distributor) {
  return {{QStringLiteral("productname"), product.name},
          {QStringLiteral("brand"), product.brand ? QVariant(*product.brand) : QVariant()},
          {QStringLiteral("nameofdistributor"), distributor.businessName}};
}

QVariantMap purchaseProperties(const DistributorProductList& cart, const PurchaseDetails& details,
                               const std::optional<Distributor>& cartDistributor) {
  QVariantList brands, names, quantities, packSizes;
  double totalAmount = 0.0;
  for (const DistributorProduct& line : cart) {
    // A missing brand still adds an entry. Skipping it would shift the later brands, and position
    // i would no longer mean the same cart line in all the lists.
    brands << (line.brand ? QVariant(*line.brand) : QVariant());
    names << line.name;
    quantities << line.cartQuantity;
    packSizes << variantOf(line.packSize);
    totalAmount += line.price;
  }
  return {{QStringLiteral("brand"), brands},
          {QStringLiteral("productname"), names},
          {QStringLiteral("quantities"), quantities},
          {QStringLiteral("paymentmethod"), details.paymentMethod},
          {QStringLiteral("nameofdistributor"), distributorName(cartDistributor)},
          {QStringLiteral("packsize"), packSizes},
          {QStringLiteral("totalamount"), totalAmount}};
}
