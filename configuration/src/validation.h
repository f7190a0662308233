#pragma once
// Form validators: none when the text is valid, otherwise the message shown under the field.
// A field that hands over no text at all counts as empty.

#include <QString>

#include <optional>

using Validation = std::optional<QString>;

Validation emptyValidation(const std::optional<QString>& text);     // "Field cannot be empty"
Validation passwordValidation(const std::optional<QString>& text);  // at least 6 characters
Validation phoneValidation(const std::optional<QString>& text);     // exactly 10 characters
Validation emailValidation(const std::optional<QString>& text);
