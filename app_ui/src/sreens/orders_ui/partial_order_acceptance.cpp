/*
 * Builds the dialog in which the user accepts or denies order lines and may type new quantities.
 * Clicks and edits carry the line's index into changeStatus or changeAmount, which look up the
 * line's id and record the decision; redraw then derives the button colours from the recorded
 * decision, not from the click. Confirming hands the gathered decisions to the dialog's closing
 * call.
 */
#include "app_ui/src/sreens/orders_ui/partial_order_acceptance.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "configuration/src/data_models/json_text_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString decisionNumberText(const std::optional<qint64>& value) { return value ? QString::number(*value) : QStringLiteral("null"); }
QString decisionNumberText(const std::optional<double>& value) { return value ? decimalText(*value) : QStringLiteral("null"); }

QLabel* decisionText(const QString& content, QWidget* parent, bool bold = false) {
  auto* label = new QLabel(content, parent);
  label->setWordWrap(true);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

// "Accept" and "Deny" share one look: the chosen one filled, the other outlined.
void drawDecisionChoice(QPushButton* button, bool filled, const QString& colour) {
  // The state is also kept as a property, so it can be read without parsing the style sheet.
  button->setProperty("filled", filled);
  button->setStyleSheet(filled ? QStringLiteral("QPushButton { background: %1; color: white; border: 1px solid %1;"
                                                " border-radius: 4px; padding: 4px 12px; }")
                                     .arg(colour)
                               : QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1;"
                                                " border-radius: 4px; padding: 4px 12px; }")
                                     .arg(colour));
}

}  // namespace

PartialOrderAcceptance::PartialOrderAcceptance(std::vector<OrderDetailData> lines, bool editable, QWidget* parent)
    : QWidget(parent), lines_(std::move(lines)) {
  setObjectName(QStringLiteral("PartialOrderAcceptance"));
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(decisionText(QStringLiteral("ORDER ITEMS"), this, true));

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setMinimumSize(320, 300);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  // Sized for the full list up front, so that an index means the same line in lines_ and choices_
  // even when a line is skipped below and keeps its null buttons.
  choices_.resize(lines_.size(), Choice{nullptr, nullptr});
  for (int i = 0; i < int(lines_.size()); ++i) {
    const OrderDetailData& line = lines_[std::size_t(i)];
    const OrderItemProduct* product = line.product();
    if (!product) continue;  // nothing to name: the line cannot be decided
    auto* block = new QWidget(body);
    block->setObjectName(QStringLiteral("DecisionLine"));
    auto* blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(0, 6, 0, 6);
    blockColumn->addWidget(decisionText(product->name ? product->name->trimmed() : QString(), block, true));
    blockColumn->addWidget(decisionText(QStringLiteral("Brand : ") + product->brand.value_or(QStringLiteral("null")), block));
    blockColumn->addWidget(decisionText(QStringLiteral("QTY : ") + decisionNumberText(line.quantity) + QStringLiteral(",  ") +
                                    QStringLiteral("PRICE : ") + decisionNumberText(line.itemPrice) + QStringLiteral(",  ") +
                                    QStringLiteral("TOTAL : ") + decisionNumberText(line.totalPrice),
                                block));
    // Has no parent yet; blockColumn adopts it in addLayout further down.
    auto* row = new QHBoxLayout;
    auto* accept = new QPushButton(QStringLiteral("Accept"), block);
    accept->setObjectName(QStringLiteral("DecisionAccept"));
    auto* deny = new QPushButton(QStringLiteral("Deny"), block);
    deny->setObjectName(QStringLiteral("DecisionDeny"));
    // The index is captured by value because the loop variable is gone when the click comes. It
    // stays right because lines_ does not change after construction.
    connect(accept, &QPushButton::clicked, this, [this, i] { changeStatus(i, true); });
    connect(deny, &QPushButton::clicked, this, [this, i] { changeStatus(i, false); });
    row->addWidget(accept);
    row->addWidget(deny);
    // Without the field no quantity can be typed, so the dialog then yields plain accept or deny
    // decisions.
    if (editable) {
      auto* amount = new QLineEdit(block);
      amount->setObjectName(QStringLiteral("DecisionAmount"));
      amount->setPlaceholderText(QStringLiteral("New qnty"));
      amount->setMaximumWidth(110);
      // textEdited fires for the user's edits and not for text set by code.
      connect(amount, &QLineEdit::textEdited, this, [this, i](const QString& typed) { changeAmount(i, typed); });
      row->addWidget(amount);
    }
    row->addStretch();
    blockColumn->addLayout(row);
    column->addWidget(block);
    // The buttons must be stored before redraw, which reads them from choices_ and returns early
    // while they are null.
    choices_[std::size_t(i)] = Choice{accept, deny};
    redraw(i);
  }
  // Takes up the spare height, so a few lines stay at the top instead of spreading out.
  column->addStretch();
  // The scroll area takes ownership of the body here, after its layout has been filled.
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);

  auto* confirm = new QPushButton(QStringLiteral("CONFIRM"), this);
  confirm->setObjectName(QStringLiteral("DecisionConfirm"));
  confirm->setMinimumHeight(44);
  confirm->setStyleSheet(QStringLiteral("QPushButton { background: #623E85; color: white; border: none;"
                                        " border-radius: 6px; font-weight: bold; }"));
  // Passes whatever has been decided by then; pressing it straight away gives an empty set of
  // decisions.
  connect(confirm, &QPushButton::clicked, this, [this] { closeAdialog(this, decisions_); });
  outer->addWidget(confirm);
}

// An index out of range is ignored. The decision is recorded before redraw, which would otherwise
// paint the old state.
void PartialOrderAcceptance::changeStatus(int index, bool accepted) {
  if (index < 0 || index >= int(lines_.size())) return;
  decisions_.setAccepted(lines_[std::size_t(index)].id, accepted);
  redraw(index);
}

// Needs no redraw, as a quantity does not change which button is filled. Clearing the field stores
// an empty text instead of removing the entry, so the line still counts as touched and, unless
// denied, goes out as accepted with its ordered quantity.
void PartialOrderAcceptance::changeAmount(int index, const QString& typed) {
  if (index < 0 || index >= int(lines_.size())) return;
  decisions_.setAmount(lines_[std::size_t(index)].id, typed);
}

void PartialOrderAcceptance::redraw(int index) {
  const Choice& choice = choices_[std::size_t(index)];
  // A line without a product has no buttons to paint.
  if (!choice.accept) return;
  const LineDecision* decision = decisions_.find(lines_[std::size_t(index)].id);
  // With no entry, or one holding just a quantity, the line shows as accepted, so a fresh dialog
  // starts with "Accept" filled. partialAcceptanceLines applies the same default to its entries;
  // keep the two in step.
  const bool accepted = !decision || decision->accepted.value_or(true);
  drawDecisionChoice(choice.accept, accepted, QStringLiteral("#43A047"));
  drawDecisionChoice(choice.deny, !accepted, QStringLiteral("#E53935"));
}
