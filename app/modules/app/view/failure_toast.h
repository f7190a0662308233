#pragma once
// The toast of a change the backend did not make: the page's failure text ("FAILED", "Unable to
// update") and, on the next line, the backend's reason when it refused the request with one
// ("Only 3 of Amoxil 500 left"), so the user knows what to correct.

#include <QString>

#include <exception>
#include <optional>

class QWidget;

// The "message" of a refused request's answer (400; 409, which says what moved on; 429 and 503, which
// say why and for how long); none for any other failure (no connection, signed out, a server fault)
// or an answer without one.
std::optional<QString> refusalReason(std::exception_ptr failure);

// Shows `text`, followed by refusalReason(failure) when there is one. Returns the toast (see showToast).
QWidget* showFailureToast(QWidget* context, const QString& text, std::exception_ptr failure);
