#pragma once
// The yes/no confirmations of the bid orders screen, and their texts.

#include <QString>

#include <functional>

class QWidget;

// Opens the confirmation (showChoice's content) without waiting; `onYes` runs on "yes" while the
// context still exists.
void askBidChoice(QWidget* context, const QString& title, const QString& message, std::function<void()> onYes);

// Names the distributor and what the order placed by the acceptance comes to: the unit price offered
// times the quantity asked for, as money.
QString acceptBidMessage(const QString& distributor, double amount, qint64 quantity);
