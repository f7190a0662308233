/*
 * Looks up, drops and replaces the entered stock lines by product id, and builds the form's title.
 * The functions work directly on the caller's list.
 */
#include "app_ui/src/sreens/stock_ui/pending_stock.h"

// The pointer leads into `pending`, so use it before the list is changed.
const StockData* pendingLineOf(const StockList& pending, const ProductData& product) {
  for (const StockData& line : pending)
    if (line.id == product.id) return &line;
  return nullptr;
}

void removePendingOf(StockList& pending, const ProductData& product) {
  pending.removeIf([&](const StockData& line) { return line.id == product.id; });
}

// `line` must not refer to an element of `pending`: the removal runs before the copy is added.
void replacePending(StockList& pending, const ProductData& product, const StockData& line) {
  removePendingOf(pending, product);
  pending.push_back(line);
}

QString addStockTitle(const ProductData& product) {
  QString title = QStringLiteral("<div align='center'><span style='font-size:18px; font-weight:600'>Add %1<br></span>")
                      .arg(product.name.value_or(QString()).toHtmlEscaped());
  const QString names = product.alternativeNamesText();
  if (!names.isEmpty()) title += QStringLiteral("<span style='font-size:14px'>%1</span>").arg(names.toHtmlEscaped());
  return title + QStringLiteral("</div>");
}
