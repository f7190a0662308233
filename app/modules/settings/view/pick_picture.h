#pragma once
// Asking the user for one picture file. Pages take the asking as an action, so tests can answer it.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The picked file's path; none when the user cancelled.
using PickPicture = std::function<std::optional<QString>(QWidget* parent)>;

// The platform's file dialog for one PNG, JPEG or WebP picture.
std::optional<QString> pickPictureFile(QWidget* parent);
