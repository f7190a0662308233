#pragma once
// A yes/no confirmation in the alert style.
#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

// The alert's content: the title, the message and the "no" and "yes" buttons, which close the
// enclosing dialog with false and true.
QWidget* choiceContent(const QString& title, const QString& message);

// True for "yes"; false for "no" or when the dialog is closed any other way.
bool showChoice(const QString& title, QWidget* context, const QString& message);
QCoro::Task<bool> showChoiceAsync(const QString& title, QWidget* context, const QString& message);
