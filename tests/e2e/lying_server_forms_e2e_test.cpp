// What the user typed or gathered survives a server that lies about a submit: the sign-in form, the
// counter's cart, the lines of an add-stock, an edit of a stock line and its discount are all still there after the
// failure toast, and the same submit goes through once the server tells the truth. Only lies that
// never reach the server are told here (or sign-in, which is safe to repeat): a change the server made
// behind a spoiled answer is another matter.

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/authentication/view/authentication_page.h"
#include "app/modules/pos/view/pos_page.h"
#include "app/modules/sales_outbox/service/sales_outbox_notifier.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app/modules/stock_management/view/add_stock_page.h"
#include "app/modules/stock_management/view/stock_detail_page.h"
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/sreens/auth_ui/sign_in_section.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_checkout.h"
#include "app_ui/src/sreens/stock_ui/cornfirm_adding_stock.h"
#include "app_ui/src/sreens/stock_ui/edit_stock_card.h"
#include "app_ui/src/sreens/stock_ui/edit_stock_discount.h"
#include "app_ui/src/sreens/stock_ui/ui_add_stock.h"
#include "app_ui/src/sreens/stock_ui/ui_stock_detail.h"
#include "e2e_fixture.h"
#include "platform/testing/await_task.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <set>

using e2e::Fault;
using platform::testing::awaitTask;
using platform::testing::drainEvents;

namespace {

// The content of the dialog open over `window`, if any.
template <typename T>
T* openDialog(QWidget& window) {
  // A closed dialog can remain a child of the window until its deletion runs, so visibility
  // decides which one counts.
  for (ADialog* dialog : window.findChildren<ADialog*>())
    if (dialog->isVisible())
      if (T* content = dialog->findChild<T*>()) return content;
  return nullptr;
}

// Clears first, because key clicks add to the text already there. Real key events are used so that
// the field reacts as it does to a user.
void retype(UITextFormField* field, const QString& text) {
  field->lineEdit()->clear();
  QTest::keyClicks(field->lineEdit(), text);
}

// One form as these tests drive it.
class FormUnderTest {
 public:
  virtual ~FormUnderTest() = default;
  // Makes the page without a parent; the test hands it to its window, which then owns it. It must
  // run before the other calls, since it sets the container and the page they use.
  virtual QWidget* open(ProviderContainer& container) = 0;
  // The page is there to type into.
  virtual bool ready() = 0;
  // Types (or gathers) and submits.
  virtual void fillAndSubmit(QWidget& window) = 0;
  // Everything typed is still there to submit again.
  virtual bool keepsWhatWasTyped(QWidget& window) = 0;
  // Submits what the form still holds and types nothing, so a value lost after the failure cannot
  // be hidden by typing it again.
  virtual void submitAgain(QWidget& window) = 0;
  // The server took it.
  virtual bool done() = 0;

 protected:
  // Set by open(); stock() must not be called before that.
  ProviderContainer* container_ = nullptr;
  std::shared_ptr<StockManageMentNotifier> stock() const { return container_->read(stockManageMentServiceProvider); }
};

class SignInForm final : public FormUnderTest {
 public:
  QWidget* open(ProviderContainer& container) override {
    container_ = &container;
    // The callback is ignored: success is read from the authentication state instead.
    page_ = new AuthenticationPage([](const QString&) {});
    return page_;
  }
  // The fields exist as soon as the page is built, so there is nothing to wait for.
  bool ready() override { return true; }
  void fillAndSubmit(QWidget&) override {
    SignInSection* form = page_->findChild<SignInSection*>();
    QTest::keyClicks(form->emailField()->lineEdit(), kEmail);
    QTest::keyClicks(form->passwordField()->lineEdit(), e2e::server().demoPassword());
    submitAgain(*page_);
  }
  bool keepsWhatWasTyped(QWidget&) override {
    SignInSection* form = page_->findChild<SignInSection*>();
    // Both texts must be unchanged and no session may have come out of the spoiled answer.
    return form->emailField()->lineEdit()->text() == kEmail &&
           form->passwordField()->lineEdit()->text() == e2e::server().demoPassword() && !done();
  }
  void submitAgain(QWidget&) override { QTest::mouseClick(page_->findChild<SignInSection*>()->logInButton(), Qt::LeftButton); }
  bool done() override { return container_->read(authenticationServiceProvider)->state().hasData(); }

