/*
 * Puts the buying screens into a host window, feeds them plain input structs and reads back
 * labels, model roles and reported ids. The product screen does not decide whether a purchase is
 * allowed: it receives the reason for a refusal as text and shows it as a toast when the button is
 * pressed. Manual timers replace real ones, so the advert interval can be read without waiting for
 * it. Screens are placed before they are clicked, because clicks need a finished layout.
 */
#include "app_ui/src/sreens/buy_ui/advert_carousel.h"
#include "app_ui/src/sreens/buy_ui/distributor_initials.h"
#include "app_ui/src/sreens/buy_ui/distributor_products_model.h"
#include "app_ui/src/sreens/buy_ui/search_dist_products.h"
#include "app_ui/src/sreens/buy_ui/ui_buy.h"
#include "app_ui/src/sreens/buy_ui/ui_dist_product.h"
#include "app_ui/src/sreens/buy_ui/ui_distributor_products.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"
#include "platform/timers.h"
#include "tests/support/host_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Brand and price are the same for all products, which gives the subtitle "GSK  •  Ksh 149.50". An
// `available` of 0 makes the product out of stock.
DistributorProduct product(qint64 id, const QString& name, qint64 available = 10) {
  DistributorProduct p;
  p.productId = id;
  p.name = name;
  p.brand = QStringLiteral("GSK");
  p.quantity = available;
  p.price = 149.5;
  return p;
}

Distributor distributor(qint64 id, const QString& name) {
  Distributor d;
  d.id = id;
  d.businessName = name;
  return d;
}

TEST(DistributorInitials, AreTheFirstAndLastLetterOfTheWholeName) {
  // The letters come from the trimmed name as a whole and not from each word: "  dawa ltd " gives
  // D and D. A single letter serves as both, and a blank name has no initials.
  const std::pair<const char*, const char*> cases[] = {
      {"Alpha Pharma", "AA"}, {"K", "KK"}, {"  dawa ltd ", "DD"}, {"Beta", "BA"}, {"   ", ""},
  };
  for (const auto& [name, initials] : cases) EXPECT_EQ(distributorInitials(name), initials) << name;
}

class BuyScreensTest : public ::testing::Test {
 protected:
  template <typename Screen>
  Screen* place(Screen* screen) {
    window.host(screen);
    // Lets the layout settle, since the list tests click at positions taken from it.
    QCoreApplication::processEvents();
    return screen;
  }
  void click(QWidget* widget) {
    // A failed ASSERT leaves only this helper, which must return void for it; the calling test
    // goes on.
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  std::optional<QString> toast() const {
    // Toasts already released are deleted first, so that an old one is not found in place of the
    // current one. No toast at all gives nullopt.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = window.findChild<QLabel*>("ToastText");
    return text ? std::optional<QString>(text->text()) : std::nullopt;
  }

  // Declared before the window, so it exists before a screen can start a timer and is destroyed
  // after the window.
  platform::ManualTimers timers;
  test_support::HostWindow window{QSize(800, 700)};
};

TEST_F(BuyScreensTest, TheDistributorListFollowsItsFlagAndTheAdvertsMoveOnEveryTenSeconds) {
  std::vector<qint64> tapped;
  // Two distributors are given with the flag off: the flag alone decides whether the heading and
  // tiles appear.
  UIBuyInputs inputs{.distributors = {distributor(7, "Alpha Pharma"), distributor(9, "Beta")},
                     .onTapDistributor = [&](qint64 id) { tapped.push_back(id); },
                     .showDistributors = false};
  UIBuy* screen = place(new UIBuy(inputs));
  EXPECT_FALSE(screen->heading()->isVisible());
  EXPECT_EQ(screen->tile(7), nullptr);
  EXPECT_TRUE(screen->carousel()->isVisible());
  EXPECT_EQ(screen->carousel()->height(), AdvertCarousel::kHeight);
  // The whole list is compared, so the adverts' ten seconds must be the only timer waiting.
  EXPECT_EQ(timers.pending(), QList<std::chrono::milliseconds>{std::chrono::milliseconds(10000)});

  inputs.showDistributors = true;
  screen->setInputs(inputs);
  EXPECT_TRUE(screen->heading()->isVisible());
  EXPECT_EQ(screen->heading()->text(), "Buy from our distributors");
  ASSERT_NE(screen->tile(9), nullptr);
  EXPECT_EQ(screen->tile(9)->findChild<QLabel*>("DistributorInitials")->text(), "BA");
  click(screen->tile(9));
  EXPECT_EQ(tapped, std::vector<qint64>{9});
}

TEST_F(BuyScreensTest, TheCatalogueShowsWhatIsOutOfStockAndOpensTheTappedProduct) {
  std::vector<qint64> opened;
  UIDistributorProductsInputs inputs{
      .products = {product(1, " Amoxil 500 "), product(2, "Panadol", 0)},
      .distributor = distributor(7, "Alpha Pharma"),
      .onTapProduct = [&](qint64 id) { opened.push_back(id); },
  };
  UIDistributorProducts* screen = place(new UIDistributorProducts(inputs));
  const QAbstractItemModel* model = screen->model();
  ASSERT_EQ(model->rowCount(), 2);
  EXPECT_EQ(model->index(0, 0).data(DistributorProductsModel::TitleRole), "Amoxil 500");
  EXPECT_EQ(model->index(0, 0).data(DistributorProductsModel::SubtitleRole), "GSK  •  Ksh 149.50");
  EXPECT_FALSE(model->index(0, 0).data(DistributorProductsModel::OutOfStockRole).toBool());
  EXPECT_TRUE(model->index(1, 0).data(DistributorProductsModel::OutOfStockRole).toBool());

  QListView* list = screen->list();
  // The second row is out of stock and must still open when tapped; it is only marked in the list,
  // not blocked.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(1, 0)).center());
  EXPECT_EQ(opened, std::vector<qint64>{2});
}

TEST_F(BuyScreensTest, TheSearchMatchesNamesAndShowsTheStrengthOnlyWithABrand) {
  DistributorProduct amoxil = product(1, "Amoxil 500");
  // The second entry is the text "null" and not a JSON null.
  amoxil.strength = Json::array({"500 MG", "null"});
  DistributorProduct noStrength = product(2, "Amoxicillin syrup");
  DistributorProduct noBrand = product(3, "Amoxyl");
  // Takes away the brand that the helper sets, so this product has a strength but no brand to show
  // it with.
  noBrand.brand.reset();
  noBrand.strength = Json::array({"250 MG"});
  auto* search = place(new SearchDistProducts({amoxil, noStrength, noBrand, product(4, "Panadol")}));
  const DistributorProductsModel* model = search->model();
  // With nothing typed all four products are listed.
  EXPECT_EQ(model->rowCount(), 4);

  // The capitals match Amoxil, Amoxicillin and Amoxyl regardless of case, and only Panadol drops
  // out.
  QTest::keyClicks(search->queryField(), "AMOX");
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->index(0, 0).data(TileTitleRole), "Amoxil 500");
  // The "null" entry is not shown, but the separator before it is, which leaves the comma and
  // space at the end.
  EXPECT_EQ(model->index(0, 0).data(TileBrandRole), "500 MG, ");
  EXPECT_EQ(model->index(1, 0).data(TileBrandRole), "");
  EXPECT_EQ(model->index(2, 0).data(TileBrandRole), "");
  EXPECT_EQ(model->index(2, 0).data(TileSubtitleRole), "");
}

