/*
 * Holds the name and column count of each paper; reading a name back goes through
 * receiptPaperName, so the two directions cannot drift apart.
 */
#include "app/modules/receipts/model/receipt_paper.h"

QString receiptPaperName(ReceiptPaper paper) {
  switch (paper) {
    case ReceiptPaper::roll58: return QStringLiteral("58 mm");
    case ReceiptPaper::roll80: return QStringLiteral("80 mm");
    case ReceiptPaper::a4: return QStringLiteral("A4");
  }
  return {};
}

// The match is exact, case included: "a4" gives nothing.
std::optional<ReceiptPaper> receiptPaperNamed(const QString& name) {
  for (ReceiptPaper paper : {ReceiptPaper::roll58, ReceiptPaper::roll80, ReceiptPaper::a4})
    if (receiptPaperName(paper) == name) return paper;
  return std::nullopt;
}

int receiptColumns(ReceiptPaper paper) {
  switch (paper) {
    case ReceiptPaper::roll58: return 32;
    case ReceiptPaper::roll80: return 48;
    case ReceiptPaper::a4: return 0;
  }
  return 0;
}
