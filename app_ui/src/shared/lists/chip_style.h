#pragma once
// The look of a chip: filled and edged cyan when chosen, edged grey otherwise.

#include <QString>

QString chipStyle(bool chosen);
