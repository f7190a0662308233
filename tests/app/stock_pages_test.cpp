/*
 * Drives the stock list, detail and add pages against a scripted backend and checks what they
 * show, what they send and where they navigate. Each test signs in, places its page in one shared
 * visible window and answers the most recent HTTP request by hand, so the order of opening,
 * signing in and answering decides which state a page goes through. Navigation ends in a list of
 * strings, and toasts are found by searching the window's widget tree. Replies are often followed
 * by a drain of the event queue, because overlays and toasts are checked only once queued work has
 * run.
 */
#include "app/modules/stock_management/view/add_stock_page.h"
#include "app/modules/stock_management/view/manage_stock_page.h"
#include "app/modules/stock_management/view/stock_detail_page.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/sreens/stock_ui/edit_stock_card.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"
#include "app_ui/src/sreens/stock_ui/ui_add_stock.h"
#include "app_ui/src/sreens/stock_ui/ui_manage_stock.h"
#include "app_ui/src/sreens/stock_ui/ui_stock_detail.h"
#include "stock_service_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace stock_testing;

namespace {

class StockPageTest : public StockServiceTest {
 protected:
  // The window is shown first, so pages parented to it later really become visible and can take
  // clicks. The callbacks write "back", "go <path>" or "push <path>", so one list keeps both the
  // kind of navigation and its order.
  StockPageTest() {
    window.resize(900, 700);
    window.show();
    navigation.goBack = [this] { visited << "back"; };
    navigation.go = [this](const QString& to) { visited << "go " + to; };
    navigation.push = [this](const QString& to) { visited << "push " + to; };
  }

  template <typename Page>
  Page* open(Page* page) {
    // Reparenting hides a widget in Qt, so show() has to come after setParent(). It also makes the
    // window the owner of the page.
    page->setParent(&window);
    page->resize(window.size());
    page->show();
    return page;
  }

  std::optional<QString> toast() const {
    // Labels already passed to deleteLater() are removed first, so an old toast is not found in
    // place of a newer one. nullopt means that no toast exists, which differs from a toast with
    // empty text.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = window.findChild<QLabel*>("ToastText");
    if (!text) return std::nullopt;
    return text->text();
  }

