#pragma once
// Says why a list failed to load, under the text of its fetchFailedBox, when the backend gave a reason.

#include <QString>

#include <exception>

class QWidget;

// Shows `failure`'s reason under `box`'s text (the text alone when there is none).
void explainFetchFailure(QWidget* box, const QString& text, std::exception_ptr failure);
