/*
 * Builds the page of a single product and keeps it in step with the inputs handed to it. The
 * constructor lays out the frame once and ends in setInputs, which stores the inputs, sets name
 * and price in place and rebuilds the detail lines and the bottom bar. A click on a cart control
 * does not alter the shown quantity itself: it goes out through a callback in inputs_, and the bar
 * changes when setInputs is called with new values. That may happen while the click is still being
 * handled, so replaced widgets are deleted later and the cart callbacks run from copies.
 */
#include "app_ui/src/sreens/buy_ui/ui_dist_product.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/gen/custom_icons.h"
#include "app_ui/src/shared/image_display/picture_view.h"
#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/placeholder/toast.h"
#include "app_ui/src/sreens/buy_ui/add_buy_product_quantity.h"
#include "app_ui/src/sreens/buy_ui/floating_cart.h"
#include "app_ui/theme/style_selectors.h"
#include "app_ui/theme/theme_switcher.h"
#include "configuration/src/data_models/json_text_form.h"
#include "configuration/src/utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kProductBodyMaxWidth = 760;

// A widget that may be the one being clicked goes once its event is over.
void discardAfterEvent(QWidget* widget) {
  // Detaching the widget takes it out of the page's children at once, so a search by object name
  // finds just its replacement. The deletion waits for the event loop, because the widget may be
  // the button whose clicked signal is still running further up the stack.
  widget->hide();
  widget->setParent(nullptr);
  widget->deleteLater();
}

QLabel* productDetailLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QStringLiteral("ProductDetail"));
  // Product texts come from data, so a name with angle brackets is shown as written and not read
  // as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("font-size: 15px;"));
  return label;
}

// The value as the backend sent it, brackets and all; none when absent or blank.
std::optional<QString> packSizeShown(const Json& packSize) {
  // JSON null and a value whose text form is empty both give no value, and showDetails then leaves
  // the whole line out.
  if (packSize.is_null()) return std::nullopt;
  const QString text = jsonTextForm(packSize);
  if (text.isEmpty()) return std::nullopt;
  return text;
}

QPushButton* cartStepButton(const QString& name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  button->setFixedSize(50, 50);
  button->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold;"));
  return button;
}
}  // namespace

