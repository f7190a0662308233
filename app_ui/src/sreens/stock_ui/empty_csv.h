#pragma once
// The guide shown before a stock file is picked: what each column of the file holds, and "UPLOAD".

#include <QString>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

// The columns of a stock file: the guide's label and its explanation, in file order.
const std::vector<std::pair<QString, QString>>& bulkStockColumns();

// Centred, at most 500 wide, scrolling when the window is low. "UPLOAD" runs `onPick`.
QWidget* emptyCsv(bool darkMode, std::function<void()> onPick, QWidget* parent = nullptr);
