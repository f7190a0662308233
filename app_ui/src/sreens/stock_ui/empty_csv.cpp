/*
 * Builds a scrolling guide page that explains the columns of a stock file and offers an upload
 * button. The column texts live in one table, which guideHtml() turns into a single rich-text
 * block for one label. The page is put together once per call and keeps no state of its own; the
 * button hands control back to the caller through onPick.
 */
#include "app_ui/src/sreens/stock_ui/empty_csv.h"

#include "app_ui/src/shared/layout/centred_scroll_column.h"
#include "app_ui/theme/style_selectors.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kMostWidth = 500;

// Joins every table entry into one HTML string, label in bold and explanation after it, with a
// blank line between entries. Both texts are escaped, so a "<" or "&" added to the table shows as
// typed instead of being read as markup.
QString guideHtml() {
  QString html = QStringLiteral("<div style=\"white-space: pre-wrap\">");
  for (const auto& [label, explanation] : bulkStockColumns())
    html += QStringLiteral("<b>") + label.toHtmlEscaped() + QStringLiteral("</b>") + explanation.toHtmlEscaped() +
            QStringLiteral("<br><br>");
  return html + QStringLiteral("</div>");
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The numbers are part of the label texts: moving or inserting a column means
// renumbering the labels by hand.
const std::vector<std::pair<QString, QString>>& bulkStockColumns() {
  static const std::vector<std::pair<QString, QString>> columns = {
      {QStringLiteral("1. Product Ingredient:"),
       QStringLiteral("The name of the product or it's active ingredient (E.g Panadol/Paracetamol)")},
      {QStringLiteral("2. Product Brand:"), QStringLiteral("The brand of the product / manufacturer")},
      {QStringLiteral("3. Quantity: "), QStringLiteral("The number of units you have for the product (E.g 100)")},
      {QStringLiteral("4. Alert Quantity: "),
       QStringLiteral("The minimum number of units that will be used to alert you of low quantity (E.g 20)")},
      {QStringLiteral("5. Notification Period: "),
       QStringLiteral("The period in months, that you need to be notified when the product is near expiry. (E.g 3)")},
      {QStringLiteral("6. Cost Price: "), QStringLiteral("The cost at which you bought the product (E.g 200)")},
      {QStringLiteral("7. Selling Price: "), QStringLiteral("The cost at which you are selling the product (E.g 500)")},
      {QStringLiteral("8. Expiry Date: "),
       QStringLiteral("The expiry date the product in the format dd/mm/yyyy (E.g 01/05/2025)")},
      {QStringLiteral("9. Strength: "), QStringLiteral("The strength of the product (250 Mg)")},
  };
  return columns;
}

QWidget* emptyCsv(bool darkMode, std::function<void()> onPick, QWidget* parent) {
  const CentredScrollColumn page = centredScrollColumn(QStringLiteral("EmptyCsv"), kMostWidth, QMargins(16, 24, 16, 24), parent);
  QScrollArea* scroll = page.scroll;
  scroll->setProperty("darkMode", darkMode);
  QVBoxLayout* layout = page.column;
  // The widget that carries the column layout inside the scroll area; the labels and the button
  // are its children, so they scroll with it.
  QWidget* column = layout->parentWidget();

  auto* title = new QLabel(QStringLiteral("Before you can upload your stock in bulk, follow the guide below on the "
                                          "required fields when filling in the stock"),
                           column);
  title->setObjectName(QStringLiteral("EmptyCsvTitle"));
  title->setWordWrap(true);
  QFont bold = title->font();
  bold.setPointSize(18);
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);
  layout->addSpacing(16);

  auto* guide = new QLabel(guideHtml(), column);
  guide->setObjectName(QStringLiteral("EmptyCsvGuide"));
  guide->setTextFormat(Qt::RichText);
  // Without wrapping, the longest explanation would set the label's width and push the page past
  // its limit.
  guide->setWordWrap(true);
  layout->addWidget(guide);

  auto* upload = new QPushButton(QStringLiteral("UPLOAD"), column);
  upload->setObjectName(QStringLiteral("EmptyCsvUpload"));
  upload->setCursor(Qt::PointingHandCursor);
  upload->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setStyleProperty(upload, StyleSelectors::textButton, true);
  // The button is the connection's context as well as its sender, so the stored callback goes away
  // with it.
  QObject::connect(upload, &QPushButton::clicked, upload, [onPick = std::move(onPick)] {
    if (onPick) onPick();
  });
  layout->addWidget(upload);
  // Takes up the spare height in a tall window, keeping the guide and button together at the top.
  layout->addStretch(1);
  return scroll;
}
