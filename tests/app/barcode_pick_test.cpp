/*
 * Runs pickForBarcode() over small sets of stock and cart lines and checks the line it would put
 * into the cart together with the message for the user. The current time is an argument and the
 * result is a value, so no session, store or network is needed. A result without a cart line means
 * that nothing can be sold, and the message then carries the reason.
 */
#include "app/modules/pos/model/barcode_pick.h"

#include <gtest/gtest.h>

namespace {

// Fixed so that 1 May 2026 is past and 1 July 2026 is still to come.
const QDateTime kPickNow(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC);

StockData pickLine(qint64 id, qint64 quantity, std::optional<QDate> expiry, std::optional<double> price = 50.0) {
  StockData s;
  s.id = id;
  s.quantity = quantity;
  s.sellingPrice = price;
  if (expiry) s.expiryDate = QDateTime(*expiry, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
  s.product = StockProductData{};
  s.product->id = 300;
  // The expected messages show no trailing space, so the name must be trimmed before it is used.
  s.product->name = QStringLiteral("Panadol Extra ");
  s.product->barcodes = {QStringLiteral("6001000000018")};
  return s;
}

TEST(BarcodePick, SellsFromTheLineThatCanSellAndExpiresFirst) {
  const StockData later = pickLine(1, 10, QDate(2028, 1, 1));
  const StockData sooner = pickLine(2, 3, QDate(2027, 1, 1));
  const StockData undated = pickLine(3, 10, std::nullopt);
  const StockData expired = pickLine(4, 10, QDate(2026, 5, 1));
  // The empty and the unpriced line expire before sooner does, so they would win if expiry alone
  // decided.
  const StockData empty = pickLine(5, 0, QDate(2026, 7, 1));
  const StockData unpriced = pickLine(6, 10, QDate(2026, 7, 1), std::nullopt);
  struct Case {
    const char* what;
    StockList stock;
    StockList cart;
    std::optional<qint64> lineId;  // the line put into the cart
    qint64 unitsInCart;
    bool alreadyInCart;
    QString message;
  };
  // With 3 units in sooner, a cart holding 2 goes to 3, while a cart holding all 3 moves on to
  // later, which starts at 1. The quantity returned is the new total for the line, not the amount
  // added.
  const Case cases[] = {
      {"earliest expiry first", {later, expired, empty, unpriced, sooner, undated}, {}, 2, 1, false,
       "Panadol Extra added (1 in the cart)"},
      {"a line without expiry last", {undated, later}, {}, 1, 1, false, "Panadol Extra added (1 in the cart)"},
      {"one more unit of the line in the cart", {sooner, later}, {sooner.copyWith(2)}, 2, 3, true,
       "Panadol Extra added (3 in the cart)"},
      {"the next line once the cart holds all of the first", {sooner, later}, {sooner.copyWith(3)}, 1, 1, false,
       "Panadol Extra added (1 in the cart)"},
      {"all sold into the cart", {sooner}, {sooner.copyWith(3)}, std::nullopt, 0, false,
       "No Panadol Extra left in stock"},
      {"none left", {empty}, {}, std::nullopt, 0, false, "No Panadol Extra left in stock"},
      {"only expired", {expired}, {}, std::nullopt, 0, false, "Panadol Extra has expired: not for sale"},
      {"no price", {unpriced}, {}, std::nullopt, 0, false, "Can't add. No selling price"},
  };
  for (const Case& c : cases) {
    const BarcodePick pick = pickForBarcode(QStringLiteral("6001000000018"), c.stock, c.cart, kPickNow);
    EXPECT_EQ(pick.message, c.message) << c.what;
    EXPECT_EQ(pick.alreadyInCart, c.alreadyInCart) << c.what;
    ASSERT_EQ(pick.cartLine.has_value(), c.lineId.has_value()) << c.what;
    if (c.lineId) {
      EXPECT_EQ(pick.cartLine->id, c.lineId) << c.what;
      EXPECT_EQ(pick.cartLine->quantity, c.unitsInCart) << c.what;
    }
  }
}

TEST(BarcodePick, AnUnknownCodeSaysSo) {
  const BarcodePick pick = pickForBarcode(QStringLiteral("5012345678900"), {pickLine(1, 10, std::nullopt)}, {}, kPickNow);
  EXPECT_FALSE(pick.cartLine);
  EXPECT_EQ(pick.message, "No product with barcode 5012345678900");
}

}  // namespace
