#pragma once
// What the number fields of the stock and checkout forms keep of an edit, given their text before and
// after it (the shape of an input filter). The forms accept only what the backend takes: it keeps
// money in cents, so an amount with a third decimal would be refused after the form closed.

#include <QString>

// Price, tax rate, discount: digits with at most one point and two decimals ("500.07"); an edit that
// breaks that is undone.
QString keptAmountText(const QString& before, const QString& after);

// Units to sell: 1 or more. Characters other than digits are dropped and so are leading zeros, so
// "0" alone cannot be typed; an empty field keeps the line's quantity.
QString keptSaleQuantityText(const QString& before, const QString& after);
