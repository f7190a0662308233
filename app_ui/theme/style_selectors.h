#pragma once
// Names the generated style sheet styles by: object names and dynamic properties shared with screens.
#include <QVariant>

class QWidget;

namespace StyleSelectors {
// Object names.
inline constexpr char textFieldInput[] = "UITextFormFieldInput";
inline constexpr char textFieldError[] = "UITextFormFieldError";
inline constexpr char navigationBar[] = "NavigationBar";  // its checkable QToolButtons are the destinations
inline constexpr char dialogSurface[] = "DialogSurface";
inline constexpr char toast[] = "Toast";

// Properties.
inline constexpr char light[] = "light";          // bool, on BigBtn: the light variant
inline constexpr char invalid[] = "invalid";      // bool, on the text field input: shows the error border
inline constexpr char surfaceRole[] = "surfaceRole";  // "card", "desktop", "settingsList", "switchBusiness", "page"
inline constexpr char textButton[] = "textButton";  // bool, on QPushButton: a flat button in the link colour
inline constexpr char textRole[] = "textRole";    // "grey", "brand" (accent in dark), "error", "muted"
}  // namespace StyleSelectors

// Sets a style property and re-applies the style sheet to the widget (properties are read at polish time).
void setStyleProperty(QWidget* widget, const char* name, const QVariant& value);
