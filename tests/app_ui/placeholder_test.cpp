/*
 * Checks what a page shows while it loads, has nothing to list or reports a result, along with the
 * struck-through price. Overlays and toasts are requested through any widget of a page but belong
 * to its whole window, so the tests count and measure them against the window. Removal goes
 * through deferred deletion, which the tests deliver by hand before they look at guarded pointers.
 * One test swaps the router under an open overlay, to check that the overlay leaves with the page
 * that asked for it.
 */
#include "app_ui/src/shared/placeholder/discounted_money.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/shared/placeholder/toast.h"
#include "platform/lottie_player.h"
#include "platform/router/router.h"
#include "platform/router/router_host.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocumentFragment>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

class WindowTest : public ::testing::Test {
 protected:
  // SetUp() instead of a constructor, because ASSERT_TRUE needs a function returning void. A
  // failure here also keeps the test body from running.
  void SetUp() override {
    window.resize(400, 300);
    button = new QPushButton("Sell", &window);
    button->setGeometry(10, 10, 100, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  QWidget window;
  QPushButton* button = nullptr;
};

}  // namespace

TEST_F(WindowTest, TwoLoadingOverlaysNeedTwoCloses) {
  auto first = loading(button);
  auto second = loading(button);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(openLoadingCount(&window), 2);
  EXPECT_EQ(first->geometry(), window.rect());

  // The spy must be attached before the close, since the overlay no longer exists afterwards; its
  // count stays readable.
  QSignalSpy closed(second.data(), &LoadingOverlay::closed);
  EXPECT_TRUE(closeLoading(button));
  // The count drops at once, although the overlay object itself lives until its deferred deletion
  // is delivered below.
  EXPECT_EQ(openLoadingCount(&window), 1);
  QTest::qWait(0);
  // Ordinary event processing can leave a deleteLater() request waiting when no event loop is
  // running, so these events are sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(second.isNull());  // the newer one went first
  EXPECT_EQ(closed.count(), 1);
  EXPECT_FALSE(first.isNull());

  EXPECT_TRUE(closeLoading(button));
  EXPECT_EQ(openLoadingCount(&window), 0);
  // Closing with nothing open reports false and does no harm, so a caller need not count first.
  EXPECT_FALSE(closeLoading(button));
}

TEST_F(WindowTest, LoadingOverlayBlocksThePageAndDimsItWhite) {
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  auto overlay = loading(&window);
  // The point lies inside the button, which covers x 10 to 110 and y 10 to 50, so a click let
  // through would be counted.
  QTest::mouseClick(overlay.data(), Qt::LeftButton, {}, QPoint(50, 30));  // over the button
  QTest::keyClick(overlay.data(), Qt::Key_Escape);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(openLoadingCount(&window), 1);  // neither a tap outside nor Escape dismisses it

  auto* heart = overlay->findChild<platform::LottiePlayer*>("assets/lottie/heartwave.json");
  ASSERT_NE(heart, nullptr);
  EXPECT_EQ(heart->size(), QSize(100, 100));
  // Ten pixels in from the bottom right corner of the 400 by 300 window, well away from the
  // button.
  const QColor corner = window.grab().toImage().pixelColor(390, 290);
  EXPECT_GE(corner.red(), 250);  // a dimmed window background stays near white
  closeAllLoading(&window);
  EXPECT_EQ(openLoadingCount(&window), 0);
}

TEST(LoadingOverlay, ClosesWithThePageThatOpenedItAndTheWindowTakesInputAgain) {
  // Every navigation shows one page with a button over its whole area.
  int clicks = 0;
  // Each call gives a separate router with its own page, while all the buttons raise the same
  // counter.
  const auto newRouter = [&clicks] {
    platform::RouterConfig config;
    const auto page = [&clicks](platform::Router&, const platform::RouteState&) {
      auto* page = new QWidget;
      auto* button = new QPushButton("Sell", page);
      button->setObjectName("PageButton");
      QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
      (new QVBoxLayout(page))->addWidget(button);
      return page;
    };
    config.routes.push_back(platform::Route{.path = "/", .builder = page});
    return std::make_shared<platform::Router>(std::move(config));
  };
  QWidget window;
  window.resize(400, 300);
  auto* host = new platform::RouterHost(&window);
  (new QVBoxLayout(&window))->addWidget(host);
  host->setRouter(newRouter());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // The page waits for a request under its overlay; the navigation is rebuilt before the answer.
  QPointer<QWidget> page = host->router()->currentPage();
  // The request comes from the page, not the window, which ties the overlay's life to that page.
  loading(page);
  host->setRouter(newRouter());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(page.isNull());
  QCoreApplication::processEvents();  // lays the new page out

  EXPECT_EQ(openLoadingCount(&window), 0);
  const QPoint centre = window.rect().center();
  // childAt() returns the topmost visible child, so an overlay left behind would be found here in
  // place of the button.
  QWidget* under = window.childAt(centre);
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under->objectName(), "PageButton") << under->metaObject()->className();
  // The centre is in window coordinates and has to be converted to the button's own before
  // clicking.
  QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&window, centre));
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, ToastSitsAtTheBottomAndANewOneReplacesIt) {
  QWidget* first = showToast(button, "Updated");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->x(), 16);
  EXPECT_EQ(first->width(), 400 - 32);
  // QRect::bottom() is the last row inside the rectangle, one less than the edge, hence the + 1.
  // With the 16-pixel margin the edge is at 284.
  EXPECT_EQ(first->geometry().bottom() + 1, 300 - 16);
  EXPECT_EQ(first->findChild<QLabel*>("ToastText")->text(), "Updated");

  // The guard is taken before the second toast appears, as the bare pointer says nothing once the
  // first is deleted.
  QPointer<QWidget> old(first);
  QWidget* second = showToast(button, "Unable to update", 50);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old.isNull());
  QPointer<QWidget> current(second);
  // 3000 milliseconds is the upper limit; the wait ends as soon as the toast is deleted.
  EXPECT_TRUE(QTest::qWaitFor([&] { return current.isNull(); }, 3000));  // hides by itself
}