  // Members of this class are destroyed before its base fixtures, so pages still in the window go
  // before whatever those bases hold.
  QWidget window;
  StockNavigation navigation;
  QStringList visited;
};

TEST_F(StockPageTest, ListShowsTheStockAndOpensALine) {
  // Opened before signing in, so the page passes through the state without an answer, in which the
  // list exists but stays hidden.
  auto* page = open(new ManageStockPage(container(), navigation));
  signIn();
  EXPECT_FALSE(page->screen()->list()->isVisibleTo(page));
  http->respondLast(200, bytes(Json::array({stockJson(1, "Amoxil", 50.0), stockJson(2, "Zinc", 120.0)})));
  EXPECT_TRUE(page->screen()->list()->isVisibleTo(page));
  EXPECT_EQ(page->screen()->model()->rowCount(), 2);

  QListView* list = page->screen()->list();
  // visualRect() is in viewport coordinates, so the viewport takes the click. Row 1 is the line
  // with id 2, whose product has id 102, so a mix-up of the two ids would show in the path.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
  QTest::mouseClick(page->findChild<QPushButton*>("AddStockButton"), Qt::LeftButton);
  EXPECT_EQ(visited, (QStringList{"go /stocks/2", "push /stocks/add"}));
}

TEST_F(StockPageTest, AFailedFirstFetchOffersARetry) {
  auto* page = open(new ManageStockPage(container(), navigation));
  signIn();
  http->respondLast(500, "{}");
  auto* retry = page->findChild<QPushButton*>("RetryStock");
  ASSERT_TRUE(retry && retry->isVisibleTo(page));
  QTest::mouseClick(retry, Qt::LeftButton);
  // The click has to send a new request for this answer to serve. An empty array is still a
  // success, so the list appears without rows.
  http->respondLast(200, "[]");
  EXPECT_TRUE(page->screen()->list()->isVisibleTo(page));
}

TEST_F(StockPageTest, DetailOfAnUnknownLineIsEmpty) {
  signInWithStock(Json::array({stockJson(1, "Amoxil", 50.0)}));
  auto* page = open(new StockDetailPage(container(), 0, navigation));
  EXPECT_EQ(page->screen(), nullptr);
}

TEST_F(StockPageTest, DeletingReturnsToTheListOnceDone) {
  signInWithStock(Json::array({stockJson(1, "Amoxil", 50.0)}));
  auto* page = open(new StockDetailPage(container(), 1, navigation));
  ASSERT_NE(page->screen(), nullptr);
  QTest::mouseClick(page->screen()->deleteButton(), Qt::LeftButton);
  // The click sends the DELETE without a further question, and the overlay stays up until the
  // answer is handled.
  EXPECT_EQ(openLoadingCount(page), 1);
  EXPECT_EQ(http->lastRequest().method, "DELETE");
  http->respondLast(200, "{}");
  platform::testing::drainEvents();
  EXPECT_EQ(openLoadingCount(page), 0);
  EXPECT_EQ(toast(), QString("Deleted"));
  EXPECT_EQ(visited, QStringList{"go /stocks"});  // before the refresh has answered
  EXPECT_EQ(http->lastRequest().url.toString().toUtf8(), backend("/stock"));
}

// The failure toast, followed by the backend's reason when it refused the change with one.
TEST_F(StockPageTest, FailedChangesSayWhatAndWhy) {
  signInWithStock(Json::array({stockJson(1, "Amoxil", 50.0)}));
  auto* page = open(new StockDetailPage(container(), 1, navigation));
  StockData discount;
  discount.id = 1;
  // Above the line's price of 50.0, yet the page has to send it: the refusal comes from the
  // scripted answer.
  discount.promotionAmt = 55.0;
  const QString tooLarge = "The discount on Amoxil (Ksh 55.00) cannot be more than its selling price (Ksh 50.00)";
  const QString notAnAmount = "The selling price of Amoxil must be an amount";
  const auto refusal = [](const QString& message) { return bytes(Json{{"message", message.toStdString()}}); };
  struct Case {
    std::function<void()> act;
    int status;
    QByteArray answer;
    QString toast;
  };
  // The rows tell three outcomes apart. A 500 shows the headline alone, so "down" never appears; a
  // 400 with a JSON message puts that message on a second line; a 400 with an HTML body falls back
  // to the headline.
  const Case cases[] = {
      {[&] { page->screen()->deleteButton()->click(); }, 500, R"({"message":"down"})", "Unable to delete"},
      {[&] { page->screen()->inputs().onEdit(discount); }, 400, refusal(notAnAmount),
       "Unable to update\n" + notAnAmount},
      {[&] { page->screen()->inputs().onAddDiscount(discount); }, 400, refusal(tooLarge),
       "Unable to update discount\n" + tooLarge},
      {[&] { page->screen()->inputs().onRemoveDiscount(discount); }, 400, "<html>Bad Request</html>",
       "Unable to update discount"},
  };
  for (const Case& c : cases) {
    c.act();
    http->respondLast(c.status, c.answer);
    platform::testing::drainEvents();
    EXPECT_EQ(toast(), c.toast);
    EXPECT_EQ(openLoadingCount(page), 0);
  }
  // `visited` gathers over all four rows, so no failed change, the delete included, may leave the
  // page.
  EXPECT_TRUE(visited.isEmpty());
}

TEST_F(StockPageTest, APriceOnlyEditLeavesTheQuantityToTheBackend) {
  signInWithStock(Json::array({stockJson(1, "Amoxil", 50.0)}));
  auto* page = open(new StockDetailPage(container(), 1, navigation));
  // Opens the edit form, types over one field, submits and returns the JSON that was sent. It then
  // answers both the update and the refetch that follows, which puts the line back to its starting
  // values for the next call.
  const auto editAndSend = [&](const char* field, const QString& typed) {
    page->screen()->openEdit();
    platform::testing::drainEvents();
    auto* form = window.findChild<EditStockCard*>();
    EXPECT_NE(form, nullptr);
    // ASSERT macros need a function returning void, so a missing form is recorded with EXPECT and
    // ends the lambda here.
    if (!form) return Json();
    QLineEdit* edit = form->field(field)->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::mouseClick(form->mainButton(), Qt::LeftButton);
    platform::testing::drainEvents();
    // Read before answering, since the refetch set off by the first answer becomes the new last
    // request.
    const Json body = Json::parse(http->lastRequest().body.toStdString());
    http->respondLast(200, "{}");
    http->respondLast(200, bytes(Json::array({stockJson(1, "Amoxil", 50.0)})));
    // Removes the closed form, so that findChild() in the next call cannot pick it up again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return body;
  };
  const Json priceOnly = editAndSend("SellingPriceField", "55.5");
  EXPECT_FALSE(priceOnly.contains("quantity")) << priceOnly.dump();
  // Comparing the dump also checks the type: a price sent as a string would carry quotes.
  EXPECT_EQ(priceOnly["selling_price"].dump(), "55.5");
  EXPECT_EQ(editAndSend("QuantityField", "12")["quantity"], 12);
}

TEST_F(StockPageTest, AFailedFetchOffersARetryInsteadOfASpinner) {
  struct Case {
    const char* retry;
    std::function<QWidget*()> open;  // signs in and opens the page; the fetch is the last request
    QByteArray answerAfterRetry;
    // Casts back to the page type that `open` of the same row created, so the two must agree.
    std::function<bool(QWidget*)> shown;
  };
  // The detail page opens before sign-in so that the stock fetch is still pending. The add page
  // needs that fetch answered first, which leaves the catalogue request as the last one.
  const Case cases[] = {
      {"RetryStock",
       [&]() -> QWidget* {
         auto* page = open(new StockDetailPage(container(), 1, navigation));
         signIn();
         return page;
       },
       bytes(Json::array({stockJson(1, "Amoxil", 50.0)})),
       [](QWidget* page) { return static_cast<StockDetailPage*>(page)->screen() != nullptr; }},
      {"RetryProducts",
       [&]() -> QWidget* {
         signInWithStock(Json::array());
         return open(new AddStockPage(container(), navigation));
       },
       R"([{"id": 7, "name": "Amoxil"}])",
       [](QWidget* page) { return static_cast<AddStockPage*>(page)->screen() != nullptr; }},
  };
  for (const Case& c : cases) {
    QWidget* page = c.open();
    http->respondLast(500, R"({"message":"down"})");
    platform::testing::drainEvents();
    auto* retry = page->findChild<QPushButton*>(c.retry);
    ASSERT_TRUE(retry && retry->isVisibleTo(page)) << c.retry;
    QTest::mouseClick(retry, Qt::LeftButton);
    http->respondLast(200, c.answerAfterRetry);
    platform::testing::drainEvents();
    EXPECT_TRUE(c.shown(page)) << c.retry;
    // Takes the page out of the shared window before the next row opens its own.
    delete page;
  }
}

TEST_F(StockPageTest, AddingSendsOnePostThenLeaves) {
  signInWithStock(Json::array());
  auto* page = open(new AddStockPage(container(), navigation));
  EXPECT_EQ(http->lastRequest().url.toString().toUtf8(), backend("/products/all"));
  http->respondLast(200, R"([{"id": 7, "name": "Amoxil"}, {"id": 8, "name": "Zinc"}])");
  ASSERT_NE(page->screen(), nullptr);

  StockData a;
  a.id = 8;
  a.quantity = 2;
  a.expiryDate = QDateTime(QDate(2026, 1, 31), QTime(0, 0)).toMSecsSinceEpoch();
  StockData b = a;
  // The ids are handed over as 8 then 7, against the catalogue's order, so the checks on the body
  // show that the given order is kept.
  b.id = 7;
  // One request per line would end at before + 2.
  const qsizetype before = http->requests().size();
  page->screen()->inputs().onAdd({a, b});  // what the review's "Confirm" hands over
  ASSERT_EQ(http->requests().size(), before + 1);
  EXPECT_EQ(http->lastRequest().method, "POST");
  const Json body = Json::parse(http->lastRequest().body.toStdString());
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[0]["product"]["id"], 8);
  EXPECT_EQ(body[1]["product"]["id"], 7);

  http->respondLast(400, R"({"message":"Product 7 is not in the catalogue"})");
  platform::testing::drainEvents();
  EXPECT_EQ(toast(), QString("Unable to add stock\nProduct 7 is not in the catalogue"));
  EXPECT_TRUE(visited.isEmpty());

  // The refused page is used again, so a refusal must leave it able to submit.
  page->screen()->inputs().onAdd({a});
  http->respondLast(200, "{}");
  platform::testing::drainEvents();
  EXPECT_EQ(toast(), QString("Stock added"));
  EXPECT_EQ(visited, QStringList{"back"});
  EXPECT_EQ(openLoadingCount(page), 0);
}

TEST_F(StockPageTest, CatalogueIsAskedForOncePerService) {
  signInWithStock(Json::array());
  open(new AddStockPage(container(), navigation));
  http->respondLast(200, "[]");
  // The first page received an empty catalogue. That still counts as loaded, so the second page
  // must not ask again.
  const qsizetype before = http->requests().size();
  open(new AddStockPage(container(), navigation));
  EXPECT_EQ(http->requests().size(), before);
}

}  // namespace