 private:
  static inline const QString kEmail = QStringLiteral("owner@baraka.example");  // a password no test changes
  AuthenticationPage* page_ = nullptr;
};

// Here a failed submit does not leave the form filled in: the sale moves from the cart to the
// outbox, and that waiting sale is what has to survive.
class CheckoutForm final : public FormUnderTest {
 public:
  QWidget* open(ProviderContainer& container) override {
    container_ = &container;
    page_ = new PosPage(container, [] {}, [](qint64) {});
    return page_;
  }
  bool ready() override { return stock()->state().allStockData.hasData(); }
  void fillAndSubmit(QWidget& window) override {
    // ready() has already seen the data, so the pointer is not null. The line must have a price,
    // at least one item in stock and no promotion running.
    for (const StockData& line : *stock()->state().allStockData.dataOrNull())
      if (line.sellingPrice && line.quantity.value_or(0) >= 1 && !line.isOnPromotion()) {
        stock()->addToPosCart(line.copyWith(1));
        lineId_ = *line.id;
        break;
      }
    // Still 0 when no line was suitable. An ASSERT leaves just this function, which is why the
    // test checks HasFatalFailure() after the call.
    ASSERT_NE(lineId_, 0);
    submitAgain(window);
  }
  // A sale the server cannot take is done at the counter and waits in the outbox.
  bool keepsWhatWasTyped(QWidget&) override {
    return stock()->state().posCart.isEmpty() && outbox()->state().waiting() == 1;
  }
  void submitAgain(QWidget& window) override {
    if (stock()->state().posCart.isEmpty()) {  // the sale already waits: send it now
      outbox()->drain();
      return;
    }
    page_->checkout()->continueToPayment();
    // Lets the payment step appear before its cash button is looked up.
    drainEvents();
    auto* cash = window.findChild<QPushButton*>("PaymentChip_CASH");
    ASSERT_NE(cash, nullptr);
    QTest::mouseClick(cash, Qt::LeftButton);
  }
  // Differs from the kept state by the outbox count alone, 0 instead of 1. It also holds before
  // any sale, so it means something just after a submit.
  bool done() override { return stock()->state().posCart.isEmpty() && outbox()->state().waiting() == 0; }

 private:
  std::shared_ptr<SalesOutboxNotifier> outbox() const { return container_->read(salesOutboxServiceProvider); }

