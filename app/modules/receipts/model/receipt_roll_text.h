#pragma once
// A receipt as the fixed-width lines of a thermal roll: 32 characters on 58 mm, 48 on 80 mm.

#include "app/modules/receipts/model/receipt.h"

#include <QString>

#include <vector>

struct RollLine {
  QString text;  // at most the roll's width
  bool bold = false;
};

std::vector<RollLine> receiptRollLines(const Receipt& receipt, int columns);
