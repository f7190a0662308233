#pragma once
// Amounts compared as the backend keeps them: in whole cents, so 0.1 + 0.2 equals 0.3.

#include <QtGlobal>

#include <cmath>

inline qint64 cents(double amount) { return std::llround(amount * 100); }