  PosPage* page_ = nullptr;
  qint64 lineId_ = 0;
};

class AddStockForm final : public FormUnderTest {
 public:
  QWidget* open(ProviderContainer& container) override {
    container_ = &container;
    // Going back is the page's sign that the stock was added; the other two callbacks are ignored.
    page_ = new AddStockPage(container, {[this] { wentBack_ = true; }, [](const QString&) {}, [](const QString&) {}});
    return page_;
  }
  // Both are needed: the screen offers the catalogue, and the stock data tells which products are
  // already held.
  bool ready() override { return page_->screen() && stock()->state().allStockData.hasData(); }
  void fillAndSubmit(QWidget& window) override {
    // Products that already have a stock line are left out, so the add concerns one the branch
    // does not hold yet.
    std::set<qint64> held;
    for (const StockData& line : *stock()->state().allStockData.dataOrNull())
      if (line.product) held.insert(line.product->id);
    const ProductList& catalogue = page_->screen()->inputs().products;
    const auto product = std::find_if(catalogue.begin(), catalogue.end(),
                                      [&](const ProductData& p) { return p.id && !held.count(*p.id); });
    ASSERT_NE(product, catalogue.end());
    productId_ = *product->id;
    page_->screen()->onTapStock(*product);
    auto* form = openDialog<EditStockCard>(window);
    ASSERT_NE(form, nullptr);
    // These fields just need some valid number. The quantity is a distinct 23, so the later check
    // cannot confuse it with one of them.
    for (const char* name : {"MinQuantityField", "DesiredQuantityField", "NotifyPeriodField", "CostPriceField"})
      retype(form->field(name), QStringLiteral("2"));
    retype(form->field("QuantityField"), kQuantity);
    retype(form->field("SellingPriceField"), QStringLiteral("75.5"));
    // The expiry is picked from a calendar, not typed.
    form->field("ExpiryField")->setText(QDate::currentDate().addYears(1).toString(Qt::ISODate));
    // This button puts the line on the pending list; the request goes out when the confirmation
    // dialog is confirmed.
    QTest::mouseClick(form->mainButton(), Qt::LeftButton);
    drainEvents();
    submitAgain(window);
  }
  bool keepsWhatWasTyped(QWidget&) override {
    const StockList& pending = page_->screen()->pending();
    // Exactly one pending line must remain, with the same product and quantity, and the button to
    // send it must still be offered. A retry that had added the line twice would fail here.
    return pending.size() == 1 && pending[0].id == productId_ && pending[0].quantity == kQuantity.toLongLong() &&
           page_->screen()->addButton()->isVisibleTo(page_) && !wentBack_;
  }
  // Opens the confirmation afresh each time, so it works from the pending list and not from a
  // dialog left over from the first try.
  void submitAgain(QWidget& window) override {
    page_->screen()->openConfirmation();
    auto* confirmation = openDialog<CornfirmAddingStock>(window);
    ASSERT_NE(confirmation, nullptr);
    confirmation->confirm();
  }
  bool done() override { return wentBack_; }

 private:
  static inline const QString kQuantity = QStringLiteral("23");
  AddStockPage* page_ = nullptr;
  qint64 productId_ = 0;
  bool wentBack_ = false;
};

// A form opened from a stock line's detail page.
class StockDetailForm : public FormUnderTest {
 public:
  // The id comes from firstStockLineId(), which needs a signed-in session.
  explicit StockDetailForm(qint64 stockId) : stockId_(stockId) {}
  QWidget* open(ProviderContainer& container) override {
    container_ = &container;
    page_ = new StockDetailPage(container, stockId_, {[] {}, [](const QString&) {}, [](const QString&) {}});
    return page_;
  }
  // The screen is null until the page has built it, and the submits below read the line's values
  // from it.
  bool ready() override { return page_->screen() != nullptr; }

 protected:
  qint64 stockId_;
  StockDetailPage* page_ = nullptr;
};

class EditStockForm final : public StockDetailForm {
 public:
  using StockDetailForm::StockDetailForm;
  void fillAndSubmit(QWidget& window) override {
    // Values the line does not hold yet, so each case sees its own edit arrive.
    const StockData& shown = page_->screen()->inputs().stock;
    // Derived from what is shown: a quantity of 16 becomes "23" and a price of 51.25 becomes
    // "52.50". A missing value counts as 0.
    quantity_ = QString::number(shown.quantity.value_or(0) + 7);
    price_ = QString::number(shown.sellingPrice.value_or(0) + 1.25, 'f', 2);
    page_->screen()->openEdit();
    auto* form = openDialog<EditStockCard>(window);
    ASSERT_NE(form, nullptr);
    retype(form->field("QuantityField"), quantity_);
    retype(form->field("SellingPriceField"), price_);
    QTest::mouseClick(form->mainButton(), Qt::LeftButton);
  }
  bool keepsWhatWasTyped(QWidget& window) override {
    // A dialog that closed on the failure gives null, which counts as lost input.
    auto* form = openDialog<EditStockCard>(window);
    // The form writes amounts its own way ("52.5" for "52.50"): the values count.
    return form && form->field("QuantityField")->text() == quantity_ &&
           form->field("SellingPriceField")->text().toDouble() == price_.toDouble();
  }
  void submitAgain(QWidget& window) override {
    // Looks for the dialog again instead of keeping a pointer, which would dangle if the form had
    // been closed and deleted.
    auto* form = openDialog<EditStockCard>(window);
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->mainButton(), Qt::LeftButton);
  }
  // Looks at the lines the notifier holds, not at the form. While they are loading, or when the
  // line is absent, it answers false and the waiting test asks again.
  bool done() override {
    const StockList* lines = stock()->state().allStockData.dataOrNull();
    if (!lines) return false;
    for (const StockData& line : *lines)
      if (line.id == stockId_) return line.quantity == quantity_.toLongLong() && line.sellingPrice == price_.toDouble();
    return false;
  }