TEST_F(BuyScreensTest, AProductShowsOnlyTheDetailsItHas) {
  DistributorProduct bare = product(1, "Amoxil 500");
  DistributorProduct full = bare;
  full.strength = Json::array({"500 MG"});
  full.packSize = Json::array({"10s"});
  full.alternativeNames = Json::array({"Amoxicillin", "Amox"});
  // A detail that is missing gets no line at all, so the first product has only its brand. The
  // pack size keeps its list brackets, [10s], while the other names are joined by commas.
  const std::pair<DistributorProduct, QStringList> cases[] = {
      {bare, {"Brand : GSK"}},
      {full, {"Brand : GSK", "Strength : 500 MG", "Pack Size : [10s]", "Other names : Amoxicillin, Amox"}},
  };
  for (const auto& [shown, lines] : cases) {
    UIDistProduct* screen = place(new UIDistProduct({.product = shown, .distributor = distributor(7, "Alpha")}));
    EXPECT_EQ(screen->detailLines(), lines);
    EXPECT_EQ(screen->findChild<QLabel*>("ProductPrice")->text(), "Ksh 149.50");
    // Gone before the next case puts its own screen into the same window.
    delete screen;
  }
}

TEST_F(BuyScreensTest, AProductOutOfStockCannotBeAdded) {
  UIDistProduct* screen = place(new UIDistProduct({.product = product(1, "Amoxil 500", 0), .distributor = distributor(7, "Alpha")}));
  // The add button is replaced and not merely switched off: one button exists and the other does
  // not.
  auto* out = screen->findChild<QPushButton*>("OutOfStock");
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(out->isEnabled());
  EXPECT_EQ(screen->findChild<QPushButton*>("AddToCart"), nullptr);
}

TEST_F(BuyScreensTest, TheCartControlsSayWhyTheyRefuse) {
  int added = 0;
  std::vector<qint64> quantities;
  // The same product as a cart line with one unit; it is handed over only in the second half, when
  // the product counts as being in the cart.
  DistributorProduct line = product(1, "Amoxil 500", 5);
  line.cartQuantity = 1;
  UIDistProductInputs inputs{
      .product = product(1, "Amoxil 500", 5),
      .distributor = distributor(9, "Beta"),
      .addRefusal = QStringLiteral("Can't buy from\nmultiple distributors"),
      .onAdd = [&] { ++added; },
      .onQuantity = [&](qint64 quantity) { quantities.push_back(quantity); },
  };
  UIDistProduct* screen = place(new UIDistProduct(inputs));
  click(screen->findChild<QPushButton*>("AddToCart"));
  // A refusal leaves the button clickable: the click shows the reason and the handler is not
  // called.
  EXPECT_EQ(added, 0);
  EXPECT_EQ(toast(), "Can't buy from\nmultiple distributors");

  inputs.addRefusal.reset();
  inputs.cartLine = line;
  inputs.oneMoreRefusal = QStringLiteral("Only 5 available");
  // With a cart line the add button gives way to the quantity controls, and plus has a refusal
  // text of its own.
  screen->setInputs(inputs);
  EXPECT_EQ(screen->findChild<QPushButton*>("AddToCart"), nullptr);
  EXPECT_EQ(screen->findChild<QPushButton*>("CartQuantity")->text(), "1");
  click(screen->findChild<QPushButton*>("CartPlus"));
  EXPECT_EQ(toast(), "Only 5 available");
  click(screen->findChild<QPushButton*>("CartMinus"));
  // The refused plus reported nothing, so the one entry is the minus, 1 - 1 = 0. Minus works at
  // one unit here, unlike on the cart card.
  EXPECT_EQ(quantities, std::vector<qint64>{0});
}

}  // namespace
