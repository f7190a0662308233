/*
 * Reads and adds product barcodes, where a row with a NULL business_id belongs to the catalogue
 * and any other row to one business. Both reads apply that same visibility rule.
 */
#include "server/store/barcode_store.h"

#include "server/store/row_reader.h"
#include "server/store/typed_columns.h"

namespace selvarinex::server {

std::string productTitle(const std::string& name, const std::optional<std::string>& brand) {
  // The name stands alone when the brand is absent, empty or equal to it, so "Panadol" of brand
  // "Panadol" does not become "Panadol (Panadol)".
  return brand && !brand->empty() && *brand != name ? name + " (" + *brand + ")" : name;
}

ProductBarcodes BarcodeStore::seenBy(Id businessId) {
  ProductBarcodes codes;
  TypedColumns columns(connection_, "SELECT product_id, code FROM product_barcodes"
                                    " WHERE business_id IS NULL OR business_id = :business"
                                    " ORDER BY CASE WHEN business_id IS NULL THEN 0 ELSE 1 END, id");
  Id product = 0;
  std::string code;
  columns.integer(product);
  columns.text(code);
  columns.parameter(businessId);
  // Moving leaves `code` unspecified, so each row has to fill it anew before this runs.
  columns.run([&] { codes[product].push_back(std::move(code)); });
  return codes;
}

std::optional<BarcodeHolder> BarcodeStore::holderOf(Id businessId, const std::string& code) {
  soci::rowset<soci::row> rows =
      (connection_.sql().prepare << "SELECT p.id, p.name, p.brand FROM product_barcodes b JOIN products p ON p.id = b.product_id"
                                    " WHERE b.code = :code AND (b.business_id IS NULL OR b.business_id = :business)"
                                    " ORDER BY b.id",
       soci::use(code), soci::use(businessId));
  // Only the first row is used, which ORDER BY b.id makes the one with the lowest barcode id.
  for (const auto& row : rows) {
    RowReader reader(row);
    BarcodeHolder holder;
    holder.productId = reader.integer();
    // Read in its own statement because the reader goes column by column and C++ does not fix the
    // order in which arguments are evaluated.
    const std::string name = reader.text();
    holder.productTitle = productTitle(name, reader.optionalText());
    return holder;
  }
  return std::nullopt;
}

void BarcodeStore::add(Id productId, Id businessId, const std::string& code, Id userId, long long nowMs) {
  connection_.sql() << "INSERT INTO product_barcodes (product_id, business_id, code, created_by, created_at)"
                       " VALUES (:product, :business, :code, :user, :at)",
      soci::use(productId), soci::use(businessId), soci::use(code), soci::use(userId), soci::use(nowMs);
}

}  // namespace selvarinex::server