 private:
  QString quantity_;
  QString price_;
};

class DiscountForm final : public StockDetailForm {
 public:
  using StockDetailForm::StockDetailForm;
  void fillAndSubmit(QWidget& window) override {
    // An amount the line does not hold yet, below its selling price.
    const StockData& shown = page_->screen()->inputs().stock;
    // A line without a promotion gets "0.25", one with 2.00 gets "2.25". Building on the present
    // amount keeps the value new even after an earlier case has changed the same line on the
    // shared server.
    amount_ = QString::number(shown.promotionAmt.value_or(0) + 0.25, 'f', 2);
    page_->screen()->openDiscount();
    auto* form = openDialog<EditStockDiscount>(window);
    ASSERT_NE(form, nullptr);
    retype(form->amountField(), amount_);
    QTest::mouseClick(form->mainButton(), Qt::LeftButton);
  }
  bool keepsWhatWasTyped(QWidget& window) override {
    auto* form = openDialog<EditStockDiscount>(window);
    // Compared as numbers, since the field may write "2.50" as "2.5".
    return form && form->amountField()->text().toDouble() == amount_.toDouble();
  }
  void submitAgain(QWidget& window) override {
    auto* form = openDialog<EditStockDiscount>(window);
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->mainButton(), Qt::LeftButton);
  }
  bool done() override {
    const StockList* lines = stock()->state().allStockData.dataOrNull();
    if (!lines) return false;
    for (const StockData& line : *lines)
      if (line.id == stockId_) return line.promotionAmt == amount_.toDouble();
    // Reached when the line is not in the list.
    return false;
  }

 private:
  QString amount_;
};

enum class Form { signIn, checkout, addStock, editStock, discount };

struct FormFault {
  Form form;
  Fault fault;
};

// The method and path go to the proxy as the lie's target. The method matters where loading and
// saving share a path.
struct FormRequest {
  const char* name;
  const char* method;
  const char* path;
  const char* failureToast;  // the toast's first line while the server lies
};

// An edit and a discount send the same kind of request, so the toast is what tells them apart. The
// checkout expects its success text even while the server lies, because the sale is complete at
// the counter and waits in the outbox. The "*" stands for the id of whichever line is edited.
FormRequest requestOf(Form form) {
  switch (form) {
    case Form::signIn: return {"SignIn", "POST", "/api/auth/login", "Unable to login"};
    case Form::checkout: return {"Checkout", "POST", "/api/pos/place", "SOLD SUCCESFULLY"};
    case Form::addStock: return {"AddStock", "POST", "/api/stock", "Unable to add stock"};
    case Form::editStock: return {"EditStock", "PUT", "/api/stock/*", "Unable to update"};
    case Form::discount: return {"Discount", "PUT", "/api/stock/*", "Unable to update discount"};
  }
  // Just for a value outside the enum; its pointers are null.
  return {};
}

// Makes 17 cases: five faults for signing in, and three for each of the other four forms.
std::vector<FormFault> formCases() {
  std::vector<FormFault> cases;
  // Signing in is safe to repeat: lies about its answer too.
  for (Fault fault : {Fault::reset, Fault::cutAndClose, Fault::nullForObjects, Fault::serverErrorBare,
                      Fault::tooManyWithMessage})
    cases.push_back({Form::signIn, fault});
  for (Form form : {Form::checkout, Form::addStock, Form::editStock, Form::discount})
    for (Fault fault : {Fault::reset, Fault::serverErrorWithMessage, Fault::tooManyBare}) cases.push_back({form, fault});
  return cases;
}