TEST(Placeholders, EmptyBoxColoursItsText) {
  struct Case {
    std::optional<QColor> given;
    QRgb shown;
  };
  // Without a given colour the text falls back to 0xFF623E85, written as alpha, red, green, blue.
  for (const Case& c : {Case{std::nullopt, 0xFF623E85}, Case{QColor(Qt::red), 0xFFFF0000}}) {
    std::unique_ptr<QWidget> box(emptyBox("No stock", c.given));
    auto* text = box->findChild<QLabel*>("EmptyBoxText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "No stock");
    EXPECT_EQ(text->palette().color(QPalette::WindowText).rgba(), c.shown);
    EXPECT_NE(box->findChild<platform::LottiePlayer*>("assets/lottie/empty_medicine.json"), nullptr);
  }
}

TEST(Placeholders, LoadingScreenPlaysTheHeartwave) {
  for (bool material : {false, true}) {
    std::unique_ptr<QWidget> screen(loadingScreen(material));
    auto* heart = screen->findChild<platform::LottiePlayer*>("assets/lottie/heartwave.json");
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->size(), QSize(100, 100));
    // A property that was never set reads as an empty string too, so the non-material screen may
    // simply leave it out.
    EXPECT_EQ(screen->property("surfaceRole").toString(), material ? "page" : "");
  }
}

TEST(DiscountedMoney, StrikesThePriceAndShowsWhatRemains) {
  // The first argument is an amount taken off, not a percentage: 200 less 50 leaves 150.00, where
  // half off would leave 100.00.
  const auto parts = discountedMoneyParts(50, 200);
  EXPECT_EQ(parts.currency, "Ksh ");
  EXPECT_EQ(parts.price, "200.00");
  EXPECT_EQ(parts.gap, " ");
  EXPECT_EQ(parts.discounted, "150.00");

  std::unique_ptr<QLabel> label(discountedMoney(50, 200, MoneyTextStyle{.color = QColor(Qt::red), .pixelSize = 14}));
  const QString html = label->text();
  EXPECT_TRUE(html.contains(QRegularExpression("line-through;\">200\\.00<")));
  EXPECT_EQ(html.count("line-through"), 1);
  // Four pieces: currency, price, gap and what remains, each carrying its own style.
  EXPECT_EQ(html.count("font-size: 14px"), 4);  // the style reaches every piece
  EXPECT_EQ(QTextDocumentFragment::fromHtml(html).toPlainText(), "Ksh 200.00 150.00");
}