// The order matters at the end: setInputs writes to name_, price_, details_ and bottomColumn_, so
// it can run only after all of them exist. Whether a cart button was given is settled here for the
// life of the page, as setInputs does not touch it.
UIDistProduct::UIDistProduct(UIDistProductInputs inputs, QWidget* cartButton, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UIDistProduct"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The bar is transparent: only the way back.
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(8, 8, 8, 0);
  // The callback is looked up in inputs_ at click time, so one replaced through setInputs takes
  // effect without connecting again.
  auto* back = backIcon([this] { if (inputs_.onBack) inputs_.onBack(); }, this);
  back->setObjectName(QStringLiteral("DistProductBack"));
  bar->addWidget(back);
  bar->addStretch(1);
  column->addLayout(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  content->setObjectName(QStringLiteral("DistProductBody"));
  content->setMaximumWidth(kProductBodyMaxWidth);
  auto* body = new QVBoxLayout(content);
  body->setContentsMargins(20, 8, 20, 20);

  auto* top = new QHBoxLayout;
  top->setSpacing(16);
  PictureView* picture = Assets::images::posPlaceholder.image({.height = 100}, content);
  picture->setObjectName(QStringLiteral("ProductPicture"));
  top->addWidget(picture, 0, Qt::AlignTop);
  name_ = new QLabel(content);
  name_->setObjectName(QStringLiteral("ProductName"));
  name_->setTextFormat(Qt::PlainText);
  name_->setWordWrap(true);
  name_->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold;"));
  top->addWidget(name_, 1);
  body->addLayout(top);
  body->addSpacing(20);

  details_ = new QVBoxLayout;
  details_->setSpacing(6);
  body->addLayout(details_);
  body->addSpacing(20);

  price_ = new QLabel(content);
  price_->setObjectName(QStringLiteral("ProductPrice"));
  price_->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: bold;"));
  body->addWidget(price_);
  body->addStretch(1);

  // The scroll area stretches its widget to the full width, so the width limit sits on an inner
  // widget that this wrapper centres. In a viewport 1000 wide the 760 wide body gets 120 on either
  // side.
  auto* centred = new QWidget(scroll);
  auto* centring = new QHBoxLayout(centred);
  centring->setContentsMargins(0, 0, 0, 0);
  centring->addWidget(content);
  scroll->setWidget(centred);
  column->addWidget(scroll, 1);

  bottomBar_ = new QWidget(this);
  bottomBar_->setObjectName(QStringLiteral("ProductBottomBar"));
  setStyleProperty(bottomBar_, StyleSelectors::surfaceRole, QStringLiteral("card"));
  bottomBar_->setAttribute(Qt::WA_StyledBackground);
  bottomColumn_ = new QVBoxLayout(bottomBar_);
  bottomColumn_->setContentsMargins(16, 12, 16, 12);
  column->addWidget(bottomBar_);

  cartSpace_ = new QWidget(this);
  // Without a cart button the strip has no height and the bottom bar reaches the lower edge of the
  // page.
  cartSpace_->setFixedHeight(cartButton ? 72 : 0);
  column->addWidget(cartSpace_);
  floatCartButton(this, cartButton);
  setInputs(std::move(inputs));
}

void UIDistProduct::setInputs(UIDistProductInputs inputs) {
  inputs_ = std::move(inputs);
  name_->setText(inputs_.product.name);
  price_->setText(money(inputs_.product.price));
  showDetails();
  showBottomBar();
}

// Empties the layout and fills it again, so lines that no longer apply leave no gap. Deleting a
// layout item does not delete its widget, which is why the label is discarded separately.
void UIDistProduct::showDetails() {
  while (QLayoutItem* item = details_->takeAt(0)) {
    if (item->widget()) discardAfterEvent(item->widget());
    delete item;
  }
  const DistributorProduct& product = inputs_.product;
  QWidget* content = name_->parentWidget();
  // The brand line is shown even when the product has no brand, as a bare "Brand : ". The other
  // lines are left out when they have no text.
  details_->addWidget(productDetailLabel(QStringLiteral("Brand : ") + product.brand.value_or(QString()), content));
  if (const QString strength = product.strengthText(); !strength.isEmpty())
    details_->addWidget(productDetailLabel(QStringLiteral("Strength : ") + strength, content));
  if (const auto packSize = packSizeShown(product.packSize))
    details_->addWidget(productDetailLabel(QStringLiteral("Pack Size : ") + *packSize, content));
  if (const QString others = product.alternativeNamesText(); !others.isEmpty())
    details_->addWidget(productDetailLabel(QStringLiteral("Other names : ") + others, content));
}

// The shared way out for minus, plus and the quantity dialog. The number is the new total for the
// cart line, not a difference.
void UIDistProduct::changeQuantity(qint64 quantity) {
  // The call replaces the inputs, this callback with them: it runs from a copy.
  if (const auto onQuantity = inputs_.onQuantity) onQuantity(quantity);
}

// Reads the layout and not the child widgets, so labels already replaced but still waiting for
// deletion are not listed. The order is the one on screen.
QStringList UIDistProduct::detailLines() const {
  QStringList lines;
  for (int i = 0; i < details_->count(); ++i)
    if (auto* label = qobject_cast<QLabel*>(details_->itemAt(i)->widget())) lines << label->text();
  return lines;
}

void UIDistProduct::showBottomBar() {
  while (QLayoutItem* item = bottomColumn_->takeAt(0)) {
    if (item->widget()) discardAfterEvent(item->widget());
    delete item;
  }
  // The product's own stock decides first: at zero or below the bar shows "OUT OF STOCK", even if
  // the cart still holds a line of this product. With stock left, the cart line picks the
  // controls.
  if (inputs_.product.quantity > 0) {
    bottomColumn_->addWidget(availableActions(inputs_.cartLine));
    return;
  }
  auto* out = new QPushButton(QStringLiteral("OUT OF STOCK"), bottomBar_);
  out->setObjectName(QStringLiteral("OutOfStock"));
  out->setEnabled(false);
  out->setFlat(true);
  out->setMinimumHeight(44);
  // The colour is taken from the current theme when the bar is built. The rule names the disabled
  // state because the button is disabled just above.
  out->setStyleSheet(QStringLiteral("QPushButton:disabled { color: %1; font-weight: bold; border: none; }")
                         .arg(ThemeSwitcher::instance().current().colors.error.name()));
  bottomColumn_->addWidget(out);
}

// Returns a new widget owned by the bottom bar but not yet in its layout; showBottomBar places it.
// The early return for a missing line is what makes reading the line further down valid.
QWidget* UIDistProduct::availableActions(const std::optional<DistributorProduct>& line) {
  auto* actions = new QWidget(bottomBar_);
  actions->setObjectName(QStringLiteral("CartActions"));
  auto* row = new QHBoxLayout(actions);
  row->setContentsMargins(0, 0, 0, 0);
  if (!line) {
    auto* add = new QPushButton(QStringLiteral("Add to cart"), actions);
    add->setObjectName(QStringLiteral("AddToCart"));
    add->setCursor(Qt::PointingHandCursor);
    add->setMinimumHeight(48);
    add->setIcon(CustomIcons::icon(CustomIcons::buy, QColor(Qt::white), 20));
    // The colour's name already starts with a hash sign and so does the template, so the first
    // character is cut off: "#102030" goes in as "102030".
    add->setStyleSheet(QStringLiteral("QPushButton { background: #%1; color: white; border: none; border-radius: 24px; "
                                      "font-size: 16px; font-weight: 600; padding: 0 32px; }")
                           .arg(QColor::fromRgba(AppColors::brand).name().mid(1)));
    // A refusal is read at click time and ends the click with a toast, so onAdd is not called. The
    // button stays enabled so that the reason can be shown.
    connect(add, &QPushButton::clicked, this, [this] {
      if (inputs_.addRefusal) {
        showToast(this, *inputs_.addRefusal);
        return;
      }
      // The call may replace the inputs, this callback with them: it runs from a copy.
      if (const auto onAdd = inputs_.onAdd) onAdd();
    });
    row->addStretch(1);
    row->addWidget(add);
    row->addStretch(1);
    return actions;
  }
  // The handlers capture this number by value, which holds because setInputs rebuilds the controls
  // along with the quantity. With 5 in the cart, minus asks for 5 - 1 = 4 and plus for 6. With 1,
  // minus asks for 0, which stands for removing the line.
  const qint64 units = line->cartQuantity;
  auto* minus = cartStepButton(QStringLiteral("CartMinus"), QStringLiteral("−"), actions);
  connect(minus, &QPushButton::clicked, this, [this, units] { changeQuantity(units - 1); });
  auto* quantity = new QPushButton(QString::number(units), actions);
  quantity->setObjectName(QStringLiteral("CartQuantity"));
  quantity->setCursor(Qt::PointingHandCursor);
  quantity->setMinimumSize(70, 50);
  quantity->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
  // The dialog starts from the current quantity, and the chosen number goes out as the new total,
  // just as with the step buttons.
  connect(quantity, &QPushButton::clicked, this, [this, units] {
    askBuyQuantity(this, units, [this](qint64 chosen) { changeQuantity(chosen); });
  });
  auto* plus = cartStepButton(QStringLiteral("CartPlus"), QStringLiteral("+"), actions);
  connect(plus, &QPushButton::clicked, this, [this, units] {
    // The refusal is checked before the quantity goes out, so a refused step leaves the cart line
    // as it was.
    if (inputs_.oneMoreRefusal) {
      showToast(this, *inputs_.oneMoreRefusal);
      return;
    }
    changeQuantity(units + 1);
  });
  row->addStretch(1);
  row->addWidget(minus);
  row->addSpacing(12);
  row->addWidget(quantity);
  row->addSpacing(12);
  row->addWidget(plus);
  row->addStretch(1);
  return actions;
}