// gtest needs unique names made of letters, digits and underscores, so the form and the fault are
// joined with an underscore.
std::string formCaseName(const ::testing::TestParamInfo<FormFault>& info) {
  return std::string(requestOf(info.param.form).name) + "_" + std::string(e2e::faultName(info.param.fault));
}

class FormSurvivesALie : public e2e::EndToEndTest, public ::testing::WithParamInterface<FormFault> {
 protected:
  void SetUp() override {
    EndToEndTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone. Without this check the
    // code below would use a server that may not exist.
    if (HasFatalFailure()) return;
    if (GetParam().form != Form::signIn)
      awaitTask(container().read(authenticationServiceProvider)->newLogin("owner@uzima.example",
                                                                           e2e::server().demoPassword()));
    // Comes after the login because firstStockLineId() reads the session. The sign-in form skips
    // that login, or it would count as done from the start.
    switch (GetParam().form) {
      case Form::signIn: form_ = std::make_unique<SignInForm>(); break;
      case Form::checkout: form_ = std::make_unique<CheckoutForm>(); break;
      case Form::addStock: form_ = std::make_unique<AddStockForm>(); break;
      case Form::editStock: form_ = std::make_unique<EditStockForm>(firstStockLineId()); break;
      case Form::discount: form_ = std::make_unique<DiscountForm>(firstStockLineId()); break;
    }
  }

  QString toast() const {
    // Toasts due for deletion are removed first, so the text of one already dismissed is not taken
    // for the current one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = window_.findChild<QLabel*>("ToastText");
    return text ? text->text() : QString();
  }

  // Members are destroyed in reverse order and before the base class: first the form, then the
  // window with the page it owns, and last the provider scope that the page uses.
  QWidget window_;
  std::unique_ptr<FormUnderTest> form_;
};

TEST_P(FormSurvivesALie, AndGoesThroughOnceTheServerTellsTheTruth) {
  const FormRequest request = requestOf(GetParam().form);
  window_.resize(1200, 760);
  QWidget* page = form_->open(container());
  // The window now owns the page. Changing the parent hides a widget, so the page needs its own
  // show() below.
  page->setParent(&window_);
  page->resize(window_.size());
  window_.show();
  page->show();
  ASSERT_TRUE(e2e::waitUntil([&] { return form_->ready(); }));

  // Told once the page is ready, so the loading before it was answered faithfully. The lie is
  // limited to the submit's method, so a GET on the same path still gets the true answer.
  e2e::proxy().lie(GetParam().fault, request.path, request.method);
  form_->fillAndSubmit(window_);
  ASSERT_FALSE(HasFatalFailure());
  // Waits for both signs of the end: the toast's opening words, as more text may follow them, and
  // no loading overlay left on the page.
  ASSERT_TRUE(e2e::waitUntil([&] { return toast().startsWith(request.failureToast) && openLoadingCount(page) == 0; }))
      << "toast: " << toast().toStdString() << ", overlays: " << openLoadingCount(page)
      << ", lies told: " << e2e::proxy().liesTold();
  // Shows that the proxy did spoil an answer, so the toast was not caused by something else.
  EXPECT_GE(e2e::proxy().liesTold(), 1);
  drainEvents();
  EXPECT_TRUE(form_->keepsWhatWasTyped(window_));
  // Without this a submit that had gone through despite the lie would pass unnoticed.
  EXPECT_FALSE(form_->done());

  e2e::proxy().tellTheTruth();
  // Sends the same content with no new typing; that it arrives proves that what was kept is
  // complete enough to submit.
  form_->submitAgain(window_);
  EXPECT_TRUE(e2e::waitUntil([&] { return form_->done(); })) << "toast: " << toast().toStdString();
}

// Each case starts with its own registry and store, but all of them share one server and so the
// changes made there by earlier cases.
INSTANTIATE_TEST_SUITE_P(EveryForm, FormSurvivesALie, ::testing::ValuesIn(formCases()), formCaseName);

}  // namespace
