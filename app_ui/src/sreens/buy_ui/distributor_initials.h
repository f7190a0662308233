#pragma once
// The two letters on a distributor's tile.

#include <QString>

// The first and the last character of the trimmed name, upper-cased, whatever the number of words
// ("Alpha Pharma" gives "AA", "K" gives "KK"); empty for a blank name.
QString distributorInitials(const QString& businessName);
