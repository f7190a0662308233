#pragma once
// What the buying pages show a business that is not a pharmacy: only pharmacies buy from distributors.

#include <functional>

class QWidget;

// "Access to this content isn't allowed" over the text button "Dashboard" (object name
// DeniedDashboard), which runs `toDashboard`. Object name DeniedView.
QWidget* deniedView(std::function<void()> toDashboard, QWidget* parent = nullptr);
