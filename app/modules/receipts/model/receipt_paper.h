#pragma once
// The paper receipts are printed on: a thermal roll 58 mm or 80 mm wide, or an A4 sheet.

#include <QString>

#include <optional>

enum class ReceiptPaper { roll58, roll80, a4 };

inline constexpr ReceiptPaper kDefaultReceiptPaper = ReceiptPaper::roll80;

// "58 mm", "80 mm", "A4": what the settings show and store.
QString receiptPaperName(ReceiptPaper paper);
std::optional<ReceiptPaper> receiptPaperNamed(const QString& name);

// Characters on a line of a roll (32 on 58 mm, 48 on 80 mm); 0 for A4, which is not laid out in columns.
int receiptColumns(ReceiptPaper paper);
