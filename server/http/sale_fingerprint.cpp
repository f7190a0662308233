#include "server/http/sale_fingerprint.h"

#include <nlohmann/json.hpp>

#include "server/auth/secrets.h"

namespace selvarinex::server {

std::string saleFingerprint(const SaleRequest& sale, Id branchId) {
  using Json = nlohmann::ordered_json;
  Json lines = Json::array();
  for (const auto& line : sale.lines)
    lines.push_back(Json::array({line.stockId, line.productId ? Json(*line.productId) : Json(nullptr), line.quantity,
                                 line.itemPriceCents, line.totalPriceCents}));
  // A JSON array is an unambiguous spelling of the figures: no text can pass for a separator.
  const Json figures = Json::array({branchId, sale.clientSaleId.value_or(""),
                                    sale.soldAtMs ? Json(*sale.soldAtMs) : Json(nullptr), sale.paymentRef,
                                    sale.paymentStatus, sale.paymentMethod, sale.discountCents,
                                    sale.paymentAmountCents, lines});
  // The digest kept for secrets serves here as a short, fixed-size name for the figures.
  return secretDigest(figures.dump());
}

}  // namespace selvarinex::server
